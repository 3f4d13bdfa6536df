import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// The full-width button of the screens: a medium haptic, then onTap.
PhoneButton {
    id: button

    property string title
    // Optional: the name of one of the app's images, shown after the title 20 high.
    property string iconName
    property color foregroundColor: ColorPalette.white
    property color backgroundColor: ColorPalette.green

    signal tap()

    // As wide as offered: in a layout it fills the row; elsewhere give it a width.
    Layout.fillWidth: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26 + topPadding + bottomPadding
    padding: 16

    onClicked: {
        Platform.impact(HapticImpact.Medium)
        tap()
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth

        Row {
            anchors.centerIn: parent
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.title
                color: button.foregroundColor
                font.bold: true
                font.pixelSize: 17
            }

            NamedImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: name !== ""
                name: button.iconName
                height: 20
            }
        }
    }

    background: Rectangle {
        radius: 18
        color: button.backgroundColor
    }
}
