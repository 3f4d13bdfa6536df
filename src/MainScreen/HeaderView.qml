import QtQuick
import QtQuick.Layouts
import Tunvex

// The bar atop the main screen: Genres, the feedback badge, and the user's picture.
Item {
    id: header

    required property HeaderViewModel model
    // The genre picker's save reloads its deck.
    property MainScreenViewModel mainScreenModel
    // The profile screen's log-out stops the preview, waits under the loading
    // overlay for the user's device to pause, and shows the login screen.
    property Navigator navigator
    property SoundManager soundManager
    property LoadingViewModel loadingViewModel

    // The picture's place: a spinner while the profile loads, the round picture
    // once loaded (tapping it loads the details), else a person icon.
    component ProfileSlot: Item {
        id: profileSlot

        required property int profileKind
        required property url pictureURL
        required property bool isLoadingDetails

        signal tapped()

        implicitWidth: 50
        implicitHeight: 50

        WhiteProgressView {
            objectName: "profileSpinner"
            anchors.centerIn: parent
            width: 30
            height: 30
            visible: profileSlot.profileKind === HeaderViewModel.IsLoading
        }

        ProfileImageButton {
            anchors.centerIn: parent
            imageSize: ProfileImageSize.Small
            visible: profileSlot.profileKind === HeaderViewModel.Loaded
            pictureURL: profileSlot.pictureURL
            isLoading: profileSlot.isLoadingDetails
            onClicked: profileSlot.tapped()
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

    // Tall enough for the 50-point round picture, so it is never cut at the top.
    implicitHeight: 50

    Component.onCompleted: model.startLoadingProfile()
    Component.onDestruction: {
        if (model)
            model.cancelLoadingProfile()
    }

    // The profile screen, once the tap on the picture has loaded its details.
    BottomSheet {
        id: profileSheet
        objectName: "profileSheet"

        readonly property ProfileScreenViewModel screenModel: header.model ? header.model.profileScreenModel : null

        onScreenModelChanged: {
            if (screenModel)
                open()
        }
        onClosed: header.model.dismissProfile()

        // By its URL: the profile screen's types load when it first shows.
        contentItem: Loader {
            active: profileSheet.visible && profileSheet.screenModel !== null
            focus: true
            Component.onCompleted: setSource("../Profile/ProfileScreen.qml", {
                viewModel: Qt.binding(() => profileSheet.screenModel),
                navigator: Qt.binding(() => header.navigator),
                soundManager: Qt.binding(() => header.soundManager),
                loadingViewModel: Qt.binding(() => header.loadingViewModel),
                focus: true
            })
        }

        Connections {
            target: (profileSheet.contentItem as Loader).item
            function onDismiss() { profileSheet.close() }
        }
    }

    RowLayout {
        anchors.fill: parent

        GenresButton {
            mainScreenModel: header.mainScreenModel
            headerModel: header.model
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
