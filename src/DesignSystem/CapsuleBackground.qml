import QtQuick
import Tunvex
import QtQuick.Controls

// Puts its contentItem on a capsule; a Label inside takes foregroundColor.
Control {
    id: capsule

    property color foregroundColor: ColorPalette.white
    property color backgroundColor: ColorPalette.gray

    palette.windowText: foregroundColor
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        radius: height / 2
        color: capsule.backgroundColor
    }
}
