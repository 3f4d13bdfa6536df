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

    Component {
        id: holderComponent
        Item {
            AnimatedLoadingView {
                objectName: "view"
            }
        }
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

            // The bars move by themselves: the picture changes, and changes again
            // (the first change may be the first frame drawn).
            let look = grabImage(animation)
            for (let change = 0; change < 2; ++change) {
                tryVerify(() => !grabImage(animation).equals(look), 2000)
                look = grabImage(animation)
            }
        }

        // Hidden, at any opacity, it stops rendering frames; shown again, it plays on.
        function test_playsOnlyWhileVisible() {
            const holder = createTemporaryObject(holderComponent, root)
            const view = findChild(holder, "view")
            tryCompare(findChild(view, "musicLoading"), "status", LottieAnimation.Ready)
            verify(view.isPlaying)

            holder.visible = false
            verify(!view.isPlaying)
            holder.visible = true
            verify(view.isPlaying)
        }
    }
}
