#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"

#include <QTest>

namespace {

// "-" stands for a track without an id.
QList<Track> tracks(const QStringList &ids)
{
    QList<Track> list;
    for (const QString &id : ids) {
        Track track;
        track.uri = QStringLiteral("spotify:track:") + id;
        if (id != u"-")
            track.id = id;
        list.append(track);
    }
    return list;
}

QStringList uris(const QList<Track> &list)
{
    QStringList result;
    for (const Track &track : list)
        result.append(track.uri);
    return result;
}

} // namespace

class StorageManagersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_settings = std::make_unique<IsolatedStorage>(); }
    void init() { IsolatedStorage::reset(); }

    void freshStoreReadsAsDefaults();
    void removeSeenTracks_data();
    void removeSeenTracks();
    void saveTrackIDAppendsEvenRepeats();
    void saveTrackIDOverWhatIsStored_data();
    void saveTrackIDOverWhatIsStored();
    void genreSelectionRoundTripsInPickOrder();
    void corruptGenreSelectionReadsAsEmpty();
    void playlistSelectionSavesAndRemoves();
    void pendingSavesQueueInOrder();
    void corruptPendingSavesReadAsNone_data();
    void corruptPendingSavesReadAsNone();

private:
    std::unique_ptr<IsolatedStorage> m_settings;
};

void StorageManagersTest::freshStoreReadsAsDefaults()
{
    QCOMPARE(OnboardingStorageManager().hasOpenedAppBefore(), false);
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), QList<Genre>{});
    QVERIFY(!PlaylistSelectionStorageManager().selectedPlaylist().has_value());
    const QList<Track> candidates = tracks({"a", "-", "b"});
    QCOMPARE(uris(TracksStorageManager().removeSeenTracks(candidates)), uris(candidates));
}

void StorageManagersTest::removeSeenTracks_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("repeated ids on both sides") << QStringList{"a", "a"} << QStringList{"a", "b", "a", "-"} << QStringList{"b", "-"};
    QTest::newRow("order of the batch is kept") << QStringList{"c"} << QStringList{"d", "c", "b", "a"} << QStringList{"d", "b", "a"};
    QTest::newRow("all seen") << QStringList{"b", "a"} << QStringList{"a", "b"} << QStringList{};
    QTest::newRow("nothing seen") << QStringList{"x"} << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("empty batch") << QStringList{"a"} << QStringList{} << QStringList{};
}

void StorageManagersTest::removeSeenTracks()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, candidates);
    QFETCH(QStringList, remaining);

    TracksStorageManager manager;
    for (const QString &id : std::as_const(stored))
        manager.saveTrackID(id);
    QCOMPARE(uris(manager.removeSeenTracks(tracks(candidates))), uris(tracks(remaining)));
}

void StorageManagersTest::saveTrackIDAppendsEvenRepeats()
{
    TracksStorageManager manager;
    manager.saveTrackID(QStringLiteral("a"));
    manager.saveTrackID(QStringLiteral("b"));
    manager.saveTrackID(QStringLiteral("a"));
    QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("trackIDs")).toByteArray(), QByteArray(R"(["a","b","a"])"));
}

void StorageManagersTest::saveTrackIDOverWhatIsStored_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QList<QString>>("expected");

    QTest::newRow("nothing") << QVariant() << QList<QString>{"b"};
    QTest::newRow("empty list") << QVariant(QByteArray("[]")) << QList<QString>{"b"};
    QTest::newRow("written by another hand") << QVariant(QByteArray(" [ \"a\" , \"\\u0063\" ]\n")) << QList<QString>{"a", "c", "b"};
    QTest::newRow("not JSON") << QVariant(QByteArray("[\"a\"")) << QList<QString>{"b"};
    QTest::newRow("list of numbers") << QVariant(QByteArray("[1,2]")) << QList<QString>{"b"};
    QTest::newRow("an object") << QVariant(QByteArray("{\"a\":1}")) << QList<QString>{"b"};
    QTest::newRow("a string, not bytes") << QVariant(QStringLiteral("[\"a\"]")) << QList<QString>{"b"};
}

// An unreadable list counts as empty, as a read would, and is replaced.
void StorageManagersTest::saveTrackIDOverWhatIsStored()
{
    QFETCH(QVariant, stored);
    QFETCH(QList<QString>, expected);
    IsolatedStorage::writeRaw(QStringLiteral("trackIDs"), stored);
    TracksStorageManager manager;
    manager.saveTrackID(QStringLiteral("b"));
    QCOMPARE(manager.getValue<QList<QString>>(UserDefaultsKey::trackIDs), expected);
}

void StorageManagersTest::genreSelectionRoundTripsInPickOrder()
{
    GenreSelectionStorageManager manager;
    const QList<Genre> picked{Genre::kPop, Genre::hipHop, Genre::rNB};
    manager.saveSelectedGenres(picked);
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), picked);
    QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("selectedGenres")).toByteArray(),
             QByteArray(R"(["kPop","hipHop","rNB"])"));
}

void StorageManagersTest::corruptGenreSelectionReadsAsEmpty()
{
    IsolatedStorage::writeRaw(QStringLiteral("selectedGenres"), QByteArray(R"(["kPop","hip-hop"])"));
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), QList<Genre>{});
}

void StorageManagersTest::playlistSelectionSavesAndRemoves()
{
    PlaylistSelectionStorageManager manager;
    manager.removeSelectedPlaylist();
    QVERIFY(!manager.selectedPlaylist().has_value());

    SimplifiedPlaylist playlist;
    playlist.id = QStringLiteral("p1");
    playlist.name = QStringLiteral("Road trip");
    playlist.openPlaylistURL.spotify = QStringLiteral("https://open.spotify.com/playlist/p1");
    playlist.tracksAmountWrapper.total = 27;
    playlist.owner.id = QStringLiteral("me");
    manager.saveSelectedPlaylist(playlist);

    const std::optional<SimplifiedPlaylist> read = PlaylistSelectionStorageManager().selectedPlaylist();
    QVERIFY(read.has_value());
    QCOMPARE(read->id, playlist.id);
    QCOMPARE(read->name, playlist.name);
    QCOMPARE(read->tracksAmountWrapper.total, 27);
    QVERIFY(!read->images.has_value());

    manager.removeSelectedPlaylist();
    QVERIFY(!manager.selectedPlaylist().has_value());
}

void StorageManagersTest::pendingSavesQueueInOrder()
{
    const PendingSave liked{QStringLiteral("a"), std::nullopt};
    const PendingSave toPlaylist{QStringLiteral("b"), QStringLiteral("p1")};
    PendingSavesStorageManager manager;
    manager.addPendingSave(liked);
    manager.addPendingSave(toPlaylist);
    manager.addPendingSave(liked);
    QCOMPARE(PendingSavesStorageManager().pendingSaves(), (QList<PendingSave>{liked, toPlaylist, liked}));

    // One taken save removes one entry, the oldest.
    QVERIFY(manager.removePendingSave(liked));
    QCOMPARE(manager.pendingSaves(), (QList<PendingSave>{toPlaylist, liked}));
    QVERIFY(!manager.removePendingSave(PendingSave{QStringLiteral("b"), std::nullopt}));
    QCOMPARE(manager.pendingSaves().size(), 2);

    manager.removePendingSave(toPlaylist);
    manager.removePendingSave(liked);
    QVERIFY(manager.pendingSaves().isEmpty());
    QVERIFY(!IsolatedStorage::readRaw(QStringLiteral("pendingSaves")).isValid());
}

void StorageManagersTest::corruptPendingSavesReadAsNone_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("not JSON") << QByteArray("[{");
    QTest::newRow("not a list") << QByteArray(R"({"trackID":"a"})");
    QTest::newRow("an entry without a track") << QByteArray(R"([{"trackID":"a"},{"playlistID":"p"}])");
}

// A corrupt queue must not stop the app, nor later likes from queueing.
void StorageManagersTest::corruptPendingSavesReadAsNone()
{
    QFETCH(QByteArray, stored);
    IsolatedStorage::writeRaw(QStringLiteral("pendingSaves"), stored);
    PendingSavesStorageManager manager;
    QVERIFY(manager.pendingSaves().isEmpty());
    manager.addPendingSave({QStringLiteral("c"), std::nullopt});
    QCOMPARE(manager.pendingSaves(), (QList<PendingSave>{PendingSave{QStringLiteral("c"), std::nullopt}}));
}

QTEST_GUILESS_MAIN(StorageManagersTest)
#include "StorageManagersTest.moc"
