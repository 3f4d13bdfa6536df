import QtQuick
import Tunvex

// Opens the song in the Spotify app when it is installed, else where to get Spotify.
// Whether it is installed is asked again whenever the button is shown or tapped.
PhoneButton {
    id: button

    property url spotifyURL
    property url getSpotifyURL
    property bool spotifyInstalled: false

    // Nothing on this system could open the link.
    signal openFailed()

    function checkSpotifyInstalled() {
        spotifyInstalled = Platform.canOpenURL("spotify:")
    }

    text: spotifyInstalled ? qsTr("Play on Spotify") : qsTr("Free on Spotify")
    topPadding: 8
    bottomPadding: 8
    leftPadding: 12
    rightPadding: 12
    opacity: pressed ? 0.7 : 1

    Component.onCompleted: checkSpotifyInstalled()
    onVisibleChanged: if (visible) checkSpotifyInstalled()
    onClicked: {
        checkSpotifyInstalled()
        if (!Platform.openURL(spotifyInstalled ? spotifyURL : getSpotifyURL))
            openFailed()
    }

    contentItem: Row {
        spacing: 8

        NamedImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "spotify-icon"
            height: 20
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: ColorPalette.white
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        radius: 8
        color: ColorPalette.withOpacity(ColorPalette.white, 0.1)
    }
}
