import QtQuick
import Tunvex

// A playlist row: its cover (a spinner until it loads, and when it fails),
// name and track count, and a play button that opens it in Spotify.
PlaylistRow {
    id: row

    required property string playlistId
    required property string name
    required property url coverURL
    required property string trackCountText
    required property string link
    required isSelected

    objectName: "playlistRow"
    title: name
    subtitle: trackCountText
    artwork: Item {
        anchors.fill: parent

        Image {
            id: cover
            anchors.fill: parent
            source: row.coverURL
            sourceSize.width: 100
            sourceSize.height: 100
            fillMode: Image.PreserveAspectCrop
            visible: status === Image.Ready
        }
        WhiteProgressView {
            anchors.fill: parent
            visible: cover.status !== Image.Ready
        }
    }
    accessory: GrayCircleBackground {
        implicitWidth: 36
        implicitHeight: 36
        contentItem: PhoneButton {
            objectName: "playPlaylistButton"
            Accessible.name: qsTr("Open %1 in Spotify").arg(row.name)
            // Platform ignores a link that is not a valid URL.
            onClicked: Platform.openURL(row.link)
            contentItem: SystemImage {
                height: 16
                name: "play.fill"
            }
        }
    }
}
