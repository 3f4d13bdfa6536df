import QtQuick
import Tunvex
import QtQuick.Controls

// Rings its contentItem with a thin white capsule; a Label inside is white.
Control {
    palette.windowText: ColorPalette.white
    topPadding: 12
    bottomPadding: 12
    leftPadding: 32
    rightPadding: 32

    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.color: ColorPalette.white
        border.width: 1
    }
}
