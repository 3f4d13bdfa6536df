import QtQuick

// The white "Dismiss" (xmark) button a screen puts on its toolbar's trailing side.
PhoneButton {
    signal cancelAction()

    text: qsTr("Dismiss")
    implicitWidth: 44
    implicitHeight: 44
    onClicked: cancelAction()

    contentItem: Item {
        SystemImage {
            anchors.centerIn: parent
            name: "xmark"
            height: 22
        }
    }
}
