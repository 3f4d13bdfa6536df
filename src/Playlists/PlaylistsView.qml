pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tunvex

// The profile screen's "SAVE TO YOUR SELECTED PLAYLIST" section: Liked Songs,
// the first three playlists, and from four playlists on, the full list.
ColumnLayout {
    id: section
    objectName: "playlistsView"

    required property PlaylistsViewModel viewModel

    spacing: 8

    Text {
        Layout.bottomMargin: 2
        text: qsTr("SAVE TO YOUR SELECTED PLAYLIST")
        color: ColorPalette.white
        font.pixelSize: 14
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    LikedSongsPlaylistItemView {
        tracksAmountText: section.viewModel.savedTracksCountText
        isSelected: section.viewModel.selectedPlaylistId === ""
        onTap: section.viewModel.chooseLikedSongs()
    }

    Repeater {
        model: section.viewModel.sectionRows
        delegate: PlaylistItemView {
            onTap: section.viewModel.choosePlaylist(playlistId, false)
        }
    }

    ShowMoreButton {
        objectName: "allPlaylistsButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        visible: section.viewModel.hasMorePlaylists
        buttonTitle: qsTr("All playlists...")
        onTap: allPlaylists.open()
    }

    BottomSheet {
        id: allPlaylists
        objectName: "allPlaylistsSheet"
        backgroundColor: ColorPalette.black

        // By its URL: the full list's types load when it first shows.
        contentItem: Loader {
            active: allPlaylists.visible
            focus: true
            Component.onCompleted: setSource("AllPlaylistsScreen.qml", {
                viewModel: Qt.binding(() => section.viewModel),
                focus: true
            })
        }

        Connections {
            target: (allPlaylists.contentItem as Loader).item
            function onDismiss() { allPlaylists.close() }
        }
    }
}
