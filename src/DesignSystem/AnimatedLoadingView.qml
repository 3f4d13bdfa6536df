import QtQuick
import Qt.labs.lottieqt

// The looping "MusicLoading" animation; it fades and grows in once when shown,
// and plays while visible.
Item {
    id: loadingView

    property bool shouldAnimate: false
    // Plays only while visible: hidden, it would go on rendering frames.
    readonly property bool isPlaying: animation.visible && animation.status === LottieAnimation.Ready

    implicitWidth: animation.width
    implicitHeight: animation.height + 100
    opacity: shouldAnimate ? 1 : 0
    scale: shouldAnimate ? 1 : 0.7

    Behavior on opacity {
        NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
    }
    Behavior on scale {
        NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
    }

    Component.onCompleted: shouldAnimate = true
    onIsPlayingChanged: isPlaying ? animation.play() : animation.pause()

    LottieAnimation {
        id: animation
        objectName: "musicLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: 150
        height: 150
        source: "MusicLoading.json"
        loops: LottieAnimation.Infinite
        autoPlay: false
    }
}
