import QtQuick
import QtQuick.Layouts
import Tunvex

// What the Liked Songs row and a playlist row share: a tappable row with a
// 50-point artwork, a bold title and a count line, marked when selected.
PhoneButton {
    id: row

    property string title
    property string subtitle
    property bool isSelected: false
    // The 50 by 50 artwork; it fills its place.
    property alias artwork: artworkPlace.data
    // Anything after the texts (the play button).
    property alias accessory: accessoryPlace.data

    signal tap()

    Layout.fillWidth: true
    implicitHeight: 90
    onClicked: tap()
    Accessible.role: Accessible.RadioButton
    Accessible.name: title + ", " + subtitle
    Accessible.checkable: true
    Accessible.checked: isSelected

    // Declared apart from contentItem, whose content Qt Quick Controls would
    // otherwise defer: the places above are named from outside.
    contentItem: content

    PlaylistItemBackground {
        id: content

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8

            Item {
                id: artworkPlace
                Layout.preferredWidth: 50
                Layout.preferredHeight: 50
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: row.title
                    color: ColorPalette.white
                    font.pixelSize: 15
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: row.subtitle
                    color: ColorPalette.withOpacity(ColorPalette.white, 0.7)
                    font.pixelSize: 14
                }
            }

            Item {
                id: accessoryPlace
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }

        SelectedBorder {
            anchors.fill: parent
            isSelected: row.isSelected
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }

        SelectedLabelOverlay {
            anchors.fill: parent
            isSelected: row.isSelected
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
    }
}
