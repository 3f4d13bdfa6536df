import QtQuick
import QtQuick.Controls
import Tunvex

// The one window: the login screen with its loading overlay, or the main
// screen, as the navigator says. Switching discards the other side's views.
ApplicationWindow {
    id: window

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    width: 390
    height: 844
    visible: true
    title: "Tunvex"
    color: "black"

    Loader {
        anchors.fill: parent
        // Passes the keyboard on to the screen shown.
        focus: true
        sourceComponent: window.navigator.currentScreen === Navigator.Main ? mainSide : loginSide
    }

    Component {
        id: loginSide

        Item {
            LoginScreen {
                anchors.fill: parent
                navigator: window.navigator
                loadingViewModel: window.loadingViewModel
            }
            LoadingView {
                anchors.fill: parent
                loadingViewModel: window.loadingViewModel
            }
        }
    }

    Component {
        id: mainSide

        MainScreen {
            navigator: window.navigator
        }
    }
}
