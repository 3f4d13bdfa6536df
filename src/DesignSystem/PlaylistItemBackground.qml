import QtQuick
import Tunvex
import QtQuick.Controls
import QtQuick.Layouts

// A playlist row: as wide as offered, on a faint gray rounded rectangle.
Control {
    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 20
    bottomPadding: 20

    background: Rectangle {
        radius: 8
        color: ColorPalette.withOpacity(ColorPalette.gray, 0.2)
    }
}
