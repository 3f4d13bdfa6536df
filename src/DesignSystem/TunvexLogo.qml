import QtQuick
import Tunvex

// The app's logo, two cards and the name, drawn with Qt Quick items at any
// size (it keeps its aspect, centred): an image would load the SVG plugin
// before the login screen's first frame.
Item {
    id: logo

    implicitWidth: artwork.width
    implicitHeight: artwork.height
    Accessible.role: Accessible.Graphic
    Accessible.name: "Tunvex"

    // One bar of the level meter; not a Repeater, which costs the first frame more than three items.
    component Bar: Rectangle {
        width: 5
        radius: 2.5
        antialiasing: true
        color: ColorPalette.greenTextColor
    }

    // Laid out on a 240 × 72 grid, scaled to fit.
    Item {
        id: artwork

        width: 240
        height: 72
        anchors.centerIn: parent
        scale: Math.min(logo.width / width, logo.height / height)

        // The card behind: an outline, its stroke centred on a 34 × 48 card.
        Rectangle {
            x: 36 - 18.5
            y: 36 - 25.5
            width: 37
            height: 51
            radius: 7.5
            rotation: -14
            antialiasing: true
            color: "transparent"
            border.width: 3
            border.color: ColorPalette.withOpacity(ColorPalette.white, 0.45)
        }

        // The card in front, with three bars of a level meter.
        Rectangle {
            x: 36 - 17
            y: 36 - 24
            width: 34
            height: 48
            radius: 6
            rotation: 10
            antialiasing: true
            color: ColorPalette.white

            Bar { x: 7; y: 22; height: 14 }
            Bar { x: 14.5; y: 12; height: 24 }
            Bar { x: 22; y: 18; height: 18 }
        }

        Text {
            x: 78
            anchors.baseline: parent.top
            anchors.baselineOffset: 49
            text: "tunvex"
            color: ColorPalette.white
            font.pixelSize: 38
            font.bold: true
            font.letterSpacing: 1
        }
    }
}
