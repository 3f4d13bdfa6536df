import QtQuick
import Tunvex

// An 80 by 80 button showing a white system icon on a faint white circle;
// the base of the like, dislike and play buttons.
PhoneButton {
    id: button

    property string symbolName
    property int symbolWeight: Font.Bold
    property real symbolHeight: 26

    signal tap()

    implicitWidth: 80
    implicitHeight: 80
    // Leaves the icon, centred, exactly symbolHeight high and as wide.
    padding: (implicitHeight - symbolHeight) / 2
    onClicked: tap()

    contentItem: SystemImage {
        name: button.symbolName
        weight: button.symbolWeight
    }

    background: Rectangle {
        radius: width / 2
        color: ColorPalette.withOpacity(ColorPalette.white, 0.1)
    }
}
