import QtQuick
import Tunvex
import QtQuick.Controls

// Sets its contentItem (a small icon) on a gray circle.
Control {
    palette.windowText: ColorPalette.white
    padding: 8

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            radius: width / 2
            color: ColorPalette.withOpacity(ColorPalette.gray, 0.3)
        }
    }
}
