import QtQuick
import QtQuick.Layouts
import Tunvex

// What a signed-out user sees: a title, the logo and the connect button.
Rectangle {
    id: loginScreen
    objectName: "loginScreen"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    color: ColorPalette.black

    ColumnLayout {
        anchors.fill: parent

        TitleText {
            objectName: "loginTitle"
            Layout.fillWidth: true
            Layout.topMargin: 32
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: qsTr("Connect with Spotify")
            wrapMode: Text.WordWrap
        }

        NamedImage {
            objectName: "loginLogo"
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            Layout.topMargin: 80
            name: "tunvex-logo"
        }

        Item {
            Layout.fillHeight: true
        }

        LoginButton {
            id: loginButton
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: loginButton.hasSignInFailed ? 8 : 48
            navigator: loginScreen.navigator
            loadingViewModel: loginScreen.loadingViewModel
        }

        Text {
            objectName: "signInFailedText"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 24
            visible: loginButton.hasSignInFailed
            text: qsTr("Sign-in failed. Please try again.")
            color: ColorPalette.white
            opacity: 0.8
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
