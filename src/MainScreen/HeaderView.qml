import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// The bar atop the main screen: Genres, the feedback badge, and the user's picture.
Item {
    id: header

    required property HeaderViewModel model

    // The picture's place: a spinner while the profile loads, the picture once
    // loaded (tapping it loads the details, with a loading circle), else a person icon.
    component ProfileSlot: Item {
        id: profileSlot

        required property int profileKind
        required property url pictureURL
        required property bool isLoadingDetails

        signal tapped()

        implicitWidth: 40
        implicitHeight: 40

        WhiteProgressView {
            objectName: "profileSpinner"
            anchors.centerIn: parent
            width: 30
            height: 30
            visible: profileSlot.profileKind === HeaderViewModel.IsLoading
        }

        PhoneButton {
            objectName: "profileImageButton"
            anchors.centerIn: parent
            width: 30
            height: 30
            visible: profileSlot.profileKind === HeaderViewModel.Loaded
            enabled: !profileSlot.isLoadingDetails
            Accessible.name: qsTr("Profile")
            onClicked: profileSlot.tapped()

            contentItem: Item {
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: ColorPalette.gray
                }
                Image {
                    objectName: "profilePicture"
                    anchors.fill: parent
                    source: profileSlot.pictureURL
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectCrop
                }
                WhiteProgressView {
                    objectName: "profileLoadingCircle"
                    anchors.fill: parent
                    visible: profileSlot.isLoadingDetails
                }
            }
        }

        SystemImage {
            objectName: "personIcon"
            anchors.centerIn: parent
            height: 30
            name: "person.crop.circle"
            color: ColorPalette.withOpacity(ColorPalette.white, 0.8)
            visible: profileSlot.profileKind === HeaderViewModel.Error
        }
    }

    implicitHeight: 40

    Component.onCompleted: model.startLoadingProfile()
    Component.onDestruction: {
        if (model)
            model.cancelLoadingProfile()
    }

    RowLayout {
        anchors.fill: parent

        // Stands in until the genre picker exists.
        Button {
            objectName: "genresButton"
            text: qsTr("Genres")
            focusPolicy: Qt.NoFocus
        }

        FeedbackView {
            objectName: "feedbackView"
            Layout.leftMargin: 16
            feedbackType: header.model.feedbackType
        }

        Item {
            Layout.fillWidth: true
        }

        ProfileSlot {
            profileKind: header.model.profileKind
            pictureURL: header.model.pictureURL
            isLoadingDetails: header.model.isProfileLoading
            onTapped: header.model.openProfile()
        }
    }
}
