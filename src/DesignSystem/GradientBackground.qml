import QtQuick
import QtQuick.Shapes

// Fills itself with one of GradientManager's gradients: a radialGradientSpec
// (centred, radius in points) or a linearGradientSpec (points in unit
// coordinates of this item).
Shape {
    id: background

    required property var gradient
    readonly property bool isRadial: isRadialSpec(gradient)

    function isRadialSpec(spec: var): bool {
        return spec.endRadius !== undefined
    }

    // Shapes take gradient stops as objects: make one per stop of a linear spec.
    function rebuildLinearStops() {
        const previous = []
        for (let i = 0; i < linear.stops.length; ++i)
            previous.push(linear.stops[i])
        const stops = []
        // Not isRadial: when the gradient changes, that binding may not have caught up yet.
        if (!isRadialSpec(gradient)) {
            for (const stop of gradient.stops)
                stops.push(stopComponent.createObject(linear, { position: stop.position, color: stop.color }))
        }
        linear.stops = stops
        for (const stop of previous)
            stop.destroy()
    }

    onGradientChanged: rebuildLinearStops()
    Component.onCompleted: rebuildLinearStops()

    Component {
        id: stopComponent
        GradientStop {}
    }

    ShapePath {
        strokeColor: "transparent"
        fillGradient: background.isRadial ? radial : linear

        startX: 0
        startY: 0
        PathLine { x: background.width; y: 0 }
        PathLine { x: background.width; y: background.height }
        PathLine { x: 0; y: background.height }
        PathLine { x: 0; y: 0 }
    }

    RadialGradient {
        id: radial
        centerX: background.width / 2
        centerY: background.height / 2
        centerRadius: background.isRadial ? background.gradient.endRadius : 0
        focalX: centerX
        focalY: centerY
        GradientStop { position: 0; color: background.isRadial ? background.gradient.centerColor : "transparent" }
        GradientStop { position: 1; color: background.isRadial ? background.gradient.edgeColor : "transparent" }
    }

    LinearGradient {
        id: linear
        x1: background.isRadial ? 0 : background.gradient.startPoint.x * background.width
        y1: background.isRadial ? 0 : background.gradient.startPoint.y * background.height
        x2: background.isRadial ? 0 : background.gradient.endPoint.x * background.width
        y2: background.isRadial ? 0 : background.gradient.endPoint.y * background.height
    }
}
