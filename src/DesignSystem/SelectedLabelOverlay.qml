import QtQuick

// Puts a SelectedLabel in the top-right corner of a row (fill the row with
// it); hidden by opacity only, so it never changes the row's layout.
Item {
    property bool isSelected: false
    readonly property alias label: label

    opacity: isSelected ? 1 : 0

    SelectedLabel {
        id: label
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 8
    }
}
