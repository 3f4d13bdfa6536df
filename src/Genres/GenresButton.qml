import QtQuick
import QtQuick.Controls
import Tunvex

// The header's "Genres" control. It presents the genre picker as a sheet that
// slides up over the main screen; Cancel, Escape or dragging the sheet down
// dismiss it without saving. The picker is built only while the sheet shows.
PhoneButton {
    id: button
    objectName: "genresButton"

    property MainScreenViewModel mainScreenModel
    property HeaderViewModel headerModel
    readonly property bool isGenresListViewPresented: sheet.visible
    // Gets the keys back when the sheet has gone, so the deck's keys work again.
    property Item focusBeforeSheet: null

    text: qsTr("Genres")
    onClicked: {
        focusBeforeSheet = Window.activeFocusItem
        sheet.open()
    }

    contentItem: Row {
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: ColorPalette.white
            font.pixelSize: 17
            font.bold: true
        }

        SystemImage {
            anchors.verticalCenter: parent.verticalCenter
            height: 18
            name: "chevron.down"
            color: ColorPalette.withOpacity(ColorPalette.white, 0.8)
        }
    }

    Drawer {
        id: sheet
        objectName: "genresSheet"

        parent: Overlay.overlay
        edge: Qt.BottomEdge
        width: parent.width
        height: parent.height
        modal: true
        focus: true
        // Opened by the button only, never by a drag from the screen's edge.
        dragMargin: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            if (button.focusBeforeSheet)
                button.focusBeforeSheet.forceActiveFocus()
            button.focusBeforeSheet = null
        }

        background: Rectangle {
            color: "#1c1c1e"
            radius: 12
        }

        contentItem: Loader {
            active: sheet.visible
            focus: true
            sourceComponent: GenresListView {
                mainScreenModel: button.mainScreenModel
                headerModel: button.headerModel
                focus: true
                onDismiss: sheet.close()
            }
        }
    }
}
