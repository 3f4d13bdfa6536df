pragma Singleton
import QtQuick

// The app's colours (QtQuick already has a type named Palette). The greens
// follow Spotify's; GradientManager uses the same green and gray.
QtObject {
    readonly property color white: "#ffffff"
    readonly property color black: "#000000"
    readonly property color gray: "#8e8e93"
    readonly property color green: "#34c759"
    readonly property color blue: "#007aff"
    // Destructive actions: log-out, closing the account.
    readonly property color red: "#ff3b30"
    // A like the service has not taken yet: a warning, not an error.
    readonly property color orange: "#ff9f0a"
    readonly property color greenCircularProgressBorder: "#1db954"
    readonly property color greenTextColor: "#1ed760"
    // Surfaces over the black screens, darkest first: a page loading, sheets, toasts.
    readonly property color pageBackground: "#121212"
    readonly property color sheetBackground: "#1c1c1e"
    readonly property color raisedBackground: "#2c2c2e"
    // A pressed toolbar button, and one that can't be used.
    readonly property color pressedControl: "#3a3a3c"
    readonly property color disabledText: "#636366"

    // The colour with its alpha multiplied by opacity, as the design states opacities.
    function withOpacity(base: color, opacity: real): color {
        return Qt.rgba(base.r, base.g, base.b, base.a * opacity)
    }
}
