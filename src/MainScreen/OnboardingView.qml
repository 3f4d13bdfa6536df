import QtQuick
import Tunvex

// The first-launch overlay over the whole screen: how to save and how to skip.
// A tap anywhere calls tap.
Rectangle {
    id: overlay

    signal tap()

    // A thin dark veil: the deck stays visible under it.
    color: ColorPalette.withOpacity(ColorPalette.black, 0.6)

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Swipe right to save to Spotify, swipe left to skip. Tap anywhere to start")
    Accessible.onPressAction: overlay.tap()

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.tap()
    }

    Column {
        anchors.centerIn: parent
        spacing: 8

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            OnboardingIconText {
                iconType: OnboardingIconText.SwipeLeft
            }
            // 2 wide, padded 50 above and below and 16 either side.
            Item {
                width: 16 + 2 + 16
                height: 150

                NamedImage {
                    objectName: "divider"
                    name: "divider"
                    x: 16
                    y: 50
                    width: 2
                    height: parent.height - 2 * 50
                    fillMode: Image.Stretch
                }
            }
            OnboardingIconText {
                iconType: OnboardingIconText.SwipeRight
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("TAP ANYWHERE TO START")
            color: ColorPalette.white
            font.pixelSize: 17
            font.bold: true
        }
    }
}
