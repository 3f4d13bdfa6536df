import QtQuick
import QtQuick.Layouts
import Tunvex

// The cover with the drag mark over it and the title section under it.
ColumnLayout {
    id: logo

    required property MusicCardViewModel viewModel
    property real dragPercentage
    // Square while there is room; in a short window lower, so the controls below stay in it.
    property real maxCoverHeight: Infinity
    readonly property alias overlay: overlay
    readonly property alias cover: cover
    readonly property alias titleSection: titleSection
    readonly property real topMargin: 32
    readonly property real titleHeight: titleBar.height

    spacing: 0

    Item {
        Layout.fillWidth: true
        Layout.topMargin: logo.topMargin
        Layout.preferredHeight: Math.min(width, logo.maxCoverHeight)
        // Rounds the top corners only: the lower half is squared off below.
        clip: true

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 8
            clip: true
            color: "transparent"

            CoverImage {
                id: cover
                objectName: "cover"
                width: parent.width
                height: parent.height - parent.radius
                song: logo.viewModel.song
            }

            DragOverlayView {
                id: overlay
                width: cover.width
                height: cover.height
                viewModel: logo.viewModel
                dragPercentage: logo.dragPercentage
            }
        }
    }

    Rectangle {
        id: titleBar
        Layout.fillWidth: true
        Layout.preferredHeight: titleSection.implicitHeight + 16
        color: ColorPalette.withOpacity(ColorPalette.black, 0.8)
        radius: 8

        // Squares the top corners.
        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        MusicTitleSectionView {
            id: titleSection
            anchors.fill: parent
            anchors.margins: 8
            songTitle: logo.viewModel.song.name
            albumTitle: logo.viewModel.song.albumName
            artists: logo.viewModel.song.artistNames
            releaseYear: logo.viewModel.song.releaseYear
            isExplicit: logo.viewModel.song.isExplicit
        }
    }
}
