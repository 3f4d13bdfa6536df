import QtQuick
import Tunvex

// Darkens the cover and shows Like or Dislike as the card is dragged.
Item {
    id: overlay

    required property MusicCardViewModel viewModel
    property real dragPercentage
    readonly property alias likeMark: likeMark
    readonly property alias dislikeMark: dislikeMark
    readonly property alias shade: shade

    Rectangle {
        id: shade
        anchors.fill: parent
        color: ColorPalette.black
        opacity: overlay.viewModel.shadeOpacity(overlay.dragPercentage)
    }

    FeedbackIconView {
        id: likeMark
        anchors.centerIn: parent
        visible: opacity > 0
        systemName: "heart.fill"
        text: qsTr("Like")
        color: ColorPalette.greenTextColor
        opacity: overlay.viewModel.likeOpacity(overlay.dragPercentage)
    }

    FeedbackIconView {
        id: dislikeMark
        anchors.centerIn: parent
        visible: opacity > 0
        systemName: "x.circle"
        text: qsTr("Dislike")
        color: "red"
        opacity: overlay.viewModel.dislikeOpacity(overlay.dragPercentage)
    }
}
