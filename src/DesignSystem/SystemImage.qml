import QtQuick
import Tunvex

// A system icon by its design name, drawn from the Material Design Icons
// font as a square as high as the item. A glyph change pops the new glyph in.
Item {
    id: systemImage

    property string name
    property color color: ColorPalette.white
    property int weight: Font.Normal

    // The one mapping from design names to icon font code points.
    readonly property var glyphs: ({
        "heart.fill": "\uF2D1",
        "xmark": "\uF156",
        "x.circle": "\uF15A",
        "play.fill": "\uF40A",
        "pause.fill": "\uF3E4",
        "checkmark.circle": "\uF5E1",
        "checkmark.circle.fill": "\uF5E0",
        "circle": "\uF130",
        "chevron.down": "\uF140",
        "magnifyingglass": "\uF349",
        "exclamationmark.triangle.fill": "\uF026",
        "star.fill": "\uF4CE",
        "power": "\uF425",
        "ellipsis.circle.fill": "\uF12F",
        "chevron.left": "\uF141",
        "chevron.right": "\uF142",
        "plus.circle": "\uF419",
        "person.crop.circle": "\uF009",
        "music.note": "\uF387"
    })
    // The font has no filled ellipsis circle: its dots are cut out of a filled circle.
    readonly property var cutouts: ({
        "ellipsis.circle.fill": "\uF1D8"
    })
    readonly property string glyph: glyphs[name] ?? ""

    implicitWidth: height
    implicitHeight: 24

    onGlyphChanged: replacement.restart()

    FontLoader {
        id: iconFont
        source: "Fonts/materialdesignicons.ttf"
    }

    Item {
        id: drawing
        anchors.fill: parent

        Text {
            anchors.centerIn: parent
            text: systemImage.glyph
            color: systemImage.color
            font.family: iconFont.font.family
            font.pixelSize: systemImage.height
            font.weight: systemImage.weight
        }

        Text {
            anchors.centerIn: parent
            visible: text !== ""
            text: systemImage.cutouts[systemImage.name] ?? ""
            color: ColorPalette.black
            font.family: iconFont.font.family
            font.pixelSize: systemImage.height * 0.6
            font.weight: systemImage.weight
        }
    }

    SequentialAnimation {
        id: replacement
        NumberAnimation { target: drawing; property: "scale"; to: 0.6; duration: 50; easing.type: Easing.InQuad }
        NumberAnimation { target: drawing; property: "scale"; to: 1; duration: 70; easing.type: Easing.OutBack }
    }
}
