import QtQuick
import QtQuick.Shapes
import Tunvex

// The card's background: a rectangle with 40-point corners filled with the
// cover's radial gradient, the content over it.
Item {
    id: card

    required property radialGradientSpec gradient
    default property alias content: contentArea.data
    // While the card moves, its background is filled once into a texture
    // that moves with it, instead of being filled again every frame.
    property bool cachesBackground: false

    readonly property real radius: 40

    Shape {
        objectName: "cardBackground"
        anchors.fill: parent
        layer.enabled: card.cachesBackground
        layer.smooth: true

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: card.width / 2
                centerY: card.height / 2
                centerRadius: card.gradient.endRadius
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: card.gradient.centerColor }
                GradientStop { position: 1; color: card.gradient.edgeColor }
            }

            startX: card.radius
            startY: 0
            PathLine { x: card.width - card.radius; y: 0 }
            PathArc { x: card.width; y: card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.width; y: card.height - card.radius }
            PathArc { x: card.width - card.radius; y: card.height; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.radius; y: card.height }
            PathArc { x: 0; y: card.height - card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: 0; y: card.radius }
            PathArc { x: card.radius; y: 0; radiusX: card.radius; radiusY: card.radius }
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }
}
