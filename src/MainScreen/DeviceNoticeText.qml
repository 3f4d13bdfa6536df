import QtQuick
import Tunvex

// The short line under the buttons when a track meant for the user's Spotify
// device can't be heard; the card stays swipeable all the same.
Text {
    id: line
    objectName: "deviceNotice"

    property int notice: DeviceNotice.None

    visible: notice !== DeviceNotice.None
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    color: ColorPalette.white
    opacity: 0.8
    font.pixelSize: 13
    text: {
        switch (line.notice) {
        case DeviceNotice.NoActiveDevice:
            return qsTr("Open Spotify on a device to hear tracks")
        case DeviceNotice.PremiumRequired:
            return qsTr("Playback needs Spotify Premium")
        case DeviceNotice.Unavailable:
            return qsTr("Spotify didn't start the track. Tap play to try again")
        default:
            return ""
        }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
