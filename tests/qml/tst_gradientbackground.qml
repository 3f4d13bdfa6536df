import QtQuick
import QtTest
import Tunvex

Rectangle {
    id: root
    width: 390
    height: 844
    color: "white"

    Component {
        id: backgroundComponent
        GradientBackground {
            width: 200
            height: 200
        }
    }

    TestCase {
        name: "GradientBackground"
        when: windowShown

        // Drawn over white, so a colour's opacity shows as lightness.
        function test_paintsTheGradient_data() {
            return [
                { tag: "default radial: black centre", gradient: GradientManager.defaultRadialGradient,
                  x: 100, y: 100, red: 0, green: 0, blue: 0 },
                { tag: "liked songs: solid green top left", gradient: GradientManager.likedSongsAlbumBackgroundGradient,
                  x: 1, y: 1, red: 0x34 / 255, green: 0xc7 / 255, blue: 0x59 / 255 },
                { tag: "liked songs: faded green bottom right", gradient: GradientManager.likedSongsAlbumBackgroundGradient,
                  x: 198, y: 198, red: 1 - 0.4 * (1 - 0x34 / 255), green: 1 - 0.4 * (1 - 0xc7 / 255), blue: 1 - 0.4 * (1 - 0x59 / 255) },
                { tag: "profile: see-through top", gradient: GradientManager.profileScreenBackgroundGradient,
                  x: 100, y: 0, red: 0.3, green: 0.3, blue: 0.3 },
                { tag: "profile: black from 30 % down", gradient: GradientManager.profileScreenBackgroundGradient,
                  x: 100, y: 120, red: 0, green: 0, blue: 0 }
            ]
        }

        function test_paintsTheGradient(data) {
            const background = createTemporaryObject(backgroundComponent, root, { gradient: data.gradient })
            const tolerance = 0.04
            tryVerify(() => {
                const pixel = grabImage(background).pixel(data.x, data.y)
                return Math.abs(pixel.r - data.red) < tolerance && Math.abs(pixel.g - data.green) < tolerance
                    && Math.abs(pixel.b - data.blue) < tolerance
            }, 1000, "colour at " + data.x + "," + data.y)
        }

        function test_switchesBetweenRadialAndLinear() {
            const background = createTemporaryObject(backgroundComponent, root,
                                                     { gradient: GradientManager.likedSongsAlbumBackgroundGradient })
            background.gradient = GradientManager.defaultRadialGradient
            tryVerify(() => grabImage(background).pixel(1, 1).g < 0.1, 1000)
        }
    }
}
