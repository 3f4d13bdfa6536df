import QtQuick
import Tunvex

// Dims the whole window with a spinner while its model says so. The switch is
// immediate; hidden, it stays in place but is not visible, lets every touch
// through and has no spinner, so a still screen draws no frames.
Item {
    id: loadingView
    objectName: "loadingView"

    required property LoadingViewModel loadingViewModel
    readonly property bool isShowing: loadingViewModel.loadingState === LoadingViewModel.IsShowing

    opacity: isShowing ? 1 : 0
    visible: isShowing
    enabled: isShowing

    Rectangle {
        anchors.fill: parent
        color: ColorPalette.black
        opacity: 0.5
    }

    // Shown, the overlay swallows the touches meant for the content beneath.
    MouseArea {
        anchors.fill: parent
        enabled: loadingView.isShowing
    }

    // Built while shown, by its URL: a hidden overlay costs the first frame
    // nothing, not even loading Qt Quick Controls.
    Loader {
        anchors.centerIn: parent
        active: loadingView.isShowing
        Component.onCompleted: setSource("WhiteProgressView.qml", { objectName: "loadingSpinner" })
    }
}
