import QtQuick
import QtQuick.Controls
import Tunvex

// The app's activity indicator: white, whatever the style.
BusyIndicator {
    running: visible
    palette.dark: ColorPalette.white
}
