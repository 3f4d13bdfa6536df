import QtQuick
import Tunvex

// "Followers 12" or "Following 3" in a small gray capsule.
CapsuleBackground {
    id: follow

    required property int type
    required property int amount
    readonly property string label: type === FollowType.Followers ? qsTr("Followers") : qsTr("Following")

    foregroundColor: ColorPalette.white
    backgroundColor: ColorPalette.withOpacity(ColorPalette.gray, 0.25)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + amount

    contentItem: Row {
        spacing: 8

        Text {
            text: follow.label
            color: ColorPalette.white
            font.pixelSize: 12
            font.bold: true
        }
        Text {
            text: follow.amount
            color: ColorPalette.withOpacity(ColorPalette.white, 0.7)
            font.pixelSize: 12
            font.bold: true
        }
    }
}
