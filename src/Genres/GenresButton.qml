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

    text: qsTr("Genres")
    onClicked: sheet.open()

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

    BottomSheet {
        id: sheet
        objectName: "genresSheet"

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
