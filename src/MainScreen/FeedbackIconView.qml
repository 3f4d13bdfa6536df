import QtQuick
import Tunvex

// The drag mark: a big icon over a bold word, in one colour.
Column {
    property string systemName
    property string text
    property color color

    spacing: 4

    SystemImage {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 100
        height: width
        name: parent.systemName
        color: parent.color
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: parent.text
        color: parent.color
        font.pixelSize: 34
        font.bold: true
    }
}
