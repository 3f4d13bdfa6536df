import QtQuick
import Tunvex

// "Connect Spotify": the acceptance page first, every time, then the web sheet.
PrimaryButton {
    id: loginButton
    objectName: "loginButton"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel
    readonly property bool hasSignInFailed: webViewModel.hasSignInFailed

    title: qsTr("Connect Spotify")
    iconName: "spotify-icon"
    foregroundColor: ColorPalette.black
    backgroundColor: ColorPalette.white

    onTap: {
        if (!acceptPage.item)
            acceptPage.setSource(Qt.resolvedUrl("AcceptPrivacyPolicyView.qml"))
        acceptPage.popup.open()
    }

    // Kept by the button, not the sheet: the code exchange it starts ends
    // after the sheet has closed.
    NavigationWebViewModel {
        id: webViewModel
        navigator: loginButton.navigator
        loadingViewModel: loginButton.loadingViewModel
    }

    // The acceptance page and the sheet are built at the first Connect and
    // kept; until then the login screen loads neither, nor Qt WebEngine.
    Loader {
        id: acceptPage
        // Untyped: naming the Popup type would load Qt Quick Templates for the
        // login screen's first frame; open() is all this button calls.
        readonly property var popup: item
    }

    Connections {
        target: acceptPage.item
        function onClosed() {
            if (!sheet.item)
                sheet.setSource(Qt.resolvedUrl("NavigationWebView.qml"), { viewModel: webViewModel })
            sheet.popup.open()
        }
    }

    Loader {
        id: sheet
        // Untyped: naming the Popup type would load Qt Quick Templates for the
        // login screen's first frame; open() is all this button calls.
        readonly property var popup: item
    }
}
