import QtQuick
import QtTest
import Tunvex
import TunvexTesting

Item {
    id: root
    width: 390
    height: 844

    Component {
        id: buttonComponent

        Rectangle {
            property alias button: button
            property alias mainScreenModel: mainScreenModel
            property alias headerModel: headerModel
            anchors.fill: parent
            color: "black"

            MainScreenViewModel {
                id: mainScreenModel
                state: DemoBackend.mainScreenState("noNewTracks")
            }
            HeaderViewModel {
                id: headerModel
            }
            GenresButton {
                id: button
                x: 16
                y: 8
                mainScreenModel: mainScreenModel
                headerModel: headerModel
            }
        }
    }

    TestCase {
        name: "GenresPicker"
        when: windowShown

        function init() {
            DemoBackend.reset()
        }

        // The button's screen, with the picker open and its search focused.
        function openPicker() {
            const screen = createTemporaryObject(buttonComponent, root)
            mouseClick(screen.button)
            const sheet = findChild(screen.button, "genresSheet")
            tryCompare(sheet, "opened", true)
            const picker = findChild(sheet.contentItem, "genresListView")
            verify(picker)
            tryVerify(() => findChild(picker, "searchField").activeFocus, 1000, "typing goes to the search")
            return { screen: screen, sheet: sheet, picker: picker, list: findChild(picker, "genresList") }
        }

        // The instantiated rows in list order (the first screenful of a long list).
        function rows(list) {
            const found = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row)
                    found.push(row)
            }
            return found
        }

        function rowNamed(list, name, section) {
            return rows(list).find(row => row.name === name && (section === undefined || row.ListView.section === section))
        }

        function shownRows(list) {
            return rows(list).map(row => row.name)
        }

        // Section headers are not QObject children of the list: search the drawn items.
        function findDrawn(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    return child
                const found = findDrawn(child, name)
                if (found)
                    return found
            }
            return null
        }

        function type(text) {
            for (const character of text)
                keyClick(character)
        }

        function test_buttonShowsItsLabelAndChevron() {
            const screen = createTemporaryObject(buttonComponent, root)
            const label = screen.button.contentItem.children[0]
            compare(label.text, "Genres")
            verify(label.font.bold)
            compare(String(label.color), String(ColorPalette.white))
            const chevron = screen.button.contentItem.children[1]
            compare(chevron.name, "chevron.down")
            fuzzyCompare(chevron.color.a, 0.8, 0.01)
            verify(!screen.button.isGenresListViewPresented)
        }

        function test_savedSelectionOpensInPickOrder() {
            DemoBackend.saveSelectedGenres(["hipHop", "kPop"])
            const open = openPicker()
            const shown = shownRows(open.list)
            compare(shown.slice(0, 3), ["Default", "Hip Hop", "K Pop"])
            verify(!rowNamed(open.list, "Default").isSelected)
            verify(rowNamed(open.list, "Hip Hop").isSelected)
            compare(findDrawn(open.list, "selectionCount").text, "2/5")
        }

        function test_tapAndTypeThenSave() {
            const open = openPicker()
            type("Ja")
            tryCompare(open.picker.viewModel, "searchText", "Ja")
            // The view lays its rows out again on its next polish.
            tryVerify(() => shownRows(open.list).join() === "Default,Jazz", 1000, shownRows(open.list).join())
            mouseClick(rowNamed(open.list, "Jazz"))
            verify(rowNamed(open.list, "Jazz", "offered").isSelected)
            compare(findDrawn(open.list, "selectionCount").text, "1/5")

            // Enter in the search toggles its first match.
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            type("Soul")
            keyClick(Qt.Key_Return)
            compare(open.picker.viewModel.selectionCountText, "2/5")

            mouseClick(findChild(open.picker, "saveButton"))
            tryCompare(open.sheet, "visible", false)
            compare(DemoBackend.selectedGenres(), ["jazz", "soul"])
            compare(open.screen.headerModel.feedbackType, FeedbackType.GenresSelected)
            compare(open.screen.mainScreenModel.state.kind, MainScreenViewState.IsLoadingRecommendedTracksForType)
        }

        function test_keysMoveThroughTheRowsAndSave() {
            const open = openPicker()
            keyClick(Qt.Key_Down)
            verify(open.list.activeFocus)
            keyClick(Qt.Key_Down)
            // Default is first; the next row is the first genre on offer.
            keyClick(Qt.Key_Space)
            compare(open.picker.viewModel.selectionCountText, "1/5")
            verify(rowNamed(open.list, "Acoustic", "offered").isSelected)
            // Typing while the list has the keys goes on in the search.
            type("Blu")
            verify(findChild(open.picker, "searchField").activeFocus)
            compare(open.picker.viewModel.searchText, "Blu")

            keySequence(StandardKey.Save)
            tryCompare(open.sheet, "visible", false)
            compare(DemoBackend.selectedGenres(), ["acoustic"])
        }

        function test_dismissingSavesNothing_data() {
            return [
                { tag: "Cancel" },
                { tag: "Escape" },
                { tag: "drag down" }
            ]
        }

        function test_dismissingSavesNothing(data) {
            DemoBackend.saveSelectedGenres(["hipHop"])
            const open = openPicker()
            mouseClick(rowNamed(open.list, "Default"))
            verify(!open.picker.viewModel.hasSelection)

            if (data.tag === "Cancel") {
                mouseClick(findChild(open.picker, "cancelButton"))
            } else if (data.tag === "Escape") {
                keyClick(Qt.Key_Escape)
            } else {
                const bar = findChild(open.picker, "cancelButton").parent
                mouseDrag(bar, bar.width / 2, bar.height / 2, 0, root.height * 0.6)
            }
            tryCompare(open.sheet, "visible", false)
            compare(DemoBackend.selectedGenres(), ["hipHop"])
            compare(open.screen.headerModel.feedbackType, FeedbackType.None)
            compare(open.screen.mainScreenModel.state.kind, MainScreenViewState.NoNewTracks)

            // Open again: the saved selection, not the dismissed one.
            mouseClick(open.screen.button)
            tryCompare(open.sheet, "opened", true)
            const reopened = findChild(open.sheet.contentItem, "genresListView")
            compare(reopened.viewModel.selectionCountText, "1/5")
            verify(reopened !== open.picker)
        }

        function test_rowsAnnounceTheirGenreAndState() {
            DemoBackend.saveSelectedGenres(["jazz"])
            const open = openPicker()
            const jazz = rowNamed(open.list, "Jazz", "selected")
            compare(jazz.Accessible.role, Accessible.CheckBox)
            compare(jazz.Accessible.name, "Jazz")
            verify(jazz.Accessible.checked)
            verify(!rowNamed(open.list, "Default").Accessible.checked)
        }
    }
}
