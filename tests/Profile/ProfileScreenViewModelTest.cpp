/*
 * Checks how ProfileScreenViewModel is built from a UserProfile: the following count it shows, its
 * display name, and whether a playlists section exists along with that section's order.
 * profileOwning builds the profile. The stored playlist is seeded through the injected store
 * before construction, and the constructor alone applies it, with no separate restore call.
 * sameIdDoesNotNotify shows that userProfileChanged fires only when the profile id changes, while
 * other fields still update.
 */
#include "Profile/ProfileScreenViewModel.h"
#include "App/InjectedValues.h"
#include "IsolatedStorage.h"
#include "RecordIds.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A negative count leaves profile.playlists unset, so the list is unknown; 0 sets an empty list.
// Ids step up from "A" by character code, so five playlists give A to E.
UserProfile profileOwning(int playlists, std::optional<qint64> followings)
{
    UserProfile profile;
    profile.id = QStringLiteral("me");
    profile.followings = followings;
    if (playlists >= 0) {
        QList<SimplifiedPlaylist> owned;
        for (int i = 0; i < playlists; ++i) {
            SimplifiedPlaylist playlist;
            playlist.id = QString(QChar(u'A' + i));
            playlist.name = playlist.id;
            playlist.owner.id = profile.id;
            owned.append(playlist);
        }
        profile.playlists = owned;
    }
    return profile;
}

} // namespace

class ProfileScreenViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { IsolatedStorage::reset(); }

    void screenFromTheProfile_data();
    void screenFromTheProfile();
    void sameIdDoesNotNotify();

private:
    // Constructed per test object; init resets it before every row so no stored choice leaks
    // between rows.
    IsolatedStorage m_storage;
};

// An absent following count shows as 0. A stored fifth playlist leads the picker, and a stored
// second keeps the given order. With no playlists, or playlists unknown, there is no section at
// all.
void ProfileScreenViewModelTest::screenFromTheProfile_data()
{
    QTest::addColumn<int>("playlists");
    QTest::addColumn<std::optional<qint64>>("followings");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("followingShown");
    // Empty when the section is absent.
    QTest::addColumn<QStringList>("pickerOrder");

    const QStringList five{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs};
    QTest::newRow("following count absent")
        << 2 << std::optional<qint64>() << QString() << qint64(0) << QStringList{u"A"_qs, u"B"_qs};
    QTest::newRow("fifth stored comes first") << 5 << std::optional<qint64>(3) << u"E"_qs << qint64(3)
                                              << QStringList{u"E"_qs, u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs};
    QTest::newRow("second stored stays second") << 5 << std::optional<qint64>(3) << u"B"_qs << qint64(3) << five;
    QTest::newRow("no playlists, no section")
        << 0 << std::optional<qint64>(1) << QString() << qint64(1) << QStringList();
    QTest::newRow("playlists unknown, no section")
        << -1 << std::optional<qint64>(1) << u"B"_qs << qint64(1) << QStringList();
}

void ProfileScreenViewModelTest::screenFromTheProfile()
{
    QFETCH(int, playlists);
    QFETCH(std::optional<qint64>, followings);
    QFETCH(QString, stored);
    QFETCH(qint64, followingShown);
    QFETCH(QStringList, pickerOrder);
    auto store = InjectedValues::playlistSelectionStorageManager.currentValue();
    if (!stored.isEmpty()) {
        SimplifiedPlaylist chosen;
        chosen.id = stored;
        store->saveSelectedPlaylist(chosen);
    }

    // No display name is set, so displayName() giving "me" comes from the profile id.
    ProfileScreenViewModel model(profileOwning(playlists, followings));

    QCOMPARE(model.followings(), followingShown);
    QCOMPARE(model.displayName(), u"me"_qs);
    // A section exists exactly when an order is expected, which is why the rows with no section
    // expect an empty list.
    QCOMPARE(bool(model.playlists()), !pickerOrder.isEmpty());
    if (model.playlists()) {
        QCOMPARE(idsOf(model.playlists()->playlists()), pickerOrder);
        // The section selects the stored id, or nothing when none was stored.
        QCOMPARE(model.playlists()->selectedPlaylistId(), stored);
    }
    // Without a section the stored choice is left alone.
    QCOMPARE(store->selectedPlaylist().has_value(), !stored.isEmpty());
}

// A new display name with the same id changes what displayName returns but sends no
// userProfileChanged. Only a different id sends it, once.
void ProfileScreenViewModelTest::sameIdDoesNotNotify()
{
    ProfileScreenViewModel model(profileOwning(1, 1));
    QSignalSpy changed(&model, &ProfileScreenViewModel::userProfileChanged);
    UserProfile renamed = model.userProfile();
    renamed.displayName = u"Robin"_qs;
    model.setUserProfile(renamed);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(model.displayName(), u"Robin"_qs);
    renamed.id = u"someone else"_qs;
    model.setUserProfile(renamed);
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(ProfileScreenViewModelTest)
#include "ProfileScreenViewModelTest.moc"
