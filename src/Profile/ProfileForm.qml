import QtQuick
import QtQuick.Layouts
import Tunvex

// "ABOUT TUNVEX": closing the Spotify account, and reviewing the app.
ColumnLayout {
    id: form

    required property ProfileScreenViewModel viewModel

    spacing: 1

    Text {
        Layout.bottomMargin: 8
        text: qsTr("ABOUT TUNVEX")
        color: ColorPalette.white
        font.pixelSize: 14
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ProfileSettingsItemButton {
        objectName: "deleteAccountButton"
        Layout.fillWidth: true
        text: qsTr("Delete Spotify account")
        imageSystemName: "exclamationmark.triangle.fill"
        tint: ColorPalette.red
        onClicked: linkFailure.visible = !Platform.openURL(form.viewModel.accountHelpURL)
    }

    ProfileSettingsItemButton {
        objectName: "reviewButton"
        Layout.fillWidth: true
        text: qsTr("Leave a Review")
        imageSystemName: "star.fill"
        onClicked: linkFailure.visible = !Platform.openURL(form.viewModel.reviewURL)
    }

    LinkFailureText {
        id: linkFailure
        objectName: "linkFailure"
        Layout.topMargin: 8
        Layout.fillWidth: true
    }
}
