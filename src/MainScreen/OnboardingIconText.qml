import QtQuick
import Tunvex

// One of the overlay's two explanations: an icon, what to do, and what it does.
Item {
    id: iconText

    enum OnboardingIconType { SwipeLeft, SwipeRight }

    property int iconType: OnboardingIconText.SwipeRight
    readonly property bool isRight: iconType === OnboardingIconText.SwipeRight

    width: 150
    height: 150

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        spacing: 0

        SystemImage {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 50
            name: iconText.isRight ? "heart.fill" : "xmark"
            weight: Font.Bold
        }
        Item { width: 1; height: 16 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: iconText.isRight ? qsTr("Swipe right") : qsTr("Swipe left")
            color: ColorPalette.white
            font.pixelSize: 17
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: iconText.isRight ? qsTr("to save to Spotify") : qsTr("to skip")
            color: ColorPalette.white
            font.pixelSize: 17
        }
    }
}
