import QtQuick
import QtTest
import Tunvex
import TunvexTesting

Item {
    id: root
    width: 400
    height: 800

    Component {
        id: cardComponent
        MusicCardView {
            width: 400
            height: 800
            song: PlatformRecorder.makeSong("4uLU6hMCjMI75M1A2tKUQC", "Song title", "Album", ["First", "Second"])
        }
    }

    Component {
        id: truncatingComponent
        TruncatingText {
            font.pixelSize: 16
            font.bold: true
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "MusicCardView"
        when: windowShown

        property var card
        property var swiped

        function init() {
            PlatformRecorder.reset()
            card = createTemporaryObject(cardComponent, root)
            swiped = createTemporaryObject(spyComponent, root, { target: card, signalName: "swiped" })
        }

        // Drags over the cover by a fraction of the card's width, in steps, and
        // lets go there, or where the release fraction says without a move there.
        function dragBy(fraction, releaseFraction) {
            const startX = fraction > 0 ? 100 : 300, y = 200
            const dx = fraction * card.width
            mousePress(card, startX, y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(card, startX + dx * step / 4, y, -1, Qt.LeftButton)
            mouseRelease(card, startX + (releaseFraction ?? fraction) * card.width, y)
        }

        function test_release_data() {
            return [
                { tag: "25 % right", fraction: 0.25, status: SwipeStatus.None, reported: [], x: 0, opacity: 1 },
                { tag: "exactly 30 %", fraction: 0.3, status: SwipeStatus.Like, reported: [SwipeStatus.Like], x: 0, opacity: 1 },
                { tag: "40 % right", fraction: 0.4, status: SwipeStatus.Like, reported: [SwipeStatus.Like], x: 200, opacity: 0 },
                { tag: "40 % left", fraction: -0.4, status: SwipeStatus.Dislike, reported: [SwipeStatus.Dislike], x: -200, opacity: 0 },
                { tag: "moved to 25 %, released at 40 %", fraction: 0.25, release: 0.4, status: SwipeStatus.Like, reported: [SwipeStatus.Like], x: 200, opacity: 0 },
                { tag: "moved to 40 %, released at 25 %", fraction: 0.4, release: 0.25, status: SwipeStatus.None, reported: [], x: 0, opacity: 1 }
            ]
        }

        function test_release(data) {
            dragBy(data.fraction, data.release)

            compare(card.viewModel.swipeStatus, data.status)
            tryCompare(card.card, "x", data.x)
            tryCompare(card.card, "opacity", data.opacity)
            tryCompare(card.logo.overlay.likeMark, "opacity", 0)
            tryCompare(swiped, "count", data.reported.length)
            wait(0)
            compare(swiped.count, data.reported.length)
            if (data.reported.length > 0)
                compare(swiped.signalArguments[0][0], data.reported[0])
        }

        function test_dragShowsTheMarkAndTilts() {
            mousePress(card, 140, 200)
            mouseMove(card, 160, 200, -1, Qt.LeftButton)
            mouseMove(card, 220, 200, -1, Qt.LeftButton)

            fuzzyCompare(card.logo.overlay.likeMark.opacity, 0.6, 1e-9)
            fuzzyCompare(card.logo.overlay.shade.opacity, 0.5, 1e-9)
            fuzzyCompare(card.card.rotation, 3, 1e-9)
            compare(PlatformRecorder.impacts, [HapticImpact.Rigid])
            mouseRelease(card, 220, 200)
        }

        function test_backgroundIsCachedWhileTheCardMoves_data() {
            return [
                { tag: "at rest", fraction: 0, releases: false, cached: false },
                { tag: "dragged", fraction: 0.2, releases: false, cached: true },
                { tag: "let go at 20 %, back at the centre", fraction: 0.2, releases: true, cached: false },
                { tag: "thrown", fraction: 0.4, releases: true, cached: true }
            ]
        }

        function test_backgroundIsCachedWhileTheCardMoves(data) {
            const background = findChild(card.card, "cardBackground")
            if (data.fraction !== 0) {
                mousePress(card, 100, 200)
                for (let step = 1; step <= 4; ++step)
                    mouseMove(card, 100 + data.fraction * card.width * step / 4, 200, -1, Qt.LeftButton)
                if (data.releases)
                    mouseRelease(card, 100 + data.fraction * card.width, 200)
            }
            compare(background.layer.enabled, data.cached)
            if (!data.releases && data.fraction !== 0)
                mouseRelease(card, 100 + data.fraction * card.width, 200)
        }

        function test_likeButtonShowsTheFullMarkAndSaves() {
            mouseClick(card.buttons.likeButton)

            tryCompare(card.logo.overlay.likeMark, "opacity", 1)
            tryCompare(swiped, "count", 1)
            compare(swiped.signalArguments[0][0], SwipeStatus.Like)
            tryCompare(card.card, "opacity", 0)
        }

        function test_tapTogglesPlayback() {
            mouseClick(card, 140, 200)
            compare(card.viewModel.shouldPlayMusic, false)
            compare(card.buttons.playButton.type, PlayButton.Play)
            mouseClick(card.buttons.playButton)
            compare(card.viewModel.shouldPlayMusic, true)
            compare(card.buttons.playButton.type, PlayButton.Pause)
            compare(PlatformRecorder.impacts, [HapticImpact.Solid, HapticImpact.Solid])
        }

        function test_titleFadesOnlyWhenTooWide_data() {
            return [
                { tag: "fits", text: "Short", availableWidth: 300, masked: false },
                { tag: "too wide", text: "A title far too long for the little room it is given", availableWidth: 100, masked: true }
            ]
        }

        function test_titleFadesOnlyWhenTooWide(data) {
            const title = createTemporaryObject(truncatingComponent, root,
                                                { text: data.text, availableWidth: data.availableWidth })
            compare(title.isMasked, data.masked)
            compare(title.width, Math.min(title.measuredWidth, data.availableWidth))
        }

        function test_shareAndLinksReportToTheBadge_data() {
            return [
                { tag: "share copies the link", button: "shareButton", opens: true, feedback: [FeedbackType.LinkCopied] },
                { tag: "Free on Spotify opens the download page", button: "spotifyButton", opens: true, feedback: [] },
                { tag: "a link nothing opens", button: "spotifyButton", opens: false, feedback: [FeedbackType.LinkNotOpened] }
            ]
        }

        function test_shareAndLinksReportToTheBadge(data) {
            PlatformRecorder.opensLinks = data.opens
            const feedback = createTemporaryObject(spyComponent, root, { target: card, signalName: "feedback" })
            mouseClick(findChild(card, data.button))
            compare(feedback.signalArguments.map(args => args[0]), data.feedback)
            if (data.button === "spotifyButton")
                compare(PlatformRecorder.openedURLs, ["https://www.spotify.com/download/"])
        }

        function test_albumLineJoinsArtists() {
            compare(card.logo.titleSection.albumLine, "Album • First, Second")
        }

        function test_longAlbumLineWrapsWithinTheCard() {
            const other = createTemporaryObject(cardComponent, root, {
                song: PlatformRecorder.makeSong("4uLU6hMCjMI75M1A2tKUQC", "Song title",
                                                "The Complete Anniversary Collection, Remastered and Expanded Edition",
                                                ["The First Orchestra of the North", "Second Name", "A Third Artist"])
            })
            const section = other.logo.titleSection
            const line = findChild(section, "albumLine")
            verify(line.lineCount > 1)
            const right = line.mapToItem(other, line.width, 0).x
            verify(right <= other.width, "the album line ends at " + right + " in a card " + other.width + " wide")
            verify(line.contentWidth <= line.width)
        }
    }
}
