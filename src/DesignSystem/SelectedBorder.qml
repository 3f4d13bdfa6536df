import QtQuick
import Tunvex

// A white rounded outline laid over a row (fill the row with it); hidden by
// opacity only, so it never changes the row's layout.
Rectangle {
    property bool isSelected: false

    opacity: isSelected ? 1 : 0
    radius: 8
    color: "transparent"
    border.color: ColorPalette.white
    border.width: 1.5
}
