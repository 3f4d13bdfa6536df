import QtQuick
import QtTest
import Tunvex

Rectangle {
    id: root
    width: 390
    height: 100
    color: "black"

    // The header itself would load the profile through the app's services.
    Component {
        id: slotComponent
        HeaderView.ProfileSlot {
            profileKind: HeaderViewModel.IsLoading
            pictureURL: ""
            isLoadingDetails: false
        }
    }

    Component {
        id: feedbackComponent
        FeedbackView {}
    }

    SignalSpy {
        id: tapSpy
        signalName: "tapped"
    }

    TestCase {
        name: "HeaderView"
        when: windowShown

        readonly property url picture: "qrc:/qt/qml/Tunvex/DesignSystem/Images/spotify-icon.svg"
        readonly property var pictureSlots: ["profileSpinner", "profileImageButton", "personIcon"]

        function shownSlots(profileSlot) {
            return pictureSlots.filter(name => findChild(profileSlot, name).visible)
        }

        function test_pictureSlotFollowsTheProfileState_data() {
            return [
                { tag: "loading", kind: HeaderViewModel.IsLoading, shown: "profileSpinner" },
                { tag: "loaded", kind: HeaderViewModel.Loaded, shown: "profileImageButton" },
                { tag: "error", kind: HeaderViewModel.Error, shown: "personIcon" }
            ]
        }

        function test_pictureSlotFollowsTheProfileState(data) {
            const profileSlot = createTemporaryObject(slotComponent, root, { profileKind: data.kind, pictureURL: picture })
            compare(shownSlots(profileSlot), [data.shown])
        }

        function test_spinnerRunsWhileLoading() {
            const profileSlot = createTemporaryObject(slotComponent, root)
            verify(findChild(profileSlot, "profileSpinner").running)
        }

        function test_loadedProfileShowsItsPictureAndTakesTaps() {
            const profileSlot = createTemporaryObject(slotComponent, root,
                                                      { profileKind: HeaderViewModel.Loaded, pictureURL: picture })
            const image = findChild(profileSlot, "profilePicture")
            tryCompare(image, "status", Image.Ready)
            compare(image.source, picture)
            // At the small size once loaded; round where shader effects exist (not on the software renderer).
            const canMask = findChild(profileSlot, "profileImageButton").canMask
            compare(findChild(profileSlot, "roundPicture").visible, canMask)
            compare(image.visible, !canMask)
            verify(!findChild(profileSlot, "profilePictureSpinner").visible)
            const button = findChild(profileSlot, "profileImageButton")
            compare(button.width, 50)
            compare(button.height, 50)
            verify(!findChild(profileSlot, "profileLoadingCircle").visible)
            tapSpy.target = profileSlot
            mouseClick(findChild(profileSlot, "profileImageButton"))
            compare(tapSpy.count, 1)
        }

        function test_loadingDetailsShowsTheCircleAndTakesNoTaps() {
            const profileSlot = createTemporaryObject(slotComponent, root, {
                profileKind: HeaderViewModel.Loaded, pictureURL: picture, isLoadingDetails: true
            })
            verify(findChild(profileSlot, "profileLoadingCircle").visible)
            tapSpy.target = profileSlot
            mouseClick(findChild(profileSlot, "profileImageButton"))
            compare(tapSpy.count, 0)
        }

        function test_personIconIsDimmedWhite() {
            const profileSlot = createTemporaryObject(slotComponent, root, { profileKind: HeaderViewModel.Error })
            const icon = findChild(profileSlot, "personIcon")
            compare(icon.name, "person.crop.circle")
            compare(icon.height, 30)
            fuzzyCompare(icon.color.a, 0.8, 0.01)
        }

        function init() {
            tapSpy.clear()
        }

        function test_badgeAtRestKeepsItsPlaceInvisible() {
            const badge = createTemporaryObject(feedbackComponent, root)
            compare(badge.opacity, 0)
            compare(badge.contentItem.width, 20)
            compare(badge.contentItem.height, 20)
        }

        function test_badgeShowsTheFeedback_data() {
            return [
                { tag: "saved", type: FeedbackType.SavedToPlaylist, text: "Saved to playlist", icon: "plus.circle",
                  color: ColorPalette.green },
                { tag: "genres", type: FeedbackType.GenresSelected, text: "Selected Genres", icon: "checkmark.circle",
                  color: "#007aff" },
                { tag: "not saved yet", type: FeedbackType.NotSavedYet, text: "Not saved yet", icon: "clock.circle",
                  color: ColorPalette.orange },
                { tag: "link copied", type: FeedbackType.LinkCopied, text: "Link copied", icon: "checkmark.circle",
                  color: "#007aff" },
                { tag: "link not opened", type: FeedbackType.LinkNotOpened, text: "Couldn't open the link",
                  icon: "exclamationmark.circle", color: ColorPalette.red }
            ]
        }

        function test_badgeShowsTheFeedback(data) {
            const badge = createTemporaryObject(feedbackComponent, root)
            badge.feedbackType = data.type
            tryCompare(badge.contentItem, "width", 160)
            compare(badge.opacity, 1)
            compare(badge.contentItem.height, 20)
            compare(findChild(badge, "feedbackTitle").text, data.text)
            verify(findChild(badge, "feedbackTitle").font.bold)
            compare(findChild(badge, "feedbackIcon").name, data.icon)
            compare(String(badge.foregroundColor), String(data.color))

            badge.feedbackType = FeedbackType.None
            tryCompare(badge.contentItem, "width", 20)
            compare(badge.opacity, 0)
        }
    }
}
