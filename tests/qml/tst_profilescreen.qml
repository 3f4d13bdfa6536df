import QtQuick
import QtTest
import Tunvex
import TunvexTesting

Item {
    id: root
    width: 390
    height: 844

    Component {
        id: modelComponent
        MainScreenViewModel {}
    }

    Component {
        id: screenComponent
        MainScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "ProfileScreen"
        when: windowShown

        function init() {
            DemoBackend.reset()
        }

        // A main screen with its profile screen open (the deck in its error state stays quiet).
        function openProfile() {
            const model = createTemporaryObject(modelComponent, root)
            model.state = DemoBackend.mainScreenState("error")
            const main = createTemporaryObject(screenComponent, root, { mainScreenModel: model })
            tryVerify(() => main.headerModel.profileKind === HeaderViewModel.Loaded, 5000)
            main.headerModel.openProfile()
            const sheet = findChild(findChild(main, "header"), "profileSheet")
            tryCompare(sheet, "opened", true, 5000)
            const screen = findChild(sheet.contentItem, "profileScreen")
            verify(screen)
            return { main: main, sheet: sheet, screen: screen }
        }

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

        function playlistRows(item) {
            const rows = []
            const visit = node => {
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i]
                    if (child.objectName === "playlistRow")
                        rows.push(child)
                    visit(child)
                }
            }
            visit(item)
            return rows
        }

        function test_showsTheProfileAndItsPlaylists() {
            const open = openProfile()
            compare(findDrawn(open.screen, "displayName").text, "Robin Demo")
            const picture = findDrawn(open.screen, "profileImageButton")
            compare(picture.width, 180)
            verify(!picture.enabled)
            const rows = playlistRows(findDrawn(open.screen, "playlistsView"))
            compare(rows.length, 3)
            verify(findDrawn(open.screen, "likedSongsRow").isSelected)
            verify(findDrawn(open.screen, "allPlaylistsButton").visible)
            compare(findDrawn(open.screen, "followers").label, "Followers")
            verify(findDrawn(open.screen, "followers").visible)
            compare(findDrawn(open.screen, "following").label, "Following")
            compare(findDrawn(open.screen, "following").amount, open.main.headerModel.profileScreenModel.followings)
        }

        function test_linksOpenOrSayTheyCouldNot_data() {
            return [
                { tag: "review, opened", button: "reviewButton", opens: true },
                { tag: "account help, nothing to open it", button: "deleteAccountButton", opens: false }
            ]
        }

        function test_linksOpenOrSayTheyCouldNot(data) {
            PlatformRecorder.reset()
            PlatformRecorder.opensLinks = data.opens
            const open = openProfile()
            // Below the fold of the sheet: pressed as a screen reader would.
            findDrawn(open.screen, data.button).clicked()
            compare(PlatformRecorder.openedURLs.length, 1)
            compare(findDrawn(open.screen, "linkFailure").visible, !data.opens)
        }

        // Development-mode apps no longer get the followers: no "Followers 0".
        function test_unknownFollowersAreNotShown() {
            DemoBackend.answerAsDevelopmentMode()
            const open = openProfile()
            compare(findDrawn(open.screen, "displayName").text, "Robin Demo")
            verify(!findDrawn(open.screen, "followers").visible)
            verify(findDrawn(open.screen, "following").visible)
        }

        function test_aRowTapStoresThePlaylist() {
            const open = openProfile()
            const second = playlistRows(findDrawn(open.screen, "playlistsView"))[1]
            mouseClick(second)
            compare(DemoBackend.selectedPlaylistId(), second.playlistId)
            verify(second.isSelected)
            verify(!findDrawn(open.screen, "likedSongsRow").isSelected)
            mouseClick(findDrawn(open.screen, "likedSongsRow"))
            compare(DemoBackend.selectedPlaylistId(), "")
        }

        function test_fullListSearchesAndChooses() {
            const open = openProfile()
            mouseClick(findDrawn(open.screen, "allPlaylistsButton"))
            const full = findDrawn(open.screen, "playlistsView")
            const sheet = findChild(full, "allPlaylistsSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "allPlaylistsScreen")
            tryVerify(() => findChild(list, "playlistSearchField").activeFocus)
            for (const character of "Mix")
                keyClick(character)
            const matches = playlistRows(list)
            verify(matches.length > 0)
            verify(matches.every(row => row.name.includes("Mix")))
            const chosen = matches[0]
            const chosenId = chosen.playlistId
            mouseClick(chosen)
            tryCompare(sheet, "visible", false)
            compare(DemoBackend.selectedPlaylistId(), chosenId)
            // The section now shows the choice, whatever its place was.
            tryVerify(() => playlistRows(full).some(row => row.playlistId === chosenId && row.isSelected))
        }

        function test_logoutAlertCanBeCancelled_data() {
            return [{ tag: "Cancel" }, { tag: "Escape" }]
        }

        function test_logoutAlertCanBeCancelled(data) {
            const open = openProfile()
            // Below the fold of the scrolling content: pressed as a screen reader would.
            findDrawn(open.screen, "logoutButton").clicked()
            const alert = findChild(findDrawn(open.screen, "logoutButton"), "logoutAlert")
            tryCompare(alert, "opened", true)
            if (data.tag === "Cancel")
                mouseClick(findChild(alert, "cancelLogoutButton"))
            else
                keyClick(Qt.Key_Escape)
            tryCompare(alert, "visible", false)
            verify(AuthManager.isUserSignedIn())
            verify(open.sheet.visible)
        }

        function test_logoutSignsOutAndKeepsTheChoices() {
            DemoBackend.saveSelectedGenres(["jazz"])
            const open = openProfile()
            // Below the fold of the scrolling content: pressed as a screen reader would.
            findDrawn(open.screen, "logoutButton").clicked()
            const alert = findChild(findDrawn(open.screen, "logoutButton"), "logoutAlert")
            tryCompare(alert, "opened", true)
            mouseClick(findChild(alert, "confirmLogoutButton"))
            tryCompare(open.sheet, "visible", false)
            verify(!AuthManager.isUserSignedIn())
            compare(DemoBackend.selectedGenres(), ["jazz"])
        }

        function test_escapeClosesTheProfile() {
            const open = openProfile()
            keyClick(Qt.Key_Escape)
            tryCompare(open.sheet, "visible", false)
            compare(open.main.headerModel.profileScreenModel, null)
        }
    }
}
