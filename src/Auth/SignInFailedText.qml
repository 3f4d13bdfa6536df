import QtQuick
import Tunvex

// Why the last sign-in did not go through, at the foot of the login screen.
Text {
    objectName: "signInFailedText"
    // The service's words may be part of it: never markup.
    textFormat: Text.PlainText
    color: ColorPalette.white
    opacity: 0.8
    font.pixelSize: 14
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
}
