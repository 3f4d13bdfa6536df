import QtQuick
import QtTest
import Qt.labs.lottieqt
import Tunvex

Rectangle {
    id: root
    width: 390
    height: 844
    color: "black"

    Component {
        id: loadingComponent
        AnimatedLoadingView {}
    }

    TestCase {
        name: "AnimatedLoadingView"
        when: windowShown

        function test_fadesAndGrowsInWhenShown() {
            const view = createTemporaryObject(loadingComponent, root)
            verify(view.shouldAnimate)
            compare(view.opacity, 0)
            compare(view.scale, 0.7)
            compare(view.height, 150 + 100)

            tryCompare(view, "opacity", 1)
            tryCompare(view, "scale", 1)
        }

        function test_playsTheMusicLoadingAnimationInALoop() {
            const view = createTemporaryObject(loadingComponent, root)
            const animation = findChild(view, "musicLoading")
            tryCompare(animation, "status", LottieAnimation.Ready)
            compare(animation.loops, LottieAnimation.Infinite)
            compare(animation.height, 150)
            compare(animation.y, 0)

            // The bars move: a later frame looks different.
            const firstLook = grabImage(animation)
            animation.gotoAndStop(15)
            tryVerify(() => !grabImage(animation).equals(firstLook), 2000)
        }
    }
}
