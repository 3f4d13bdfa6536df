import QtQuick
import Tunvex

// The full-width button of the screens: a medium haptic, then onTap. Made of
// plain Qt Quick items, not Qt Quick Controls, so that the login screen's
// first frame does not wait for the Controls to load, nor for Qt Quick
// Layouts: in a layout, give it Layout.fillWidth. Like the kit's other
// buttons it never takes the keyboard focus.
Rectangle {
    id: button

    property string title
    // Optional: the name of one of the app's images, shown after the title 20 high.
    property string iconName
    // Optional: a system symbol shown before the title 20 high.
    property string symbolName
    property color foregroundColor: ColorPalette.white
    property color backgroundColor: ColorPalette.green
    readonly property alias pressed: tapHandler.pressed

    // A click by any means: a tap, an accessibility press, or a test.
    signal clicked()
    signal tap()

    implicitWidth: content.implicitWidth + 2 * 16
    implicitHeight: 26 + 2 * 16
    radius: 18
    color: backgroundColor
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: clicked()

    onClicked: {
        Platform.impact(HapticImpact.Medium)
        tap()
    }

    TapHandler {
        id: tapHandler
        gesturePolicy: TapHandler.WithinBounds
        onTapped: button.clicked()
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        // Built only when there is a symbol, by its URL: the first one loads the icon font.
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: button.symbolName !== ""
            visible: active
            Component.onCompleted: setSource("SystemImage.qml", {
                name: Qt.binding(() => button.symbolName),
                height: 20,
                color: Qt.binding(() => button.foregroundColor)
            })
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            color: button.foregroundColor
            font.bold: true
            font.pixelSize: 17
        }

        NamedImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: name !== ""
            name: button.iconName
            height: 20
            // The SVG plugin loads off the UI thread: the login screen's first frame does not wait for it.
            asynchronous: true
        }
    }
}
