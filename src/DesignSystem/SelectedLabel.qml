import QtQuick
import Tunvex
import QtQuick.Controls

// The "Selected" tag: black on a white capsule.
Control {
    topPadding: 2
    bottomPadding: 2
    leftPadding: 6
    rightPadding: 6

    contentItem: Row {
        spacing: 2

        SystemImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle"
            color: ColorPalette.black
            weight: Font.Bold
            height: 12
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Selected")
            color: ColorPalette.black
            font.pixelSize: 10
            font.bold: true
        }
    }

    background: Rectangle {
        radius: height / 2
        color: ColorPalette.white
    }
}
