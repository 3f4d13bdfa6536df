import QtQuick
import Tunvex

// A song or playlist title: white, 16, bold.
Text {
    color: ColorPalette.white
    font.pixelSize: 16
    font.bold: true
}
