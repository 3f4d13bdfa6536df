import QtQuick
import QtQuick.Controls
import Tunvex

// "Log out", red, asking first. Confirming runs logOut; Cancel or Escape changes nothing.
PrimaryButton {
    id: button
    objectName: "logoutButton"

    signal logOut()

    title: qsTr("Log out")
    symbolName: "power"
    foregroundColor: ColorPalette.red
    backgroundColor: ColorPalette.withOpacity(ColorPalette.red, 0.25)
    onTap: alert.open()

    Dialog {
        id: alert
        objectName: "logoutAlert"

        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 300, 300)
        modal: true
        focus: true
        title: qsTr("Do you want to log out?")
        closePolicy: Popup.CloseOnEscape

        footer: DialogButtonBox {
            Button {
                objectName: "cancelLogoutButton"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "confirmLogoutButton"
                text: qsTr("Log out")
                focus: true
                palette.buttonText: ColorPalette.red
                DialogButtonBox.buttonRole: Dialog.DestructiveRole
                onClicked: {
                    alert.close()
                    button.logOut()
                }
            }
        }
    }
}
