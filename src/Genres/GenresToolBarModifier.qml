import QtQuick
import QtQuick.Controls
import Tunvex

// The picker's navigation bar: Cancel on the leading side, the title, Save on the trailing side.
ToolBar {
    id: bar

    property string title

    signal cancelAction()
    signal saveAction()

    background: null

    contentItem: Item {
        implicitHeight: 44

        PhoneButton {
            objectName: "cancelButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            text: qsTr("Cancel")
            onClicked: bar.cancelAction()
            contentItem: Text {
                text: (parent as AbstractButton).text
                color: ColorPalette.white
                font.pixelSize: 17
                verticalAlignment: Text.AlignVCenter
            }
        }

        Text {
            anchors.centerIn: parent
            text: bar.title
            color: ColorPalette.white
            font.pixelSize: 17
            font.bold: true
            Accessible.role: Accessible.Heading
        }

        PhoneButton {
            objectName: "saveButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            text: qsTr("Save")
            onClicked: bar.saveAction()
            contentItem: Text {
                text: (parent as AbstractButton).text
                color: ColorPalette.blue
                font.pixelSize: 17
                font.bold: true
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
