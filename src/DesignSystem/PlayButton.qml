import QtQuick

// The round play/pause button, ringed by how far the clip has played.
RoundSymbolButton {
    id: button

    enum Type { Pause, Play }

    property int type: PlayButton.Play
    property real progress: 0
    readonly property alias ring: ring

    symbolName: type === PlayButton.Play ? "play.fill" : "pause.fill"

    CircularProgress {
        id: ring
        anchors.fill: parent
        progress: button.progress
        lineWidth: 4
    }
}
