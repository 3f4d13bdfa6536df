import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// What a signed-out user sees: a title, the logo and the connect button.
Rectangle {
    id: loginScreen
    objectName: "loginScreen"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    color: "black"

    ColumnLayout {
        anchors.fill: parent

        Label {
            objectName: "loginTitle"
            Layout.fillWidth: true
            Layout.topMargin: 32
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: qsTr("Connect with Spotify")
            color: "white"
            font.pixelSize: 34
            font.bold: true
            wrapMode: Text.WordWrap
        }

        Label {
            objectName: "loginLogo"
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            Layout.topMargin: 80
            text: qsTr("Tunvex")
            color: "white"
            font.pixelSize: 64
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Item {
            Layout.fillHeight: true
        }

        LoginButton {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 48
            navigator: loginScreen.navigator
            loadingViewModel: loginScreen.loadingViewModel
        }
    }
}
