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
        // Back from the browser: the app comes to the front, or where the
        // system keeps the focus where it is, asks for attention.
        onBrowserCameBack: {
            const window = loginScreen.Window.window
            if (!window)
                return
            if (window.visibility === Window.Minimized)
                window.showNormal()
            window.raise()
            window.requestActivate()
            window.alert(0)
        }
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
            bottom: signInFailed.active ? signInFailed.top : parent.bottom
            margins: 16
            bottomMargin: signInFailed.active ? 4 : 24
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

        // Built only while it shows, by its URL, like the failure below: a
        // hidden text still loads its font before the first frame.
        Loader {
            anchors.centerIn: parent
            active: browserSignIn.isWaiting
            Component.onCompleted: setSource("BrowserWaitingRow.qml", { viewModel: browserSignIn })
        }
    }

    Loader {
        id: signInFailed
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: 16; bottomMargin: 24 }
        active: !browserSignIn.isWaiting && (browserSignIn.failureMessage !== "" || loginButton.hasSignInFailed)
        Component.onCompleted: setSource("SignInFailedText.qml", {
            text: Qt.binding(() => browserSignIn.failureMessage !== "" ? browserSignIn.failureMessage
                                                                       : qsTr("Sign-in failed. Please try again."))
        })
    }
}
