import QtQuick
import QtQuick.Controls
import Tunvex

// A modal sheet that slides up over the whole window. Its own controls,
// Escape or a drag down close it; a drag from the screen's edge never opens
// it. The keys go back where they were once it has closed.
Drawer {
    id: sheet

    property color backgroundColor: ColorPalette.sheetBackground
    property Item focusBeforeSheet: null

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    // As wide as the screens' column, and centred with it in a wider window.
    width: parent ? Math.min(parent.width, 480) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    dragMargin: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: sheet.backgroundColor
        radius: 12
    }

    onAboutToShow: focusBeforeSheet = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (focusBeforeSheet)
            focusBeforeSheet.forceActiveFocus()
        focusBeforeSheet = null
    }
}
