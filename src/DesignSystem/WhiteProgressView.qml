import QtQuick
import QtQuick.Controls

// The app's activity indicator: white, whatever the style.
BusyIndicator {
    running: visible
    palette.dark: "white"
}
