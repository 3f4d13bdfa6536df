import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// Shown before every sign-in attempt; "Accept" is the only way out.
Popup {
    id: acceptPrivacyPolicyView
    objectName: "acceptPrivacyPolicyView"

    parent: Overlay.overlay
    // The screens' column, centred in a wider window.
    width: parent ? Math.min(parent.width, 480) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    topPadding: 32

    background: Rectangle {
        color: ColorPalette.black
    }

    AcceptPrivacyPolicyViewModel {
        id: viewModel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: qsTr("Terms of Service & Privacy Policy")
            color: ColorPalette.white
            font.pixelSize: 28
            font.bold: true
            wrapMode: Text.WordWrap
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("You can view our full legal documents for changes via the following links.")
            color: ColorPalette.white
            font.pixelSize: 17
            wrapMode: Text.WordWrap
        }

        AbstractButton {
            id: privacyPolicyLink
            objectName: "privacyPolicyLink"
            Layout.fillWidth: true
            text: qsTr("Terms of Service & Privacy Policy")
            font.pixelSize: 17
            font.weight: Font.Black
            contentItem: Label {
                text: privacyPolicyLink.text
                font: privacyPolicyLink.font
                color: ColorPalette.greenTextColor
                opacity: privacyPolicyLink.down ? 0.6 : 1
                wrapMode: Text.WordWrap
            }
            onClicked: linkFailure.visible = !viewModel.openPrivacyPolicy()
        }

        LinkFailureText {
            id: linkFailure
            objectName: "linkFailure"
            Layout.fillWidth: true
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("By clicking \"Accept\", you confirm that you agree to Tunvex's Terms of Use and have read our Privacy Policy.")
            color: ColorPalette.white
            font.pixelSize: 17
            wrapMode: Text.WordWrap
        }

        Item {
            Layout.fillHeight: true
        }

        PrimaryButton {
            objectName: "acceptButton"
            Layout.fillWidth: true
            title: qsTr("Accept")
            foregroundColor: ColorPalette.greenTextColor
            backgroundColor: Qt.rgba(ColorPalette.greenTextColor.r, ColorPalette.greenTextColor.g, ColorPalette.greenTextColor.b, 0.25)
            onTap: acceptPrivacyPolicyView.close()
        }
    }
}
