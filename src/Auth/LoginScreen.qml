import QtQuick
import Tunvex

// What a signed-out user sees: a title, the logo, the connect button and,
// under it, signing in with the user's own browser instead.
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

    BrowserSignInViewModel {
        id: browserSignIn
        navigator: loginScreen.navigator
        loadingViewModel: loginScreen.loadingViewModel
    }

    LoginButton {
        id: loginButton
        anchors { left: parent.left; right: parent.right; bottom: browserArea.top; margins: 16; bottomMargin: 4 }
        navigator: loginScreen.navigator
        loadingViewModel: loginScreen.loadingViewModel
        // One attempt at a time: the browser's would no longer be the current one.
        enabled: !browserSignIn.isWaiting
        onTap: browserSignIn.clearFailure()
    }

    Item {
        id: browserArea
        anchors {
            left: parent.left
            right: parent.right
            bottom: signInFailedText.visible ? signInFailedText.top : parent.bottom
            margins: 16
            bottomMargin: signInFailedText.visible ? 4 : 24
        }
        height: 44

        TextButton {
            objectName: "browserSignInButton"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            visible: !browserSignIn.isWaiting
            title: qsTr("Use your browser instead")
            onClicked: browserSignIn.start()
        }

        Row {
            anchors.centerIn: parent
            spacing: 4
            visible: browserSignIn.isWaiting

            Text {
                objectName: "browserWaitingText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Waiting for your browser…")
                color: ColorPalette.white
                opacity: 0.8
                font.pixelSize: 15
            }
            TextButton {
                objectName: "cancelBrowserSignInButton"
                title: qsTr("Cancel")
                onClicked: browserSignIn.cancel()
            }
        }
    }

    Text {
        id: signInFailedText
        objectName: "signInFailedText"
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: 16; bottomMargin: 24 }
        visible: !browserSignIn.isWaiting && (browserSignIn.failureMessage !== "" || loginButton.hasSignInFailed)
        text: browserSignIn.failureMessage !== "" ? browserSignIn.failureMessage
                                                  : qsTr("Sign-in failed. Please try again.")
        // The service's words may be part of it: never markup.
        textFormat: Text.PlainText
        color: ColorPalette.white
        opacity: 0.8
        font.pixelSize: 14
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
