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
    readonly property MusicCardStackView cardStack: deck.item as MusicCardStackView

    color: ColorPalette.black
    focus: true

    Component.onCompleted: {
        if (!AuthManager.isUserSignedIn())
            AuthManager.setUserSignedIn()
        // The keyboard may still sit where the sign-in sheet left it.
        forceActiveFocus()
    }

    Connections {
        target: mainScreen.headerModel
        function onUsersPlaylistsFetched(owned) { mainScreen.mainScreenModel.setUsersPlaylists(owned) }
    }

    Keys.onPressed: event => {
        // Under the loading overlay (a log-out waiting for the device) keys are taken and do nothing, as touches are.
        if (mainScreen.loadingViewModel.loadingState === LoadingViewModel.IsShowing) {
            event.accepted = true
            return
        }
        const card = mainScreen.cardStack?.currentCard?.viewModel ?? null
        event.accepted = mainScreen.mainScreenModel.handleKey(event.key, event.isAutoRepeat, mainScreen.onboarding, card)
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
            loadingViewModel: mainScreen.loadingViewModel
        }

        Item {
            id: deckArea
            objectName: "deckArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The loaders take files, not components of this file: Qt 6.4's Loader
            // cannot build a component bound to the file that declares it.
            // Every dealt list gets a deck of its own.
            Loader {
                id: deck
                anchors.fill: parent

                function load() {
                    source = ""
                    const stack = mainScreen.mainScreenModel?.cardStack ?? null
                    if (stack)
                        setSource("MusicCardStackView.qml", {
                            objectName: "cardStack",
                            model: stack,
                            mainScreenModel: mainScreen.mainScreenModel,
                            soundManager: mainScreen.soundManager
                        })
                }

                Component.onCompleted: load()
                onLoaded: mainScreen.onboarding.checkOnboarding()
                Connections {
                    target: mainScreen.mainScreenModel
                    function onCardStackChanged() { deck.load() }
                }
                Connections {
                    target: deck.item
                    // A like was saved or queued, a link copied or not opened.
                    function onFeedback(type) { mainScreen.headerModel.showFeedback(type) }
                }
            }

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
