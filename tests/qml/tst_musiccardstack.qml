import QtQuick
import QtTest
import Tunvex
import TunvexTesting

Item {
    id: root
    width: 390
    height: 760

    Component {
        id: mainModelComponent
        MainScreenViewModel {}
    }

    Component {
        id: soundComponent
        SoundManager {}
    }

    Component {
        id: stackModelComponent
        MusicCardStackViewModel {}
    }

    Component {
        id: stackComponent
        MusicCardStackView {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "MusicCardStack"
        when: windowShown

        property var state
        property var stack
        property var prepared

        function init() {
            DemoBackend.reset()
            PlatformRecorder.reset()
        }

        // A stack over the first `trackCount` top tracks, its first card shown
        // and the second song prepared behind it.
        function dealt(trackCount, failingCovers) {
            state = DemoBackend.mainScreenState("loaded", trackCount)
            for (const index of failingCovers ?? [])
                DemoBackend.failCoverOf(state, index)
            stack = createTemporaryObject(stackComponent, root, {
                model: createTemporaryObject(stackModelComponent, root, { tracks: state.tracks }),
                mainScreenModel: createTemporaryObject(mainModelComponent, root),
                soundManager: createTemporaryObject(soundComponent, root)
            })
            prepared = createTemporaryObject(spyComponent, root, { target: stack.model, signalName: "nextSongPrepared" })
            tryVerify(() => stack.currentCard !== null, 5000, "the first card is dealt")
            prepared.wait(5000)
        }

        function mediaRequestsSince(count) {
            return DemoBackend.requestedPaths().slice(count).filter(path => !path.startsWith("/v1/"))
        }

        function test_swipeShowsThePreparedCardAtOnce_data() {
            return [
                { tag: "skip", direction: SwipeDirection.Left },
                { tag: "save", direction: SwipeDirection.Right },
                { tag: "save refused", direction: SwipeDirection.Right, refused: true }
            ]
        }

        // The next card and its sound come without the spinner and without a
        // request, whatever the save's answer.
        function test_swipeShowsThePreparedCardAtOnce(data) {
            dealt(3)
            const first = stack.currentCard
            const kinds = []
            stack.model.stateChanged.connect(() => kinds.push(stack.model.state.kind))
            const requestsBefore = DemoBackend.requestedPaths().length
            if (data.refused)
                DemoBackend.failNext("/v1/me/tracks", 1)
            // Slow from now on: only the save and the song after next may wait for it.
            DemoBackend.setLatency(300)

            first.viewModel.swipe(data.direction)

            tryVerify(() => stack.currentCard !== first, 1000, "the next card is up")
            compare(stack.currentCard.song.id, DemoBackend.trackId(state, 1))
            compare(kinds, [MusicCardStackViewState.Loaded])
            verify(!findChild(stack, "songProgress"))
            verify(stack.soundManager.isPlaying)
            compare(DemoBackend.swipedTrackIds(), [DemoBackend.trackId(state, 0)])

            // The song after next is prepared in turn; the shown one was never asked for again.
            tryCompare(prepared, "count", 2, 5000)
            const media = mediaRequestsSince(requestsBefore)
            compare(media.length, 2)
            verify(media.includes("/previews/" + DemoBackend.trackId(state, 2) + ".wav"))
        }

        // A next song whose cover failed while it was prepared is the error
        // the moment it is current, and Skip passes it to the song after.
        function test_nextSongThatFailedAheadIsSkippable() {
            dealt(3, [1])
            stack.currentCard.viewModel.swipe(SwipeDirection.Left)

            tryVerify(() => stack.currentCard === null, 1000)
            verify(findChild(stack, "stackError").visible)
            verify(!findChild(stack, "songProgress"))
            tryCompare(prepared, "count", 2, 5000)

            mouseClick(findChild(stack, "skipFailedSongButton"))
            verify(stack.currentCard !== null)
            compare(stack.currentCard.song.id, DemoBackend.trackId(state, 2))
            compare(DemoBackend.swipedTrackIds(), [DemoBackend.trackId(state, 0)])
        }
    }
}
