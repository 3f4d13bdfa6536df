import QtQuick
import Qt5Compat.GraphicalEffects
import Tunvex

// One line of text that fades out towards its end, instead of being cut,
// when it is wider than availableWidth.
Item {
    id: truncating

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property real availableWidth
    readonly property real measuredWidth: label.implicitWidth
    readonly property bool isMasked: availableWidth < measuredWidth

    implicitWidth: Math.min(measuredWidth, availableWidth)
    implicitHeight: label.implicitHeight

    // The part of the text there is room for; drawn through the fade when cut.
    Item {
        id: shownText
        width: truncating.width
        height: label.implicitHeight
        clip: true
        visible: !truncating.isMasked

        Text {
            id: label
            color: ColorPalette.white
        }
    }

    // Opaque up to 80 % of the room, gone from 92 % on.
    LinearGradient {
        id: fade
        anchors.fill: shownText
        visible: false
        start: Qt.point(0, 0)
        end: Qt.point(width, 0)
        gradient: Gradient {
            GradientStop { position: 0.8; color: ColorPalette.black }
            GradientStop { position: 0.92; color: "transparent" }
        }
    }

    OpacityMask {
        anchors.fill: shownText
        visible: truncating.isMasked
        source: shownText
        maskSource: fade
    }
}
