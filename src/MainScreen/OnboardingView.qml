import QtQuick
import Tunvex

// The first-launch overlay over the whole screen: how to save and how to skip.
// A tap anywhere calls tap.
Item {
    id: overlay

    signal tap()

    // The screen under the overlay, frosted by it.
    property Item backdrop: null
    // Qt's software renderer draws no shader effects: there a denser veil
    // keeps the card's text from reading beside the overlay's.
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Swipe right to save to Spotify, swipe left to skip. Tap anywhere to start")
    Accessible.onPressAction: overlay.tap()

    Loader {
        objectName: "onboardingBlur"
        anchors.fill: parent
        // Only while shown: the blur re-renders when what is under it changes.
        active: overlay.blurs && overlay.backdrop !== null && overlay.visible
        Component.onCompleted: setSource("OnboardingBlur.qml", { backdrop: Qt.binding(() => overlay.backdrop) })
    }

    Rectangle {
        objectName: "onboardingVeil"
        anchors.fill: parent
        color: ColorPalette.withOpacity(ColorPalette.black, overlay.blurs ? 0.35 : 0.85)
    }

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
