import QtQuick
import Qt5Compat.GraphicalEffects
import Tunvex

// The user's round picture. A spinner stands in until it has loaded, and when
// it fails; without a picture, the person symbol. While the profile's details
// load, a dark veil with a spinner covers it and it takes no taps.
PhoneButton {
    id: button
    objectName: "profileImageButton"

    property url pictureURL
    property int imageSize: ProfileImageSize.Small
    property bool isLoading: false
    readonly property real side: imageSize === ProfileImageSize.Big ? 180 : 50
    readonly property bool canMask: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: side
    implicitHeight: side
    enabled: imageSize !== ProfileImageSize.Big && !isLoading
    Accessible.name: qsTr("Profile")

    // Declared apart from contentItem, whose content Qt Quick Controls would
    // otherwise defer: the mask names the picture.
    contentItem: content

    Item {
        id: content

        Image {
            id: picture
            objectName: "profilePicture"
            anchors.fill: parent
            // Drawn through the round mask below, except where the scene graph
            // has no shader effects (the software renderer): there it stays square.
            visible: !button.canMask && status === Image.Ready
            source: button.pictureURL
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
        }

        Rectangle {
            id: roundMask
            anchors.fill: parent
            radius: width / 2
            visible: false
        }

        OpacityMask {
            objectName: "roundPicture"
            anchors.fill: parent
            visible: button.canMask && picture.status === Image.Ready
            source: picture
            maskSource: roundMask
        }

        WhiteProgressView {
            objectName: "profilePictureSpinner"
            anchors.fill: parent
            visible: String(button.pictureURL) !== "" && picture.status !== Image.Ready
        }

        SystemImage {
            objectName: "profilePersonIcon"
            anchors.centerIn: parent
            height: button.side
            name: "person.crop.circle"
            color: ColorPalette.withOpacity(ColorPalette.white, 0.8)
            visible: String(button.pictureURL) === ""
        }

        Rectangle {
            objectName: "profileLoadingCircle"
            anchors.fill: parent
            radius: width / 2
            color: ColorPalette.withOpacity(ColorPalette.black, 0.6)
            visible: button.isLoading

            WhiteProgressView {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
            }
        }
    }
}
