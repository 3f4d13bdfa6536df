import QtQuick
import Tunvex

// Dislike, play/pause with the clip's progress ring, and like.
Row {
    id: buttons

    required property MusicCardViewModel viewModel
    readonly property alias dislikeButton: dislikeButton
    readonly property alias playButton: playButton
    readonly property alias likeButton: likeButton

    spacing: 10

    IconButton {
        id: dislikeButton
        type: IconButton.Dislike
        Accessible.name: qsTr("Skip")
        onTap: buttons.viewModel.swipe(SwipeDirection.Left)
    }

    PlayButton {
        id: playButton
        type: buttons.viewModel.shouldPlayMusic ? PlayButton.Pause : PlayButton.Play
        Accessible.name: buttons.viewModel.shouldPlayMusic ? qsTr("Pause") : qsTr("Play")
        progress: buttons.viewModel.soundManager ? buttons.viewModel.soundManager.progress : 0
        onTap: buttons.viewModel.togglePlayback()
    }

    IconButton {
        id: likeButton
        type: IconButton.Like
        Accessible.name: qsTr("Save to Spotify")
        onTap: buttons.viewModel.swipe(SwipeDirection.Right)
    }
}
