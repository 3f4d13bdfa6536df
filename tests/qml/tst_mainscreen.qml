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
        name: "MainScreen"
        when: windowShown

        function init() {
            DemoBackend.reset()
            PlatformRecorder.reset()
        }

        // A destroyed screen's downloads run on; they must not land in the next test's log.
        function cleanup() {
            wait(200)
        }

        // A main screen whose model starts in the given state.
        function screenOver(state) {
            const model = createTemporaryObject(modelComponent, root)
            model.state = state
            return createTemporaryObject(screenComponent, root, { mainScreenModel: model })
        }

        // The same in a state by name (see DemoBackend.mainScreenState).
        function screenIn(stateName, trackCount) {
            return screenOver(DemoBackend.mainScreenState(stateName, trackCount ?? 0))
        }

        function isShown(parent, name) {
            const item = findChild(parent, name)
            return item !== null && item.visible
        }

        // The screen's requests, less the header's profile and picture.
        function deckRequests(screen) {
            const picture = String(screen.headerModel.pictureURL)
            return DemoBackend.requestedPaths().filter(path => path !== "/v1/me" && !picture.endsWith(path))
        }

        function cardOf(screen) {
            const stack = findChild(screen, "cardStack")
            tryVerify(() => stack.currentCard !== null, 5000, "a card is dealt")
            return stack.currentCard
        }

        function dismissOnboarding(screen) {
            const overlay = findChild(screen, "onboardingView")
            tryCompare(overlay, "opacity", 1)
            mouseClick(overlay)
            tryCompare(overlay, "visible", false)
        }

        function test_deckAreaFollowsTheState_data() {
            return [
                { tag: "fetching playlists", state: "playlists", loading: true, asks: "/v1/me/playlists" },
                { tag: "loading top tracks", state: "tracks", loading: true, asks: "/v1/me/top/tracks" },
                { tag: "loading recommendations", state: "recommendations", loading: true, asks: "/v1/me/top/tracks" },
                { tag: "error", state: "error", loading: false, asks: "" }
            ]
        }

        function test_deckAreaFollowsTheState(data) {
            const screen = screenIn(data.state)

            compare(isShown(screen, "deckLoading"), data.loading)
            compare(findChild(screen, "cardStack"), null)
            if (data.loading) {
                // Shown, the loading view runs the state's step, and each step the next.
                tryVerify(() => deckRequests(screen).includes(data.asks))
                tryVerify(() => findChild(screen, "cardStack") !== null, 5000)
                verify(!isShown(screen, "deckLoading"))
            } else {
                wait(100)
                // Web API requests only: a download the last test's deck had started may still land.
                compare(deckRequests(screen).filter(path => path.startsWith("/v1/")), [])
            }
        }

        function test_shownScreenSetsTheSignedInFlag() {
            verify(!AuthManager.isUserSignedIn())
            screenIn("error")
            verify(AuthManager.isUserSignedIn())
        }

        function test_dealtListShowsItsFirstSongAsACard() {
            const state = DemoBackend.mainScreenState("loaded", 3)
            const screen = screenOver(state)
            const stack = findChild(screen, "cardStack")
            verify(stack)
            verify(isShown(stack, "songProgress"))

            const card = cardOf(screen)
            compare(card.song.id, DemoBackend.trackId(state, 0))
            compare(stack.model.currentTrackIndex, 0)
            tryCompare(card.parent, "opacity", 1)
            verify(!isShown(stack, "songProgress"))
        }

        function test_emptyListGoesStraightToTheEndOfListRequest() {
            const screen = screenIn("loaded", 0)
            const stack = findChild(screen, "cardStack")
            verify(isShown(stack, "songProgress"))

            // The load may be over before a poll could see its state: the requests tell.
            tryVerify(() => deckRequests(screen).includes("/v1/recommendations"))
            // Nothing was downloaded for the empty list before it asked for more.
            const requests = deckRequests(screen)
            compare(requests.slice(0, requests.indexOf("/v1/recommendations")).filter(path => !path.startsWith("/v1/")), [])
            // The recommendations deal a new list, with a new stack.
            tryVerify(() => findChild(screen, "cardStack") !== null && findChild(screen, "cardStack") !== stack, 5000)
        }

        function test_failedSongShowsTheErrorText() {
            const state = DemoBackend.mainScreenState("loaded", 3)
            DemoBackend.failCoverOf(state, 0)
            const screen = screenOver(state)
            const stack = findChild(screen, "cardStack")
            tryVerify(() => isShown(stack, "stackError"), 5000)
            compare(findChild(stack, "stackError").text, "Error has appeared!")
            compare(stack.currentCard, null)
        }

        function test_failedSongCanBeSkipped() {
            const state = DemoBackend.mainScreenState("loaded", 3)
            DemoBackend.failCoverOf(state, 0)
            const screen = screenOver(state)
            dismissOnboarding(screen)
            const stack = findChild(screen, "cardStack")
            tryVerify(() => isShown(stack, "skipFailedSongButton"), 5000)

            mouseClick(findChild(stack, "skipFailedSongButton"))
            compare(cardOf(screen).song.id, DemoBackend.trackId(state, 1))
            // Never seen, so never recorded.
            verify(!DemoBackend.swipedTrackIds().includes(DemoBackend.trackId(state, 0)))
        }

        function test_songsFailingInARowGiveTheDeckErrorWithTryAgain() {
            const state = DemoBackend.mainScreenState("loaded", 4)
            for (let index = 0; index < 3; ++index)
                DemoBackend.failCoverOf(state, index)
            const screen = screenOver(state)
            dismissOnboarding(screen)
            const stack = findChild(screen, "cardStack")
            for (let skipped = 0; skipped < 2; ++skipped) {
                tryVerify(() => isShown(stack, "skipFailedSongButton"), 5000)
                keyClick(Qt.Key_Left)
            }
            tryVerify(() => isShown(screen, "deckError"), 5000)
            compare(findChild(findChild(screen, "deckError"), "deckMessageText").text, "Error has appeared!")
            compare(findChild(screen, "cardStack"), null)

            mouseClick(findChild(screen, "tryAgainButton"))
            tryVerify(() => findChild(screen, "cardStack") !== null, 5000, "a new deck is dealt")
        }

        function test_enterTriesAgainFromTheDeckError() {
            const screen = screenIn("error")
            verify(isShown(screen, "deckError"))
            compare(findChild(screen, "tryAgainButton").Accessible.name, "Try again")

            keyClick(Qt.Key_Return)
            verify(!isShown(screen, "deckError"))
            tryVerify(() => findChild(screen, "cardStack") !== null, 5000, "a new deck is dealt")
        }

        function test_onboardingShowsOnceAcrossLaunches() {
            verify(!DemoBackend.hasOpenedAppBefore())
            const loading = screenIn("error")
            verify(!loading.onboarding.shouldShowOnboardingOverlay)
            verify(!DemoBackend.hasOpenedAppBefore())

            const first = screenIn("loaded", 2)
            verify(first.onboarding.shouldShowOnboardingOverlay)
            // Stored before the user has tapped it.
            verify(DemoBackend.hasOpenedAppBefore())
            tryCompare(findChild(first, "onboardingView"), "opacity", 1)

            dismissOnboarding(first)
            verify(!first.onboarding.shouldShowOnboardingOverlay)

            const second = screenIn("loaded", 2)
            verify(!second.onboarding.shouldShowOnboardingOverlay)
            verify(!isShown(second, "onboardingView"))
        }

        function test_dismissedOverlayLetsTheCardBeSwiped_data() {
            return [
                { tag: "saved", refused: false, feedback: FeedbackType.SavedToPlaylist },
                { tag: "refused, queued", refused: true, feedback: FeedbackType.NotSavedYet }
            ]
        }

        function test_dismissedOverlayLetsTheCardBeSwiped(data) {
            const screen = screenIn("loaded", 3)
            const card = cardOf(screen)
            const songId = card.song.id
            dismissOnboarding(screen)
            if (data.refused)
                DemoBackend.failNext("/v1/me/tracks", 1)

            const y = 200
            mousePress(card, 100, y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(card, 100 + 0.4 * card.width * step / 4, y, -1, Qt.LeftButton)
            mouseRelease(card, 100 + 0.4 * card.width, y)

            // The badge says what the service did, once it has answered.
            tryCompare(screen.headerModel, "feedbackType", data.feedback, 5000)
            compare(DemoBackend.swipedTrackIds(), [songId])
            compare(DemoBackend.savedTrackIds().includes(songId), !data.refused)
            tryVerify(() => cardOf(screen).song.id !== songId, 5000)
        }

        // The list's last card: its deck is replaced while the save is out.
        function test_likeOnTheLastCardStillShowsItsBadge() {
            const screen = screenIn("loaded", 1)
            const card = cardOf(screen)
            dismissOnboarding(screen)
            DemoBackend.setLatency(300)

            card.viewModel.swipe(SwipeDirection.Right)

            tryVerify(() => findChild(screen, "cardStack") === null || findChild(screen, "cardStack").currentCard !== card, 5000)
            tryCompare(screen.headerModel, "feedbackType", FeedbackType.SavedToPlaylist, 5000)
        }

        function test_noNewTracksOffersATryAgain() {
            const screen = screenIn("noNewTracks")
            verify(isShown(screen, "noNewTracks"))
            compare(findChild(findChild(screen, "noNewTracks"), "deckMessageText").text,
                    "No new tracks for now. Try again, or pick other genres.")
            verify(!isShown(screen, "deckLoading"))

            mouseClick(findChild(screen, "tryAgainButton"))
            verify(!isShown(screen, "noNewTracks"))
            tryVerify(() => findChild(screen, "cardStack") !== null, 5000, "a new deck is dealt")
        }

        function test_keysSwipeAndPlay_data() {
            return [
                { tag: "Right saves", key: Qt.Key_Right, status: SwipeStatus.Like, saves: 1, swiped: 1, playing: true },
                { tag: "Left skips", key: Qt.Key_Left, status: SwipeStatus.Dislike, saves: 0, swiped: 1, playing: true },
                { tag: "Space pauses", key: Qt.Key_Space, status: SwipeStatus.None, saves: 0, swiped: 0, playing: false }
            ]
        }

        function test_keysSwipeAndPlay(data) {
            const screen = screenIn("loaded", 3)
            const first = cardOf(screen)
            const firstId = first.song.id
            dismissOnboarding(screen)
            // The keys stay with the screen after a button was clicked and its card has gone.
            mouseClick(first.buttons.dislikeButton)
            tryVerify(() => cardOf(screen).song.id !== firstId, 5000)
            const card = cardOf(screen)
            const stack = findChild(screen, "cardStack")
            tryVerify(() => Array.from(stack.children).filter(item => item.objectName === "cardSlot").length === 1, 5000,
                      "the first card has faded out")
            const savedBefore = DemoBackend.savedTrackIds().length

            keyClick(data.key)

            compare(card.viewModel.swipeStatus, data.status)
            compare(card.viewModel.shouldPlayMusic, data.playing)
            tryVerify(() => DemoBackend.swipedTrackIds().length === 1 + data.swiped)
            // The swipe is recorded first; the save follows when the service has answered.
            tryVerify(() => DemoBackend.savedTrackIds().length - savedBefore === data.saves)
            wait(100)
            compare(DemoBackend.savedTrackIds().length - savedBefore, data.saves)
        }

        function test_keysReachTheDeckAfterTheGenrePicker_data() {
            return [
                { tag: "Escape", key: Qt.Key_Escape },
                { tag: "Ctrl+S", sequence: StandardKey.Save }
            ]
        }

        function test_keysReachTheDeckAfterTheGenrePicker(data) {
            const screen = screenIn("loaded", 3)
            cardOf(screen)
            dismissOnboarding(screen)
            const button = findChild(screen, "genresButton")
            const sheet = findChild(button, "genresSheet")
            mouseClick(button)
            tryCompare(sheet, "opened", true)
            if (data.sequence)
                keySequence(data.sequence)
            else
                keyClick(data.key)
            tryCompare(sheet, "visible", false)

            keyClick(Qt.Key_Right)
            tryVerify(() => DemoBackend.swipedTrackIds().length === 1, 5000)
        }

        function test_keyDismissesTheOverlayFirst() {
            const screen = screenIn("loaded", 3)
            const card = cardOf(screen)
            tryCompare(findChild(screen, "onboardingView"), "opacity", 1)

            keyClick(Qt.Key_Right)

            verify(!screen.onboarding.shouldShowOnboardingOverlay)
            compare(card.viewModel.swipeStatus, SwipeStatus.None)
        }

        // A log-out waiting for the user's device shows the loading overlay: no key swipes under it.
        function test_keysWaitUnderTheLoadingOverlay() {
            const screen = screenIn("loaded", 3)
            const card = cardOf(screen)
            dismissOnboarding(screen)
            screen.loadingViewModel.loadingState = LoadingViewModel.IsShowing

            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Left)
            compare(card.viewModel.swipeStatus, SwipeStatus.None)
            compare(DemoBackend.swipedTrackIds().length, 0)

            screen.loadingViewModel.loadingState = LoadingViewModel.IsHidden
            keyClick(Qt.Key_Right)
            compare(card.viewModel.swipeStatus, SwipeStatus.Like)
        }

        function test_overlayFrostsTheStillDeck() {
            const screen = screenIn("loaded", 3)
            const card = cardOf(screen)
            const overlay = findChild(screen, "onboardingView")
            tryCompare(overlay, "opacity", 1)
            const blur = findChild(overlay, "onboardingBlur")
            if (overlay.blurs) {
                verify(blur.active)
                compare(blur.item.source.sourceItem, overlay.backdrop)
            } else {
                // Without shader effects the veil alone must hide the card's text.
                verify(!blur.active)
                verify(findChild(overlay, "onboardingVeil").color.a >= 0.8)
            }
            verify(overlay.backdrop.contains(overlay.backdrop.mapFromItem(card, card.width / 2, card.height / 2)))

            // A drag over the card ends the overlay; the card never moves.
            const moved = []
            card.viewModel.translationChanged.connect(() => moved.push(card.viewModel.translationX))
            mouseDrag(overlay, overlay.width / 2, overlay.height / 2, overlay.width / 3, 0)
            compare(moved, [])
            compare(card.viewModel.swipeStatus, SwipeStatus.None)
            verify(!screen.onboarding.shouldShowOnboardingOverlay)
            tryCompare(blur, "active", false)
        }

        function test_deckCarriesAccessibleNames() {
            const screen = screenIn("loaded", 3)
            const card = cardOf(screen)
            verify(card.Accessible.name.startsWith(card.song.name))
            const buttons = [card.buttons.dislikeButton, card.buttons.playButton, card.buttons.likeButton]
            compare(buttons.map(button => button.Accessible.name), ["Skip", "Pause", "Save to Spotify"])
        }
    }
}
