import QtQuick
import QtQuick.Layouts
import QtTest
import Tunvex

Rectangle {
    id: root
    width: 390
    height: 844
    color: "black"

    Component {
        id: rowComponent

        ColumnLayout {
            property alias border: border
            property alias overlay: overlay
            property alias label: label
            width: 300

            PlaylistItemBackground {
                id: row
                contentItem: MusicTitleText { text: "Road trip" }

                SelectedBorder {
                    id: border
                    anchors.fill: parent
                }

                SelectedLabelOverlay {
                    id: overlay
                    anchors.fill: parent
                }
            }

            SelectedLabel {
                id: label
            }
        }
    }

    TestCase {
        name: "Selection"
        when: windowShown

        function test_selectionOnlyChangesOpacity_data() {
            return [
                { tag: "selected", isSelected: true, opacity: 1 },
                { tag: "not selected", isSelected: false, opacity: 0 }
            ]
        }

        function test_selectionOnlyChangesOpacity(data) {
            const column = createTemporaryObject(rowComponent, root)
            column.border.isSelected = data.isSelected
            column.overlay.isSelected = data.isSelected

            for (const decoration of [column.border, column.overlay]) {
                compare(decoration.opacity, data.opacity)
                verify(decoration.visible)
                compare(decoration.width, 300)
            }
            // The label keeps its place in the corner either way.
            compare(column.overlay.label.y, 6)
            compare(column.overlay.label.x + column.overlay.label.width, 300 - 8)
        }

        function test_selectedLabelTakesLayoutSpace() {
            const column = createTemporaryObject(rowComponent, root)
            verify(column.label.height > 0)
            verify(column.label.width > column.label.implicitContentWidth)
            compare(column.label.y, column.overlay.height + column.spacing)
        }
    }
}
