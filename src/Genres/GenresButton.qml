import QtQuick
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

        // By its URL: the picker's types load when it first shows.
        contentItem: Loader {
            active: sheet.visible
            focus: true
            Component.onCompleted: setSource("GenresListView.qml", {
                mainScreenModel: Qt.binding(() => button.mainScreenModel),
                headerModel: Qt.binding(() => button.headerModel),
                focus: true
            })
        }

        Connections {
            target: (sheet.contentItem as Loader).item
            function onDismiss() { sheet.close() }
        }
    }
}
