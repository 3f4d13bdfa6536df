import QtQuick
import Tunvex

// What a signed-out user sees: a title, the logo and the connect button.
// Anchors, not layouts: the first frame of a signed-out start loads no more
// than it draws.
Rectangle {
    id: loginScreen
    objectName: "loginScreen"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    color: ColorPalette.black

    TitleText {
        id: title
        objectName: "loginTitle"
        anchors { top: parent.top; left: parent.left; right: parent.right; topMargin: 32; leftMargin: 16; rightMargin: 16 }
        text: qsTr("Connect with Spotify")
        wrapMode: Text.WordWrap
    }

    TunvexLogo {
        objectName: "loginLogo"
        anchors { top: title.bottom; left: parent.left; right: parent.right; topMargin: 80 }
        height: 200
    }

    LoginButton {
        id: loginButton
        anchors {
            left: parent.left
            right: parent.right
            bottom: signInFailedText.visible ? signInFailedText.top : parent.bottom
            margins: 16
            bottomMargin: signInFailedText.visible ? 8 : 48
        }
        navigator: loginScreen.navigator
        loadingViewModel: loginScreen.loadingViewModel
    }

    Text {
        id: signInFailedText
        objectName: "signInFailedText"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: 16; bottomMargin: 24 }
        visible: loginButton.hasSignInFailed
        text: qsTr("Sign-in failed. Please try again.")
        color: ColorPalette.white
        opacity: 0.8
        font.pixelSize: 14
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
