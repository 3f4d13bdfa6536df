import QtQuick
import Tunvex

// A screen title: white, large, bold.
Text {
    color: ColorPalette.white
    font.pixelSize: 34
    font.bold: true
}
