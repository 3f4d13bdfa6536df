pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// Every playlist of the user's, searchable by name (case counts). A choice
// closes the sheet; a playlist from the fourth place on moves to the front.
FocusScope {
    id: screen
    objectName: "allPlaylistsScreen"

    required property PlaylistsViewModel viewModel

    signal dismiss()

    // The choice reorders and refilters the rows: it waits until the tapped
    // row's handler has returned, since the row goes with the old rows.
    function choose(id: string) {
        dismiss()
        choice.playlistId = id
        choice.restart()
    }

    Timer {
        id: choice

        property string playlistId

        interval: 0
        onTriggered: screen.viewModel.choosePlaylist(choice.playlistId, true)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Item {
            Layout.fillWidth: true
            implicitHeight: 44

            Text {
                anchors.centerIn: parent
                text: qsTr("Choose a playlist")
                color: ColorPalette.white
                font.pixelSize: 17
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            CancelToolBarButton {
                objectName: "dismissAllPlaylistsButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onCancelAction: screen.dismiss()
            }
        }

        TextField {
            objectName: "playlistSearchField"
            Layout.fillWidth: true
            focus: true
            placeholderText: qsTr("Search playlist...")
            placeholderTextColor: ColorPalette.gray
            color: ColorPalette.white
            text: screen.viewModel.searchText
            Accessible.name: qsTr("Search playlist")
            onTextEdited: screen.viewModel.searchText = text
            background: Rectangle {
                radius: 10
                color: ColorPalette.withOpacity(ColorPalette.gray, 0.24)
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 8

                LikedSongsPlaylistItemView {
                    tracksAmountText: screen.viewModel.savedTracksCountText
                    isSelected: screen.viewModel.selectedPlaylistId === ""
                    onTap: {
                        screen.viewModel.chooseLikedSongs()
                        screen.dismiss()
                    }
                }

                Repeater {
                    model: screen.viewModel.filteredRows
                    delegate: PlaylistItemView {
                        onTap: screen.choose(playlistId)
                    }
                }
            }
        }
    }
}
