import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// The genre picker: its bar, a search that stays on top, then Default, the
// picked genres and the genres on offer. Typing goes to the search; Up and
// Down move through the rows and Space or Enter toggles one; Enter in the
// search toggles its first match; Ctrl+S saves.
FocusScope {
    id: picker
    objectName: "genresListView"

    property MainScreenViewModel mainScreenModel
    property HeaderViewModel headerModel
    readonly property GenresListViewModel viewModel: GenresListViewModel {}

    // Cancel, Save and Escape all end with this: the sheet is to go.
    signal dismiss()

    function save() {
        viewModel.save(mainScreenModel, headerModel)
        dismiss()
    }

    Shortcut {
        // StandardKey.Save, which qmllint cannot resolve in Qt 6.4; Ctrl is Command on macOS.
        sequence: "Ctrl+S"
        onActivated: picker.save()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 8

        GenresToolBarModifier {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            title: qsTr("Genres")
            onCancelAction: picker.dismiss()
            onSaveAction: picker.save()
        }

        TextField {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            focus: true
            placeholderText: qsTr("Search genres...")
            placeholderTextColor: ColorPalette.gray
            color: ColorPalette.white
            leftPadding: 36
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Accessible.name: qsTr("Search genres")
            text: picker.viewModel.searchText
            onTextEdited: picker.viewModel.searchText = text

            background: Rectangle {
                radius: 10
                color: ColorPalette.withOpacity(ColorPalette.gray, 0.24)

                SystemImage {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    name: "magnifyingglass"
                    color: ColorPalette.gray
                }
            }

            Keys.onDownPressed: list.forceActiveFocus()
            Keys.onReturnPressed: picker.viewModel.toggleFirstMatch()
            Keys.onEnterPressed: picker.viewModel.toggleFirstMatch()
        }

        ListView {
            id: list
            objectName: "genresList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 1
            model: picker.viewModel.rows
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Section headers and rows reach the picker by its id. qmllint checks such
            // a name only in a file with pragma ComponentBehavior: Bound, and Qt 6.4
            // builds no section header in such a file: those lines are marked for it.
            section.property: "section"
            section.delegate: Item {
                id: header

                required property string section

                width: ListView.view.width
                height: section === "default" ? 0 : 44

                // The view shows every section item itself: Default's, which has no header, hides its content.
                RowLayout {
                    anchors.fill: parent
                    visible: header.section !== "default"
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 12

                    Text {
                        text: header.section === "selected" ? qsTr("SELECTED GENRES") : qsTr("SELECT UP TO FIVE")
                        color: ColorPalette.gray
                        font.pixelSize: 13
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    PhoneButton {
                        objectName: "resetButton"
                        visible: header.section === "selected"
                        text: qsTr("Reset")
                        onClicked: picker.viewModel.clearSelection() // qmllint disable unqualified
                        contentItem: Text {
                            text: (parent as AbstractButton).text
                            color: ColorPalette.blue
                            font.pixelSize: 13
                        }
                    }

                    Text {
                        objectName: "selectionCount"
                        visible: header.section === "offered"
                        text: picker.viewModel.selectionCountText // qmllint disable unqualified
                        color: ColorPalette.gray
                        font.pixelSize: 13
                    }
                }
            }

            delegate: GenresSelectableItemView {
                required property int index

                width: ListView.view.width
                isCurrent: ListView.view.activeFocus && ListView.isCurrentItem
                onTap: picker.viewModel.activateRow(index) // qmllint disable unqualified
            }

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    picker.viewModel.activateRow(currentIndex)
                    event.accepted = true
                } else if (event.key === Qt.Key_Up && currentIndex <= 0) {
                    search.forceActiveFocus()
                    event.accepted = true
                } else if (event.text.length > 0 && event.text.charCodeAt(0) >= 0x20 && event.text.charCodeAt(0) !== 0x7f
                           && !(event.modifiers & Qt.ControlModifier)) {
                    // Typing while the list has the keys goes on in the search.
                    search.forceActiveFocus()
                    search.insert(search.cursorPosition, event.text)
                    picker.viewModel.searchText = search.text
                    event.accepted = true
                }
            }
        }
    }
}
