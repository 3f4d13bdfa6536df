pragma ComponentBehavior: Bound
import QtQuick
import Tunvex

// The deck over one dealt list: the current song's card, a spinner while a
// song is prepared that was not ready ahead, an error, or the end-of-list
// animation that asks the main screen for more tracks.
Item {
    id: stack

    // The deck's model, for the life of this view.
    required property MusicCardStackViewModel model
    required property MainScreenViewModel mainScreenModel
    property SoundManager soundManager
    // The card on top, while one is there to swipe.
    property MusicCardView currentCard: null

    // A like was saved or queued for later, a link copied or not opened: the header shows which.
    signal feedback(int type)

    // The next song's clip is loaded into the sound manager's idle player.
    Binding {
        target: stack.model
        property: "soundManager"
        value: stack.soundManager
    }
    Connections {
        target: stack.model
        function onStateChanged() { stack.showState() }
    }

    Component.onCompleted: showState()

    // Every loaded song gets a card of its own; the card it replaces fades out.
    function showState() {
        const kind = stack.model.state.kind
        const top = currentCard ? currentCard.parent : null
        if (top && !(kind === MusicCardStackViewState.Loaded && currentCard.song.id === stack.model.state.song.id)) {
            top.present = false
            currentCard = null
        }
        if (kind === MusicCardStackViewState.Loaded && !currentCard)
            currentCard = cardSlot.createObject(stack, { song: stack.model.state.song }).card
    }

    Component {
        id: cardSlot

        Item {
            id: slot
            objectName: "cardSlot"

            required property song song
            property bool present: true
            property bool isLeaving: false
            readonly property alias card: card

            anchors.fill: parent
            opacity: appearance.value
            enabled: present

            SpringValue {
                id: appearance
                response: 0.5
                dampingFraction: 0.85
                initialValue: 0
                target: slot.present ? 1 : 0
                // Past zero the rest of the spring is invisible.
                onValueChanged: {
                    if (!slot.present && value <= 0 && !slot.isLeaving) {
                        slot.isLeaving = true
                        slot.destroy()
                    }
                }
            }

            MusicCardView {
                id: card
                objectName: "musicCard"
                anchors.fill: parent
                song: slot.song
                soundManager: stack.soundManager
                onSwiped: status => stack.model.swipeCurrentSong(status)
                onFeedback: type => stack.feedback(type)
            }
        }
    }

    // The loaders take files, not components of this file: Qt 6.4's Loader
    // cannot build a component bound to the file that declares it.
    Loader {
        id: songProgress
        anchors.centerIn: parent
        active: stack.model?.state.kind === MusicCardStackViewState.IsLoadingSong
        Component.onCompleted: setSource("../DesignSystem/WhiteProgressView.qml", { objectName: "songProgress" })
    }
    // Prepares the song once the spinner is up, not while the state is still changing.
    Timer {
        interval: 0
        running: songProgress.status === Loader.Ready
        onTriggered: stack.model.startLoadingSong()
    }

    // A song that failed to load: it can be skipped, as its card could.
    Column {
        anchors.centerIn: parent
        spacing: 24
        visible: stack.model?.state.kind === MusicCardStackViewState.Error

        Text {
            objectName: "stackError"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Error has appeared!")
            color: ColorPalette.white
            font.pixelSize: 17
        }
        IconButton {
            objectName: "skipFailedSongButton"
            anchors.horizontalCenter: parent.horizontalCenter
            type: IconButton.Dislike
            Accessible.name: qsTr("Skip")
            onTap: stack.model.skipFailedSong()
        }
    }

    Loader {
        id: endOfSongsLoading
        anchors.centerIn: parent
        active: stack.model?.state.kind === MusicCardStackViewState.HasGotToTheEndOfSongs
        Component.onCompleted: setSource("../DesignSystem/AnimatedLoadingView.qml", { objectName: "endOfSongsLoading" })
    }
    Timer {
        interval: 0
        running: endOfSongsLoading.status === Loader.Ready
        onTriggered: stack.mainScreenModel.requestMoreTracks()
    }
}
