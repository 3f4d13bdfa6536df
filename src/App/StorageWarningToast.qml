import QtQuick
import QtQuick.Controls
import Tunvex

// A toast: it takes no keys, leaves the rest of the window to touches, and
// goes on a tap or after a while.
Popup {
    id: storageBanner
    objectName: "storageWarning"

    required property StorageWarning storageWarning

    x: (parent.width - width) / 2
    y: 16
    z: 1
    width: Math.min(parent.width - 32, 480)
    padding: 14
    parent: Overlay.overlay
    visible: storageWarning.isShowing
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: ColorPalette.raisedBackground
        radius: 12

        TapHandler {
            onTapped: storageBanner.storageWarning.dismiss()
        }
    }
    contentItem: Text {
        text: qsTr("Tunvex can't save its settings. Recent swipes may come back.")
        wrapMode: Text.WordWrap
        color: ColorPalette.white
        font.pixelSize: 15
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 400 }
    }

    Timer {
        running: storageBanner.opened
        interval: 6000
        onTriggered: storageBanner.storageWarning.dismiss()
    }
}
