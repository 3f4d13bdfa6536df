import QtQuick
import Tunvex

// A secondary action that reads as text: no capsule, the title underlined
// while pressed. Plain Qt Quick, like PrimaryButton, so the login screen can
// show it in its first frame; the touch area is at least 44 high.
Item {
    id: button

    property alias title: label.text
    property color color: ColorPalette.white

    // A click by any means: a tap, an accessibility press, or a test.
    signal clicked()

    implicitWidth: label.implicitWidth + 2 * 8
    implicitHeight: Math.max(44, label.implicitHeight)
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: clicked()

    TapHandler {
        id: tapHandler
        gesturePolicy: TapHandler.WithinBounds
        onTapped: button.clicked()
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width)
        color: button.color
        font.pixelSize: 15
        font.weight: Font.DemiBold
        font.underline: tapHandler.pressed
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
}
