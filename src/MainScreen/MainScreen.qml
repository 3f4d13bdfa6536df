import QtQuick
import Tunvex

Rectangle {
    id: mainScreen
    objectName: "mainScreen"

    required property Navigator navigator

    color: "black"

    Text {
        anchors.centerIn: parent
        text: qsTr("Discover")
        color: "white"
        font.pixelSize: 34
        font.bold: true
    }
}
