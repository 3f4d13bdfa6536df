import QtQuick
import Tunvex

// A small icon on the card: the Spotify mark (calls onTap) or share (offers
// the song's Spotify link and ignores onTap).
PhoneButton {
    id: button

    enum Type { Spotify, Share }

    property int type: SmallIconButton.Spotify
    property song song

    signal tap()
    // The song's link went to the clipboard (the desktop's share).
    signal shared()

    Accessible.name: type === SmallIconButton.Share ? qsTr("Share") : qsTr("Open in Spotify")
    implicitWidth: 20
    implicitHeight: 20
    opacity: 0.8

    onClicked: {
        if (type === SmallIconButton.Share) {
            Platform.share(song.openSpotifyURL)
            shared()
        } else {
            tap()
        }
    }

    contentItem: Item {
        SystemImage {
            anchors.fill: parent
            visible: button.type === SmallIconButton.Share
            name: "ellipsis.circle.fill"
        }

        NamedImage {
            anchors.fill: parent
            visible: button.type === SmallIconButton.Spotify
            name: "spotify-icon"
        }
    }
}
