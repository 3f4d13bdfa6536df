import QtQuick
import QtTest
import Tunvex
import TunvexTesting

Rectangle {
    id: root
    width: 390
    height: 844
    color: "black"

    Component {
        id: iconButtonComponent
        IconButton {}
    }

    Component {
        id: playButtonComponent
        PlayButton {}
    }

    Component {
        id: primaryButtonComponent
        PrimaryButton {
            property var impactsAtTap: null
            width: 300
            title: "Log out"
            onTap: impactsAtTap = PlatformRecorder.impacts
        }
    }

    Component {
        id: smallIconButtonComponent
        SmallIconButton {}
    }

    Component {
        id: systemImageComponent
        SystemImage {}
    }

    SignalSpy {
        id: tapSpy
        signalName: "tap"
    }

    TestCase {
        name: "DesignButtons"
        when: windowShown

        function init() {
            PlatformRecorder.reset()
            tapSpy.clear()
        }

        function watchTaps(button) {
            tapSpy.target = button
            return button
        }

        function test_iconButton_data() {
            return [
                { tag: "like", type: IconButton.Like, symbol: "heart.fill", height: 32, weight: Font.DemiBold },
                { tag: "dislike", type: IconButton.Dislike, symbol: "xmark", height: 26, weight: Font.Bold }
            ]
        }

        function test_iconButton(data) {
            const button = watchTaps(createTemporaryObject(iconButtonComponent, root, { type: data.type }))
            compare(button.width, 80)
            compare(button.height, 80)
            compare(button.background.radius, 40)
            compare(button.contentItem.name, data.symbol)
            verify(button.contentItem.glyph !== "")
            compare(button.contentItem.height, data.height)
            compare(button.contentItem.weight, data.weight)
            compare(button.contentItem.color, ColorPalette.white)

            mouseClick(button)
            compare(tapSpy.count, 1)
        }

        // Samples the ring just inside the button's edge at a clock angle (0 = twelve o'clock).
        function ringIsDrawnAt(image, degrees) {
            const radians = degrees * Math.PI / 180
            const pixel = image.pixel(40 + 39 * Math.sin(radians), 40 - 39 * Math.cos(radians))
            return pixel.g - pixel.r > 0.2
        }

        function test_playButtonRing_data() {
            return [
                // Drawn or not at 10°, 90°, 180°, 270° and 350°.
                { tag: "empty", progress: 0, drawn: [false, false, false, false, false] },
                { tag: "under a third", progress: 0.3, drawn: [true, true, false, false, false] },
                { tag: "full", progress: 1, drawn: [true, true, true, true, true] }
            ]
        }

        function test_playButtonRing(data) {
            const button = createTemporaryObject(playButtonComponent, root, { type: PlayButton.Pause })
            compare(button.contentItem.name, "pause.fill")
            button.progress = data.progress
            tryCompare(button.ring, "progress", data.progress)

            const angles = [10, 90, 180, 270, 350]
            // The ring's last frame may reach the window a frame after its value.
            tryVerify(() => {
                const image = grabImage(button)
                return angles.every((degrees, i) => ringIsDrawnAt(image, degrees) === data.drawn[i])
            }, 1000, "ring drawn at " + data.drawn)
        }

        function test_playButtonSymbolFollowsType() {
            const button = watchTaps(createTemporaryObject(playButtonComponent, root, { type: PlayButton.Play }))
            compare(button.contentItem.name, "play.fill")
            compare(button.contentItem.height, 26)
            compare(button.contentItem.weight, Font.Bold)
            button.type = PlayButton.Pause
            compare(button.contentItem.name, "pause.fill")
            mouseClick(button)
            compare(tapSpy.count, 1)
        }

        function test_primaryButtonFiresOneMediumImpactBeforeTap() {
            const button = createTemporaryObject(primaryButtonComponent, root)
            compare(button.height, 26 + 2 * 16)
            mouseClick(button)
            compare(button.impactsAtTap, [HapticImpact.Medium])
            compare(PlatformRecorder.impacts, [HapticImpact.Medium])
        }

        function test_smallIconButton_data() {
            return [
                { tag: "spotify", type: SmallIconButton.Spotify, taps: 1, shares: 0 },
                { tag: "share ignores onTap", type: SmallIconButton.Share, taps: 0, shares: 1 }
            ]
        }

        function test_smallIconButton(data) {
            const button = watchTaps(createTemporaryObject(smallIconButtonComponent, root, { type: data.type }))
            compare(button.width, 20)
            mouseClick(button)
            compare(tapSpy.count, data.taps)
            compare(PlatformRecorder.sharedURLs.length, data.shares)
        }

        function test_systemImageKnowsEveryDesignName_data() {
            return ["heart.fill", "xmark", "x.circle", "play.fill", "pause.fill", "checkmark.circle", "ellipsis.circle.fill",
                    "chevron.left", "chevron.right", "plus.circle", "person.crop.circle", "music.note"]
                .map(name => ({ tag: name, name: name }))
        }

        function test_systemImageKnowsEveryDesignName(data) {
            const image = createTemporaryObject(systemImageComponent, root, { name: data.name, height: 20 })
            verify(image.glyph !== "")
            compare(image.width, 20)
        }
    }
}
