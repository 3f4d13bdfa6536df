import QtQuick
import Tunvex

// Under Connect while the browser is out: what the app waits for, and a way out.
Row {
    id: row

    required property BrowserSignInViewModel viewModel

    spacing: 4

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
        onClicked: row.viewModel.cancel()
    }
}
