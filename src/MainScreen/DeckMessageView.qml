import QtQuick
import QtQuick.Layouts
import Tunvex

// Why the deck has no card, and the way on: Try again.
ColumnLayout {
    id: message

    required property string text

    signal tryAgain()

    spacing: 20

    Text {
        objectName: "deckMessageText"
        Layout.fillWidth: true
        text: message.text
        color: ColorPalette.white
        font.pixelSize: 17
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    PrimaryButton {
        objectName: "tryAgainButton"
        Layout.fillWidth: true
        title: qsTr("Try again")
        Accessible.description: qsTr("Press Enter to load tracks again")
        onTap: message.tryAgain()
    }
}
