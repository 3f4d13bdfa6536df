import QtQuick
import Tunvex
import QtQuick.Shapes

// A ring that fills clockwise from twelve o'clock as progress goes from 0 to 1,
// drawn on the item's edge.
Shape {
    id: ring

    property real progress: 0
    property real lineWidth: 4

    // Progress arrives ten times a second; each step glides into the next.
    Behavior on progress {
        NumberAnimation { duration: 100; easing.type: Easing.Linear }
    }

    // No multisampled layer for smoother edges: it kept showing a stale ring
    // after the last step of the animation.
    visible: progress > 0

    ShapePath {
        fillColor: "transparent"
        strokeColor: ColorPalette.greenCircularProgressBorder
        strokeWidth: ring.lineWidth
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10

        PathAngleArc {
            centerX: ring.width / 2
            centerY: ring.height / 2
            radiusX: Math.min(ring.width, ring.height) / 2
            radiusY: radiusX
            startAngle: -90
            sweepAngle: 360 * ring.progress
        }
    }
}
