import QtQuick
import QtQuick.Layouts
import Tunvex

// The song on top of the deck: drag it right to save, left to skip; a tap
// pauses or resumes its clip, which starts when the card is shown.
Item {
    id: root

    required property song song
    property SoundManager soundManager

    readonly property alias viewModel: model
    readonly property alias card: card
    readonly property alias logo: logo
    readonly property alias buttons: buttons

    // A like or dislike, after the play progress went back to 0.
    signal swiped(int status)
    // What the header's badge should confirm: a link copied, or not opened.
    signal feedback(int type)

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("%1 by %2").arg(song.name).arg(Array.from(song.artistNames).join(", "))
    Accessible.description: qsTr("Swipe right to save, swipe left to skip, tap to play or pause")
    Accessible.onPressAction: model.togglePlayback()

    MusicCardViewModel {
        id: model
        song: root.song
        soundManager: root.soundManager
        cardWidth: card.width
        onSwipeDecided: status => root.swiped(status)
    }

    Component.onCompleted: model.startClip()

    SceneChangeModifier {
        onSceneChange: state => model.sceneMoved(state === SceneChangeModifier.AppMovedToForeground)
    }

    // Measures in the card's unmoved frame, so the finger's offset is the card's translation.
    MouseArea {
        anchors.fill: parent
        enabled: !model.shouldHideView

        property point pressPoint

        onPressed: mouse => pressPoint = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => model.dragChanged(mouse.x - pressPoint.x, mouse.y - pressPoint.y)
        onReleased: mouse => {
            if (model.isDragging)
                model.dragEnded(mouse.x - pressPoint.x, mouse.y - pressPoint.y)
            else
                model.togglePlayback()
        }
        onCanceled: model.dragCancelled()
    }

    GradientCardView {
        id: card
        width: root.width
        height: root.height
        gradient: model.gradient
        cachesBackground: model.isDragging || model.shouldHideView
        opacity: model.shouldHideView ? 0 : 1
        x: model.translationX
        y: model.translationY
        rotation: model.rotation
        enabled: !model.shouldHideView

        // The throw moves with a default animation; a drag follows the finger.
        Behavior on x { enabled: model.shouldHideView; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on y { enabled: model.shouldHideView; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on rotation { enabled: model.shouldHideView; NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.Linear } }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            LogoView {
                id: logo
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                viewModel: model
                dragPercentage: markSpring.value
                // What the card needs besides the cover, a notice line included, and a margin below.
                maxCoverHeight: card.height - logo.topMargin - logo.titleHeight - spotifyButton.height
                                - spotifyButton.Layout.topMargin - buttonsRow.height - 2 * notice.font.pixelSize - 32

                // While dragging the mark follows the finger; let go, it springs.
                SpringValue {
                    id: markSpring
                    target: model.dragFraction
                    follows: model.isDragging
                    response: 0.15
                    dampingFraction: 0.85
                }
            }

            SpotifyButton {
                id: spotifyButton
                objectName: "spotifyButton"
                Layout.topMargin: 8
                Layout.leftMargin: 16
                spotifyURL: root.song.openSpotifyURL
                getSpotifyURL: model.getSpotifyURL
                onOpenFailed: root.feedback(FeedbackType.LinkNotOpened)
            }

            Item { Layout.fillHeight: true }

            Item {
                id: buttonsRow
                Layout.fillWidth: true
                Layout.preferredHeight: buttons.height

                BottomMainButtonsView {
                    id: buttons
                    anchors.centerIn: parent
                    viewModel: model
                }

                SmallIconButton {
                    objectName: "shareButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.bottom: parent.bottom
                    type: SmallIconButton.Share
                    song: root.song
                    onShared: root.feedback(FeedbackType.LinkCopied)
                }
            }

            DeviceNoticeText {
                id: notice
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                notice: root.soundManager ? root.soundManager.deviceNotice : DeviceNotice.None
            }

            Item { Layout.fillHeight: true }
        }
    }
}
