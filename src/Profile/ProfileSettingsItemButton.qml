import QtQuick
import QtQuick.Layouts
import Tunvex

// A row of the profile's settings list: icon, title, then a chevron.
PhoneButton {
    id: row

    property string imageSystemName
    property color tint: ColorPalette.white

    implicitHeight: 44
    leftPadding: 16
    rightPadding: 16
    Accessible.name: text

    background: Rectangle {
        color: ColorPalette.withOpacity(ColorPalette.gray, row.down ? 0.35 : 0.2)
    }

    contentItem: RowLayout {
        spacing: 12

        SystemImage {
            height: 20
            name: row.imageSystemName
            color: row.tint
        }
        Text {
            Layout.fillWidth: true
            text: row.text
            color: row.tint
            font.pixelSize: 16
        }
        SystemImage {
            height: 16
            name: "chevron.right"
            color: ColorPalette.gray
        }
    }
}
