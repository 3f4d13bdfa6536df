import QtQuick
import QtQuick.Controls
import Tunvex

// "Connect Spotify": the acceptance page first, every time, then the web sheet.
Button {
    id: loginButton
    objectName: "loginButton"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    implicitHeight: 58
    text: qsTr("Connect Spotify")
    font.pixelSize: 17
    font.bold: true
    contentItem: Label {
        text: loginButton.text
        font: loginButton.font
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 18
        color: "white"
        opacity: loginButton.down ? 0.7 : 1
    }

    onClicked: acceptPrivacyPolicyView.open()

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
