import QtQuick

// One of the app's own images by its design name: "spotify-icon", "divider",
// "plus.circle", "checkmark.circle", "clock.circle" or "empty".
// Give it a height: the artwork is rendered sharp at that height.
Image {
    property string name

    source: name ? Qt.resolvedUrl("Images/" + name + ".svg") : ""
    sourceSize.height: height
    fillMode: Image.PreserveAspectFit
}
