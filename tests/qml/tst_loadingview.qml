import QtQuick
import QtTest
import Tunvex

Item {
    id: root
    width: 390
    height: 844

    LoadingViewModel {
        id: model
    }

    MouseArea {
        id: content
        property int clicks: 0
        anchors.fill: parent
        onClicked: clicks += 1
    }

    LoadingView {
        id: overlay
        anchors.fill: parent
        loadingViewModel: model
    }

    TestCase {
        name: "LoadingView"
        when: windowShown

        function init() {
            model.loadingState = LoadingViewModel.IsHidden
            content.clicks = 0
        }

        function test_hiddenOverlayLetsTouchesThrough() {
            compare(overlay.opacity, 0)
            mouseClick(root, 100, 100)
            compare(content.clicks, 1)
        }

        function test_shownOverlayCoversTheContent() {
            model.loadingState = LoadingViewModel.IsShowing
            mouseClick(root, 100, 100)
            compare(content.clicks, 0)
        }

        function test_switchIsImmediate() {
            model.loadingState = LoadingViewModel.IsShowing
            compare(overlay.opacity, 1)
            model.loadingState = LoadingViewModel.IsHidden
            compare(overlay.opacity, 0)
        }
    }
}
