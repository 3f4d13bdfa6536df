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
        id: spotifyButtonComponent
        SpotifyButton {
            spotifyURL: "spotify:track:4uLU6hMCjMI75M1A2tKUQC"
            getSpotifyURL: "https://www.spotify.com/download/"
        }
    }

    Component {
        id: failureSpyComponent
        SignalSpy { signalName: "openFailed" }
    }

    TestCase {
        name: "SpotifyButton"
        when: windowShown

        function init() {
            PlatformRecorder.reset()
        }

        function test_titleAndTarget_data() {
            return [
                { tag: "installed", schemes: ["spotify"], title: "Play on Spotify",
                  opened: "spotify:track:4uLU6hMCjMI75M1A2tKUQC" },
                { tag: "not installed", schemes: [], title: "Free on Spotify",
                  opened: "https://www.spotify.com/download/" }
            ]
        }

        function test_titleAndTarget(data) {
            PlatformRecorder.openableSchemes = data.schemes
            const button = createTemporaryObject(spotifyButtonComponent, root)
            compare(button.text, data.title)
            compare(PlatformRecorder.checkedURLs, ["spotify:"])

            mouseClick(button)
            compare(PlatformRecorder.openedURLs, [data.opened])
        }

        function test_checksAgainOnTapAndWhenShown() {
            const button = createTemporaryObject(spotifyButtonComponent, root)
            compare(button.text, "Free on Spotify")

            // Spotify installed while the button was on screen.
            PlatformRecorder.openableSchemes = ["spotify"]
            mouseClick(button)
            compare(PlatformRecorder.openedURLs, ["spotify:track:4uLU6hMCjMI75M1A2tKUQC"])
            compare(button.text, "Play on Spotify")

            PlatformRecorder.openableSchemes = []
            button.visible = false
            button.visible = true
            compare(button.text, "Free on Spotify")
        }

        function test_linkNothingOpensIsReported() {
            PlatformRecorder.opensLinks = false
            const button = createTemporaryObject(spotifyButtonComponent, root)
            const failed = createTemporaryObject(failureSpyComponent, root, { target: button })
            mouseClick(button)
            compare(failed.count, 1)

            PlatformRecorder.opensLinks = true
            mouseClick(button)
            compare(failed.count, 1)
        }

        function test_pressedLooksDimmed() {
            const button = createTemporaryObject(spotifyButtonComponent, root)
            mousePress(button)
            compare(button.opacity, 0.7)
            mouseRelease(button)
            compare(button.opacity, 1)
        }
    }
}
