import QtQuick
import Tunvex

// The Liked Songs row: a heart on the liked-songs gradient and the library's count.
PlaylistRow {
    id: row
    objectName: "likedSongsRow"

    property string tracksAmountText

    title: qsTr("Liked songs")
    subtitle: tracksAmountText
    artwork: Item {
        anchors.fill: parent

        GradientBackground {
            anchors.fill: parent
            gradient: GradientManager.likedSongsAlbumBackgroundGradient
        }
        SystemImage {
            anchors.centerIn: parent
            height: 25
            name: "heart.fill"
        }
    }
}
