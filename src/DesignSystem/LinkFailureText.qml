import QtQuick
import Tunvex

// Said in place when a link was tapped and nothing on this system opened it.
Text {
    visible: false
    text: qsTr("Couldn't open the link")
    color: ColorPalette.red
    font.pixelSize: 15
    wrapMode: Text.WordWrap
}
