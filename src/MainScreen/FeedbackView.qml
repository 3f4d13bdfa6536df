import QtQuick
import QtQuick.Controls
import Tunvex

// The header's short-lived confirmation. At rest it keeps its 20 by 20 place, invisible.
CapsuleBackground {
    id: badge

    property int feedbackType: FeedbackType.None

    property int shownType: FeedbackType.None
    readonly property color tint: shownType === FeedbackType.SavedToPlaylist ? ColorPalette.green
                                  : shownType === FeedbackType.GenresSelected ? ColorPalette.blue
                                  : shownType === FeedbackType.NotSavedYet ? ColorPalette.orange
                                  : shownType === FeedbackType.LinkCopied ? ColorPalette.blue
                                  : shownType === FeedbackType.LinkNotOpened ? ColorPalette.red
                                  : "transparent"

    // How shown the badge is, 0 to 1: a 0.5 s spring without bounce.
    readonly property real shownAmount: spring.value

    SpringValue {
        id: spring
        target: badge.feedbackType !== FeedbackType.None ? 1 : 0
    }

    foregroundColor: tint
    backgroundColor: ColorPalette.withOpacity(tint, 0.25)
    opacity: shownAmount

    // The last kind's looks stay while the badge fades out.
    onFeedbackTypeChanged: {
        if (feedbackType !== FeedbackType.None)
            shownType = feedbackType
    }

    contentItem: Item {
        implicitWidth: 20 + 140 * badge.shownAmount
        implicitHeight: 20

        Row {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            spacing: 4

            NamedImage {
                objectName: "feedbackIcon"
                name: badge.shownType === FeedbackType.SavedToPlaylist ? "plus.circle"
                    : badge.shownType === FeedbackType.GenresSelected ? "checkmark.circle"
                    : badge.shownType === FeedbackType.NotSavedYet ? "clock.circle"
                    : badge.shownType === FeedbackType.LinkCopied ? "checkmark.circle"
                    : badge.shownType === FeedbackType.LinkNotOpened ? "exclamationmark.circle"
                    : "empty"
                height: parent.height
                width: height
            }

            Label {
                objectName: "feedbackTitle"
                width: parent.width - parent.height - parent.spacing
                height: parent.height
                text: badge.shownType === FeedbackType.SavedToPlaylist ? qsTr("Saved to playlist")
                    : badge.shownType === FeedbackType.GenresSelected ? qsTr("Selected Genres")
                    : badge.shownType === FeedbackType.NotSavedYet ? qsTr("Not saved yet")
                    : badge.shownType === FeedbackType.LinkCopied ? qsTr("Link copied")
                    : badge.shownType === FeedbackType.LinkNotOpened ? qsTr("Couldn't open the link")
                    : ""
                color: badge.tint
                font.bold: true
                font.pixelSize: 15
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 3
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
