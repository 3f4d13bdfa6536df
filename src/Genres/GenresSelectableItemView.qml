import QtQuick
import QtQuick.Layouts
import Tunvex

// One row of the genre picker: the genre's name and whether it is picked.
// The check mark pops in and out as the selection changes.
PhoneButton {
    id: row

    required property string name
    required property bool isSelected
    // Drawn while the keys move through the list.
    property bool isCurrent: false

    signal tap()

    implicitHeight: 48
    leftPadding: 16
    rightPadding: 16
    onClicked: tap()

    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.onPressAction: tap()
    Accessible.onToggleAction: tap()

    background: Rectangle {
        color: row.down ? ColorPalette.withOpacity(ColorPalette.white, 0.18)
             : row.isCurrent ? ColorPalette.withOpacity(ColorPalette.white, 0.12)
             : ColorPalette.withOpacity(ColorPalette.white, 0.06)
    }

    contentItem: RowLayout {
        spacing: 8

        Text {
            objectName: "genreName"
            Layout.fillWidth: true
            text: row.name
            color: ColorPalette.white
            font.pixelSize: 17
            elide: Text.ElideRight
        }

        SystemImage {
            objectName: "checkMark"
            height: 24
            name: row.isSelected ? "checkmark.circle.fill" : "circle"
            weight: Font.Bold
        }
    }
}
