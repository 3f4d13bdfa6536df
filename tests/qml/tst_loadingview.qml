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

        // Hidden, nothing of it is drawn and no spinner turns: a still screen renders no frames.
        function test_spinnerExistsOnlyWhileShown() {
            verify(!overlay.visible)
            // A spinner an earlier test showed goes with the next deferred deletion.
            tryVerify(() => findChild(overlay, "loadingSpinner") === null)

            model.loadingState = LoadingViewModel.IsShowing
            verify(overlay.visible)
            const spinner = findChild(overlay, "loadingSpinner")
            verify(spinner)
            verify(spinner.visible)
            verify(spinner.running)

            model.loadingState = LoadingViewModel.IsHidden
            verify(!overlay.visible)
            tryVerify(() => findChild(overlay, "loadingSpinner") === null)
        }

        function test_switchIsImmediate() {
            model.loadingState = LoadingViewModel.IsShowing
            compare(overlay.opacity, 1)
            model.loadingState = LoadingViewModel.IsHidden
            compare(overlay.opacity, 0)
        }
    }
}
