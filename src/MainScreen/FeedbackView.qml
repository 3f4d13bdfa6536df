import QtQuick
import QtQuick.Controls
import Tunvex

// The header's short-lived confirmation. At rest it keeps its 20 by 20 place, invisible.
CapsuleBackground {
    id: badge

    property int feedbackType: FeedbackType.None

    // The last kind shown: its looks stay while the badge fades out.
    property int shownType: FeedbackType.None
    readonly property color tint: shownType === FeedbackType.SavedToPlaylist ? ColorPalette.green
                                  : shownType === FeedbackType.GenresSelected ? "#007aff"
                                  : "transparent"

    // How shown the badge is, 0 to 1, moved by a critically damped spring of 0.5 s
    // (mass 1, stiffness (2π / 0.5)², damping 2√stiffness, no bounce): from rest,
    // x(t) = to + (from - to)(1 + ωt)e^(-ωt).
    readonly property real angularFrequency: 2 * Math.PI / 0.5
    property real springFrom: 0
    property real springTo: 0
    property real springTime: 0
    readonly property real shownAmount: spring.running
        ? springTo + (springFrom - springTo) * (1 + angularFrequency * springTime) * Math.exp(-angularFrequency * springTime)
        : springTo

    foregroundColor: tint
    backgroundColor: ColorPalette.withOpacity(tint, 0.25)
    opacity: shownAmount

    onFeedbackTypeChanged: {
        // Read here, not through a binding: bindings may not have caught up in this handler.
        const isShown = feedbackType !== FeedbackType.None
        if (isShown)
            shownType = feedbackType
        const current = shownAmount
        springTime = 0
        springFrom = current
        springTo = isShown ? 1 : 0
        spring.restart()
    }

    NumberAnimation {
        id: spring
        target: badge
        property: "springTime"
        from: 0
        // Seconds: by then the spring is within 0.001 % of its end.
        to: 1.2
        duration: 1200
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
