import QtQuick
import Tunvex

// One line of text that fades out towards its end, instead of being cut,
// when it is wider than availableWidth.
Item {
    id: truncating

    property string text
    property font font
    property color color: ColorPalette.white
    property real availableWidth
    readonly property real measuredWidth: metrics.advanceWidth
    readonly property bool isMasked: availableWidth < measuredWidth

    implicitWidth: Math.min(measuredWidth, availableWidth)
    implicitHeight: metrics.height
    clip: true

    onTextChanged: canvas.requestPaint()
    onFontChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onIsMaskedChanged: canvas.requestPaint()

    TextMetrics {
        id: metrics
        text: truncating.text
        font: truncating.font
    }

    Canvas {
        id: canvas
        width: truncating.measuredWidth
        height: truncating.height

        onPaint: {
            const context = getContext("2d")
            context.reset()
            const font = truncating.font
            context.font = (font.bold ? "bold " : "") + font.pixelSize + "px \"" + font.family + "\""
            context.fillStyle = truncating.color
            context.textBaseline = "top"
            context.fillText(truncating.text, 0, 0)
            if (!truncating.isMasked)
                return
            const mask = context.createLinearGradient(0, 0, width, 0)
            mask.addColorStop(0, "black")
            mask.addColorStop(0.8, "black")
            mask.addColorStop(0.92, "transparent")
            mask.addColorStop(1, "transparent")
            context.globalCompositeOperation = "destination-in"
            context.fillStyle = mask
            context.fillRect(0, 0, width, height)
        }
    }
}
