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

    onTap: acceptPrivacyPolicyView.open()

    // Kept by the button, not the sheet: the code exchange it starts ends
    // after the sheet has closed.
    NavigationWebViewModel {
        id: webViewModel
        navigator: loginButton.navigator
        loadingViewModel: loginButton.loadingViewModel
    }

    AcceptPrivacyPolicyView {
        id: acceptPrivacyPolicyView
        onClosed: navigationWebView.open()
    }

    NavigationWebView {
        id: navigationWebView
        viewModel: webViewModel
    }
}
