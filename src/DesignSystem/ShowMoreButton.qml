import QtQuick
import QtQuick.Controls

// "Show more" style button: a bold title in a white capsule outline.
PhoneButton {
    id: button

    property string buttonTitle

    signal tap()

    onClicked: tap()

    contentItem: WhiteCapsuleBorder {
        contentItem: Label {
            text: button.buttonTitle
            font.pixelSize: 14
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
