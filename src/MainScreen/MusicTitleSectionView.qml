import QtQuick
import QtQuick.Layouts
import Tunvex

// The title with the Spotify mark, the album line and the release year.
ColumnLayout {
    id: section

    required property string songTitle
    required property string albumTitle
    required property var artists
    required property string releaseYear
    required property bool isExplicit
    // The room for the title: the section less the Spotify mark beside it.
    property real titleWidth: width - 28

    readonly property string albumLine: artists.length > 0
                                        ? albumTitle + " • " + artists.join(", ")
                                        : albumTitle
    readonly property alias title: title

    spacing: 0

    RowLayout {
        Layout.fillWidth: true

        TruncatingText {
            id: title
            Layout.fillWidth: true
            text: section.songTitle
            font.pixelSize: 16
            font.bold: true
            availableWidth: section.titleWidth
        }

        NamedImage {
            Layout.preferredHeight: 20
            Layout.preferredWidth: 20
            name: "spotify-icon"
            opacity: 0.8
        }
    }

    // Wraps within the card: a long album with several artists takes lines, not the card's edge.
    RowLayout {
        Layout.fillWidth: true
        spacing: 4

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            visible: section.isExplicit
            width: 14
            height: 14
            radius: 2
            color: ColorPalette.withOpacity(ColorPalette.white, 0.7)

            Text {
                anchors.centerIn: parent
                text: "E"
                color: ColorPalette.black
                font.pixelSize: 10
                font.bold: true
            }
        }

        Text {
            objectName: "albumLine"
            Layout.fillWidth: true
            text: section.albumLine
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: ColorPalette.withOpacity(ColorPalette.white, 0.7)
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    Text {
        Layout.topMargin: 8
        visible: section.releaseYear !== ""
        text: section.releaseYear
        color: ColorPalette.withOpacity(ColorPalette.white, 0.7)
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
