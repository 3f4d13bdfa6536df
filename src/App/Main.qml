import QtQuick
import Tunvex

// The one window: the login screen with its loading overlay, or the main
// screen, as the navigator says. Switching discards the other side's views.
// The storage warning shows over either, and over their sheets.
Window {
    id: window

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel
    required property StorageWarning storageWarning

    width: 390
    height: 844
    // The smallest phone the layout is made for.
    minimumWidth: 320
    minimumHeight: 568
    visible: true
    title: "Tunvex"
    color: ColorPalette.black

    // A phone-like column, centred in a wider window.
    Loader {
        id: screen
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 480)
        height: parent.height
        // Passes the keyboard on to the screen shown.
        focus: true

        Component.onCompleted: showCurrentScreen()

        // Each screen comes by its URL, so its types load only when it shows:
        // the first frame of a signed-out start waits for the login side alone.
        function showCurrentScreen() {
            if (window.navigator.currentScreen === Navigator.Main)
                setSource(Qt.resolvedUrl("../MainScreen/MainScreen.qml"), { navigator: window.navigator })
            else
                setSource(Qt.resolvedUrl("../Auth/LoginScreen.qml"),
                          { navigator: window.navigator, loadingViewModel: window.loadingViewModel })
        }
    }

    // The login screen's loading overlay; the main screen has one of its own.
    // Built the first time it shows, not for the first frame.
    Loader {
        anchors.fill: screen
        active: window.navigator.currentScreen !== Navigator.Main
                && (window.loadingViewModel.loadingState === LoadingViewModel.IsShowing || status === Loader.Ready)
        Component.onCompleted: setSource(Qt.resolvedUrl("../DesignSystem/LoadingView.qml"),
                                         { loadingViewModel: window.loadingViewModel })
    }

    Connections {
        target: window.navigator
        function onCurrentScreenChanged() { screen.showCurrentScreen() }
    }

    // Built the first time it shows, then kept, so that it can fade out; by
    // its URL, so that Qt Quick Controls load only then.
    Loader {
        active: window.storageWarning.isShowing || status === Loader.Ready
        Component.onCompleted: setSource("StorageWarningToast.qml", { storageWarning: window.storageWarning })
    }
}
