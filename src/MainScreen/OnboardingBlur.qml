import QtQuick
import Qt5Compat.GraphicalEffects

// The first-launch overlay's frost: the part of the screen under it, blurred.
FastBlur {
    id: blur

    // The screen under the overlay.
    required property Item backdrop

    radius: 64
    source: ShaderEffectSource {
        sourceItem: blur.backdrop
        sourceRect: blur.backdrop.mapFromItem(blur, 0, 0, blur.width, blur.height)
    }
}
