import QtQuick
import Tunvex

Rectangle {
    id: loginScreen
    objectName: "loginScreen"

    required property Navigator navigator
    required property LoadingViewModel loadingViewModel

    color: "black"

    Text {
        anchors.centerIn: parent
        text: qsTr("Tunvex")
        color: "white"
        font.pixelSize: 34
        font.bold: true
    }
}
