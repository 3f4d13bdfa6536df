import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunvex

// The signed-in user's profile: picture and name, follow counts, where likes
// go, the settings links and log-out. It loads nothing itself.
FocusScope {
    id: screen
    objectName: "profileScreen"

    required property ProfileScreenViewModel viewModel
    property Navigator navigator
    property SoundManager soundManager
    property LoadingViewModel loadingViewModel

    signal dismiss()

    Rectangle {
        anchors.fill: parent
        color: ColorPalette.white
    }

    GradientBackground {
        anchors.fill: parent
        gradient: GradientManager.profileScreenBackgroundGradient
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 52

            Text {
                anchors.centerIn: parent
                text: qsTr("Profile")
                color: ColorPalette.white
                font.pixelSize: 17
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            CancelToolBarButton {
                objectName: "dismissProfileButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onCancelAction: screen.dismiss()
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                width: parent.width
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 16

                    ProfileImageButton {
                        imageSize: ProfileImageSize.Big
                        pictureURL: screen.viewModel.pictureURL
                    }
                    Text {
                        objectName: "displayName"
                        Layout.fillWidth: true
                        text: screen.viewModel.displayName
                        color: ColorPalette.white
                        font.pixelSize: 24
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                }

                Row {
                    Layout.leftMargin: 16
                    spacing: 16

                    FollowView {
                        objectName: "followers"
                        visible: screen.viewModel.hasFollowers
                        type: FollowType.Followers
                        amount: screen.viewModel.followers
                    }
                    FollowView {
                        objectName: "following"
                        type: FollowType.Following
                        amount: screen.viewModel.followings
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    active: screen.viewModel.playlists !== null
                    Component.onCompleted: setSource("../Playlists/PlaylistsView.qml",
                                                     { viewModel: Qt.binding(() => screen.viewModel.playlists) })
                }

                ProfileForm {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    viewModel: screen.viewModel
                }

                LogoutButton {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    onLogOut: {
                        screen.dismiss()
                        screen.viewModel.logOut(screen.soundManager, screen.navigator, screen.loadingViewModel)
                    }
                }
            }
        }
    }
}
