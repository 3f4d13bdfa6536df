import QtQuick
import Tunvex

// Dims the whole window with a spinner while its model says so. The switch is
// immediate; hidden, it stays in place but lets every touch through, and its
// spinner stops, so a still screen draws no frames.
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
        color: "black"
        opacity: 0.5
    }

    // Shown, the overlay swallows the touches meant for the content beneath.
    MouseArea {
        anchors.fill: parent
        enabled: loadingView.isShowing
    }

    WhiteProgressView {
        anchors.centerIn: parent
    }
}
