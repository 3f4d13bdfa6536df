pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tunvex

// What a signed-in user sees: the header, the deck the main screen model
// deals, the screen's loading overlay, and the first-launch overlay on top.
// Left and Right swipe the card on top, Space plays or pauses it, Enter tries again.
Rectangle {
    id: mainScreen
    objectName: "mainScreen"

    property Navigator navigator
    property MainScreenViewModel mainScreenModel: MainScreenViewModel {}
    readonly property HeaderViewModel headerModel: HeaderViewModel {}
    readonly property SoundManager soundManager: SoundManager {}
    readonly property LoadingViewModel loadingViewModel: LoadingViewModel {}
    readonly property OnboardingViewModel onboarding: OnboardingViewModel {}
    // The deck over the dealt list, while there is one.
    property MusicCardStackView cardStack: null

    color: ColorPalette.black
    focus: true

    Component.onCompleted: {
        if (!AuthManager.isUserSignedIn())
            AuthManager.setUserSignedIn()
        showDeck()
        // The keyboard may still sit where the sign-in sheet left it.
        forceActiveFocus()
    }

    Connections {
        target: mainScreen.mainScreenModel
        function onStateChanged() { mainScreen.showDeck() }
        // A fresher list (from the profile screen) reaches the deck on the table too.
        function onUsersPlaylistsChanged() {
            if (!mainScreen.cardStack)
                return
            mainScreen.cardStack.usersPlaylists = mainScreen.mainScreenModel.usersPlaylists
            mainScreen.cardStack.hasFetchedUsersPlaylists = mainScreen.mainScreenModel.hasFetchedUsersPlaylists
        }
    }

    Connections {
        target: mainScreen.headerModel
        function onUsersPlaylistsFetched(owned) { mainScreen.mainScreenModel.setUsersPlaylists(owned) }
    }

    // Every dealt list gets a deck of its own; any other state takes it away.
    function showDeck() {
        if (cardStack) {
            cardStack.destroy()
            cardStack = null
        }
        const state = mainScreenModel.state
        if (state.kind !== MainScreenViewState.Loaded)
            return
        cardStack = cardStackComponent.createObject(deckArea, {
            tracks: state.tracks,
            usersPlaylists: mainScreenModel.usersPlaylists,
            hasFetchedUsersPlaylists: mainScreenModel.hasFetchedUsersPlaylists
        })
    }

    // The deck's keys; while the first-launch overlay shows, any of them dismisses it
    // as a tap would. A held key does not run through the deck.
    Keys.onPressed: event => {
        // Enter is the Try again of a deck that failed or found nothing new.
        const kind = mainScreenModel.state.kind
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                && (kind === MainScreenViewState.Error || kind === MainScreenViewState.NoNewTracks)) {
            event.accepted = true
            mainScreenModel.reload()
            return
        }
        if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (event.isAutoRepeat)
            return
        if (onboarding.shouldShowOnboardingOverlay) {
            onboarding.dismiss()
            return
        }
        const card = cardStack ? cardStack.currentCard : null
        if (!card) {
            // A song that failed to load is passed as a skip would pass it.
            if (cardStack && event.key === Qt.Key_Left)
                cardStack.model.skipFailedSong()
            return
        }
        if (event.key === Qt.Key_Space)
            card.viewModel.togglePlayback()
        else
            card.viewModel.swipe(event.key === Qt.Key_Left ? SwipeDirection.Left : SwipeDirection.Right)
    }

    Component {
        id: cardStackComponent

        MusicCardStackView {
            objectName: "cardStack"
            anchors.fill: parent
            mainScreenModel: mainScreen.mainScreenModel
            soundManager: mainScreen.soundManager
            onFeedback: type => mainScreen.headerModel.showFeedback(type)
            onFailedRepeatedly: mainScreen.mainScreenModel.failDeck()
            Component.onCompleted: mainScreen.onboarding.checkOnboarding()
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 8

        HeaderView {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 2
            // Above the deck, so a card dragged upwards passes under it.
            z: 1
            model: mainScreen.headerModel
            mainScreenModel: mainScreen.mainScreenModel
            navigator: mainScreen.navigator
            soundManager: mainScreen.soundManager
        }

        Item {
            id: deckArea
            objectName: "deckArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The loaders take files, not components of this file: Qt 6.4's Loader
            // cannot build a component bound to the file that declares it.
            Loader {
                id: deckLoading
                anchors.centerIn: parent
                active: mainScreen.mainScreenModel !== null && mainScreen.mainScreenModel.state.isLoading
                Component.onCompleted: setSource("../DesignSystem/AnimatedLoadingView.qml", { objectName: "deckLoading" })
            }

            // Each loading step leads to the next: while the spinner is up, run the one shown now.
            Timer {
                id: step
                interval: 0
                running: deckLoading.status === Loader.Ready
                onTriggered: mainScreen.mainScreenModel.handleState()
            }
            Connections {
                target: mainScreen.mainScreenModel
                enabled: deckLoading.status === Loader.Ready
                function onStateChanged() { step.restart() }
            }

            // Nothing new came from any source, or the deck failed: say so, and
            // ask nothing more until the user does.
            Loader {
                id: noNewTracks
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 360)
                active: mainScreen.mainScreenModel !== null
                        && mainScreen.mainScreenModel.state.kind === MainScreenViewState.NoNewTracks
                Component.onCompleted: setSource("DeckMessageView.qml", {
                    objectName: "noNewTracks",
                    text: qsTr("No new tracks for now. Try again, or pick other genres.")
                })
            }
            Loader {
                id: deckError
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 360)
                active: mainScreen.mainScreenModel !== null
                        && mainScreen.mainScreenModel.state.kind === MainScreenViewState.Error
                Component.onCompleted: setSource("DeckMessageView.qml", {
                    objectName: "deckError",
                    text: qsTr("Error has appeared!")
                })
            }
            Connections {
                target: noNewTracks.item
                function onTryAgain() { mainScreen.mainScreenModel.reload() }
            }
            Connections {
                target: deckError.item
                function onTryAgain() { mainScreen.mainScreenModel.reload() }
            }
        }
    }

    LoadingView {
        anchors.fill: parent
        loadingViewModel: mainScreen.loadingViewModel
    }

    OnboardingView {
        objectName: "onboardingView"
        anchors.fill: parent
        backdrop: content
        opacity: onboardingAppearance.value
        // Transparent, it lets every touch through to the header and the deck.
        visible: opacity > 0
        enabled: mainScreen.onboarding.shouldShowOnboardingOverlay
        onTap: mainScreen.onboarding.dismiss()

        SpringValue {
            id: onboardingAppearance
            target: mainScreen.onboarding.shouldShowOnboardingOverlay ? 1 : 0
        }
    }
}
