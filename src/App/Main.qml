import QtQuick
import QtQuick.Controls
import Tunvex

// The one window: the login screen with its loading overlay, or the main
// screen, as the navigator says. Switching discards the other side's views.
// The storage warning shows over either, and over their sheets.
ApplicationWindow {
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
    color: "black"

    // A phone-like column, centred in a wider window.
    Loader {
        id: screen
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 480)
        height: parent.height
        // Passes the keyboard on to the screen shown.
        focus: true

        Component.onCompleted: showCurrentScreen()

        // The main screen comes by its URL, so its types load only when it
        // shows: the first frame of a signed-out start waits for the login side alone.
        function showCurrentScreen() {
            if (window.navigator.currentScreen === Navigator.Main)
                setSource(Qt.resolvedUrl("../MainScreen/MainScreen.qml"), { navigator: window.navigator })
            else
                sourceComponent = loginSide
        }
    }

    Connections {
        target: window.navigator
        function onCurrentScreenChanged() { screen.showCurrentScreen() }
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

    // A toast: it takes no keys, leaves the rest of the window to touches,
    // and goes on a tap or after a while. Built the first time it shows, then
    // kept, so that it can fade out.
    Loader {
        active: window.storageWarning.isShowing || status === Loader.Ready
        sourceComponent: Popup {
            id: storageBanner
            objectName: "storageWarning"

            x: (window.width - width) / 2
            y: 16
            z: 1
            width: Math.min(window.width - 32, 480)
            padding: 14
            visible: window.storageWarning.isShowing
            closePolicy: Popup.NoAutoClose

            background: Rectangle {
                color: "#2c2c2e"
                radius: 12

                TapHandler {
                    onTapped: window.storageWarning.dismiss()
                }
            }
            contentItem: Text {
                text: qsTr("Tunvex can't save its settings. Recent swipes may come back.")
                wrapMode: Text.WordWrap
                color: ColorPalette.white
                font.pixelSize: 15
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            enter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 400 }
            }

            Timer {
                running: storageBanner.opened
                interval: 6000
                onTriggered: window.storageWarning.dismiss()
            }
        }
    }
}
