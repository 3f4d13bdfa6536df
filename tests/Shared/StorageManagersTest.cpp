/*
 * Exercises the storage managers over an isolated settings folder: the onboarding flag, genre
 * choice, playlist choice, queued pending saves and swiped track ids. Swiped ids are appended to a
 * file, one JSON string per line. A legacy "trackIDs" settings key holding a JSON list is read and
 * moved into that file. Tests write raw settings values and file bytes, build a manager, and check
 * what it reads, what it leaves in settings, and what a later manager reads. main doubles as a
 * child process entry: given the swipe argument it only swipes, so acknowledgedSwipesSurviveAKill
 * can kill it mid-write.
 */
#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsWriteFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// "-" stands for a track without an id.
QList<Track> tracks(const QStringList &ids)
{
    // Every track gets a uri, so uris() can compare lists even when a "-" track has no id.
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

// Tracks are compared by uri, which stays distinct even for the id-less case.
QStringList uris(const QList<Track> &list)
{
    QStringList result;
    for (const Track &track : list)
        result.append(track.uri);
    return result;
}

// Creates the file's folder first. A failed QVERIFY or QCOMPARE here returns from this helper
// only: the test is marked failed but the caller goes on.
void writeTrackIDsFile(const QByteArray &bytes)
{
    QFile file(TracksStorageManager::fileName());
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing or unopenable file reads as empty bytes.
QByteArray trackIDsFile()
{
    QFile file(TracksStorageManager::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The argument that makes this executable the swiping child of acknowledgedSwipesSurviveAKill.
constexpr QLatin1StringView swipeUntilKilledArgument("--swipe-until-killed");

// The child writes swipe0, swipe1, … in order, so the parent can rebuild the whole expected
// sequence from a count alone.
QString childSwipe(int index)
{
    return QStringLiteral("swipe%1").arg(index);
}

// Swipes in the parent's storage until killed, telling each id once its save returned.
int swipeUntilKilled(const QString &folder)
{
    // Points the child at the parent's storage folder, so a TracksStorageManager in the parent
    // later reads what the child wrote.
    IsolatedStorage::useFolder(folder);
    TracksStorageManager manager;
    // Loops without end; the only ways out are the parent's kill or a failed write to stdout.
    for (int i = 0;; ++i) {
        manager.saveTrackID(childSwipe(i));
        // Fails once the parent stopped listening.
        if (std::printf("%s\n", qPrintable(childSwipe(i))) < 0 || std::fflush(stdout) != 0)
            return 1;
    }
}

} // namespace

// m_settings is made once in initTestCase, so every test, and the child process, uses the same
// folder; init empties it before each test.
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
    void storedTrackIDsRead_data();
    void storedTrackIDsRead();
    void unreadableFileKeepsTheOldList();
    void swipeAfterAnUnfinishedLineStartsANewOne();
    void refusedSwipeIsSavedWithTheNext();
    void acknowledgedSwipesSurviveAKill_data();
    void acknowledgedSwipesSurviveAKill();
    void genreSelectionRoundTripsInPickOrder();
    void corruptGenreSelectionReadsAsEmpty();
    void playlistSelectionSavesAndRemoves();
    void pendingSavesQueueInOrder();
    void corruptPendingSavesReadAsNone_data();
    void corruptPendingSavesReadAsNone();
    void storedValuesKeepTheirNames_data();
    void storedValuesKeepTheirNames();

private:
    std::unique_ptr<IsolatedStorage> m_settings;
};

// With nothing stored, each manager gives its empty default, and removeSeenTracks keeps every
// candidate, the id-less one included.
void StorageManagersTest::freshStoreReadsAsDefaults()
{
    QCOMPARE(OnboardingStorageManager().hasOpenedAppBefore(), false);
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), QList<Genre>{});
    QVERIFY(!PlaylistSelectionStorageManager().selectedPlaylist().has_value());
    const QList<Track> candidates = tracks({"a", "-", "b"});
    QCOMPARE(uris(TracksStorageManager().removeSeenTracks(candidates)), uris(candidates));
}

// Removal is by id against everything stored. Every candidate copy of a seen id goes, the batch
// keeps its order, and the id-less track stays: stored a, a with a, b, a, - leaves b, -.
void StorageManagersTest::removeSeenTracks_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QStringList>("remaining");

    QTest::newRow("repeated ids on both sides")
        << QStringList{"a", "a"} << QStringList{"a", "b", "a", "-"} << QStringList{"b", "-"};
    QTest::newRow("order of the batch is kept")
        << QStringList{"c"} << QStringList{"d", "c", "b", "a"} << QStringList{"d", "b", "a"};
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

// One line per swipe, out of the settings.
void StorageManagersTest::saveTrackIDAppendsEvenRepeats()
{
    TracksStorageManager manager;
    manager.saveTrackID(QStringLiteral("a"));
    manager.saveTrackID(QStringLiteral("b"));
    manager.saveTrackID(QStringLiteral("a"));
    // A repeat is written again rather than skipped, each as a quoted JSON string ending in its
    // own newline.
    QCOMPARE(trackIDsFile(), QByteArray("\"a\"\n\"b\"\n\"a\"\n"));
    // Nothing is written under the settings key.
    QVERIFY(!IsolatedStorage::readRaw(QStringLiteral("trackIDs")).isValid());
    QCOMPARE(TracksStorageManager().trackIDs(), (QList<QString>{"a", "b", "a"}));
}

void StorageManagersTest::storedTrackIDsRead_data()
{
    // What earlier versions kept under the settings key; invalid for nothing.
    QTest::addColumn<QVariant>("legacy");
    // The file's bytes; null for no file.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QString>>("expected");
    // Only a value earlier versions could have written is taken out of the settings.
    QTest::addColumn<bool>("legacyKept");
    // What is logged on reading, as a pattern; empty for nothing.
    QTest::addColumn<QString>("warning");

    const QByteArray none;
    // A null QByteArray means no file is written, so this row reads an absent key and an absent
    // file as an empty list.
    QTest::newRow("nothing") << QVariant() << none << QList<QString>{} << false << QString();
    QTest::newRow("file") << QVariant() << QByteArray("\"a\"\n\"b\"\n\"a\"\n") << QList<QString>{"a", "b", "a"} << false
                          << QString();
    QTest::newRow("ids that need escapes")
        << QVariant()
        << QByteArray(R"("a\"b\n")"
                      "\n"
                      R"("\u00e9")"
                      "\n\"\"\n")
        << QList<QString>{"a\"b\n", QStringLiteral("\u00e9"), ""} << false << QString();
    // A final line cut off, or complete but missing its newline, is dropped with a warning. Only
    // lines ended by a newline count.
    QTest::newRow("torn last line") << QVariant() << QByteArray("\"a\"\n\"b") << QList<QString>{"a"} << false
                                    << QStringLiteral("Skipped 1 unreadable lines");
    QTest::newRow("last line without its break") << QVariant() << QByteArray("\"a\"\n\"b\"") << QList<QString>{"a"}
                                                 << false << QStringLiteral("Skipped 1 unreadable lines");
    // The explicit size keeps the embedded zero bytes, where the const char* constructor would
    // stop at the first one. The four lines between "a" and "b" each fail to read as a single JSON
    // string and are skipped.
    constexpr char corrupt[] = "\"a\"\n\0\0\0\n\n\"\xff\"\n[\"c\"]\n\"b\"\n";
    QTest::newRow("corrupt lines") << QVariant() << QByteArray(corrupt, sizeof corrupt - 1) << QList<QString>{"a", "b"}
                                   << false << QStringLiteral("Skipped 4 unreadable lines");
    // A byte value holding a JSON array of strings is read, even with other spacing and escapes,
    // and the key is then removed.
    QTest::newRow("old list") << QVariant(QByteArray(R"(["a","b","a"])")) << none << QList<QString>{"a", "b", "a"}
                              << false << QString();
    QTest::newRow("old empty list") << QVariant(QByteArray("[]")) << none << QList<QString>{} << false << QString();
    QTest::newRow("old list written by another hand")
        << QVariant(QByteArray(" [ \"a\" , \"\\u0063\" ]\n")) << none << QList<QString>{"a", "c"} << false << QString();
    // Bytes that are not an array of strings are dropped with a warning, and the key is still
    // removed.
    QTest::newRow("old list, not JSON") << QVariant(QByteArray("[\"a\"")) << none << QList<QString>{} << false
                                        << QStringLiteral("Dropped");
    QTest::newRow("old list of numbers") << QVariant(QByteArray("[1,2]")) << none << QList<QString>{} << false
                                         << QStringLiteral("Dropped");
    QTest::newRow("old object") << QVariant(QByteArray("{\"a\":1}")) << none << QList<QString>{} << false
                                << QStringLiteral("Dropped");
    // Stored as a QString rather than bytes, the value is neither read nor removed.
    QTest::newRow("a string, not bytes") << QVariant(QStringLiteral("[\"a\"]")) << none << QList<QString>{} << true
                                         << QString();
    // When the file already starts with the old list, the list is not added again: a, b plus a
    // file of a, b, c reads a, b, c. Otherwise the old ids come first: a plus c reads a, c.
    QTest::newRow("old list already in the file (cut short before the key went)")
        << QVariant(QByteArray(R"(["a","b"])")) << QByteArray("\"a\"\n\"b\"\n\"c\"\n") << QList<QString>{"a", "b", "c"}
        << false << QString();
    QTest::newRow("old list not in the file yet")
        << QVariant(QByteArray(R"(["a"])")) << QByteArray("\"c\"\n") << QList<QString>{"a", "c"} << false << QString();
    // A torn last line is still skipped when an old list is present as well.
    QTest::newRow("old list and a torn file")
        << QVariant(QByteArray(R"(["a"])")) << QByteArray("\"a\"\n\"b") << QList<QString>{"a"} << false
        << QStringLiteral("Skipped 1 unreadable lines");
}

// The list reads alike from the file and from the settings key of earlier
// versions, keeping what reads. A later start reads it once more, moved once,
// with no line left that does not read, and the next swipe on a line of its own.
void StorageManagersTest::storedTrackIDsRead()
{
    QFETCH(QVariant, legacy);
    QFETCH(QByteArray, file);
    QFETCH(QList<QString>, expected);
    QFETCH(bool, legacyKept);
    QFETCH(QString, warning);
    // Rows with no legacy value pass an invalid QVariant here.
    IsolatedStorage::writeRaw(QStringLiteral("trackIDs"), legacy);
    if (!file.isNull())
        writeTrackIDsFile(file);

    // An ignored message is also required: the test fails if the expected warning is not logged.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    {
        // The enclosing scope destroys this manager before the second is built, as a fresh app
        // start would.
        TracksStorageManager manager;
        QCOMPARE(manager.trackIDs(), expected);
        QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("trackIDs")).isValid(), legacyKept);
        // A swipe after reading must start on a new line, even after a torn tail.
        manager.saveTrackID(QStringLiteral("z"));
    }

    // From here any warning fails the test, since the second start must find nothing left to skip
    // or drop.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const TracksStorageManager later;
    QCOMPARE(later.trackIDs(), expected + QList<QString>{"z"});
    // Only "new" survives: every id read, and z, now counts as seen.
    QCOMPARE(later.removeSeenTracks(tracks(expected + QList<QString>{"z", "new"})).size(), 1);
}

// The file's place taken: the list stays in the settings, read from there,
// until a start finds the file readable.
void StorageManagersTest::unreadableFileKeepsTheOldList()
{
    // A directory made at the file's path keeps the file from being opened.
    IsolatedStorage::writeRaw(QStringLiteral("trackIDs"), QByteArray(R"(["a"])"));
    QVERIFY(QDir().mkpath(TracksStorageManager::fileName()));

    // While the file is blocked, the list is read from settings and the key is kept, so nothing is
    // lost.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not read the swiped tracks")));
    const TracksStorageManager blocked;
    QCOMPARE(blocked.trackIDs(), QList<QString>{"a"});
    QVERIFY(blocked.removeSeenTracks(tracks({"a"})).isEmpty());
    QVERIFY(IsolatedStorage::readRaw(QStringLiteral("trackIDs")).isValid());

    QVERIFY(QDir(TracksStorageManager::fileName()).removeRecursively());
    // Once the folder is gone, the next start moves the list and removes the key. The start after
    // that reads the same list from the file alone.
    QCOMPARE(TracksStorageManager().trackIDs(), QList<QString>{"a"});
    QVERIFY(!IsolatedStorage::readRaw(QStringLiteral("trackIDs")).isValid());
    QCOMPARE(TracksStorageManager().trackIDs(), QList<QString>{"a"});
}

// A line left unfinished after the file was read, by another writer, does not
// swallow the next swipe.
void StorageManagersTest::swipeAfterAnUnfinishedLineStartsANewOne()
{
    TracksStorageManager manager;
    manager.saveTrackID(QStringLiteral("a"));
    QFile file(TracksStorageManager::fileName());
    QVERIFY(file.open(QIODevice::Append));
    // A torn line written straight to the file, after the manager has already read it.
    file.write("\"x");
    file.close();
    // b must begin after a line break, so that only the torn "x line is skipped.
    manager.saveTrackID(QStringLiteral("b"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Skipped 1 unreadable lines")));
    QCOMPARE(TracksStorageManager().trackIDs(), (QList<QString>{"a", "b"}));
}

// A swipe the disk refused is reported, known for the session, and written
// with the next swipe the disk takes.
void StorageManagersTest::refusedSwipeIsSavedWithTheNext()
{
    TracksStorageManager manager;
    manager.saveTrackID(QStringLiteral("a"));
    QSignalSpy failures(&UserDefaultsWriteFailures::shared(), &UserDefaultsWriteFailures::writeFailed);
    // From here the file cannot be opened, which the warning below reports.
    IsolatedStorage::makeSettingsUnwritable();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not open .* to save a swipe")));
    manager.saveTrackID(QStringLiteral("b"));
    // One writeFailed per refused write.
    QCOMPARE(failures.size(), 1);
    // The refused id is held in memory, so it counts as seen for the rest of the session.
    QCOMPARE(manager.trackIDs(), (QList<QString>{"a", "b"}));
    QVERIFY(manager.removeSeenTracks(tracks({"b"})).isEmpty());

    IsolatedStorage::makeSettingsWritable();
    // This write also carries the held b ahead of c and raises no new failure. A fresh manager
    // then reads a, b, c.
    manager.saveTrackID(QStringLiteral("c"));
    QCOMPARE(failures.size(), 1);
    QCOMPARE(TracksStorageManager().trackIDs(), (QList<QString>{"a", "b", "c"}));
}

void StorageManagersTest::acknowledgedSwipesSurviveAKill_data()
{
    QTest::addColumn<int>("acknowledgedBeforeKill");
    QTest::newRow("after the first") << 1;
    QTest::newRow("after a hundred") << 100;
    QTest::newRow("after a few thousand") << 3000;
}

// A child swipes and tells each id once saveTrackID returned; killed at once
// after the parent has heard some, it must lose none of them.
void StorageManagersTest::acknowledgedSwipesSurviveAKill()
{
    QFETCH(int, acknowledgedBeforeKill);
    // Runs this same executable as the child, with its errors forwarded so they show in the test
    // log.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {swipeUntilKilledArgument, m_settings->folder()});
    QList<QString> acknowledged;
    // Each acknowledgement is an id plus "\n"; chopped(1) removes the newline.
    const auto readAcknowledged = [&] {
        while (child.canReadLine())
            acknowledged.append(QString::fromLatin1(child.readLine()).chopped(1));
    };
    // waitForReadyRead gives up after its default 30 seconds, which ends the loop early; the check
    // below then fails.
    while (acknowledged.size() < acknowledgedBeforeKill && child.waitForReadyRead())
        readAcknowledged();
    child.kill();
    QVERIFY(child.waitForFinished());
    // A kill ends the child abnormally, so a normal exit would mean it stopped on its own.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Ids told before the kill but not read yet count too.
    readAcknowledged();
    QVERIFY(acknowledged.size() >= acknowledgedBeforeKill);

    const QList<QString> stored = TracksStorageManager().trackIDs();
    // Writes after the last acknowledgement may also have landed, so stored can be longer. Every
    // stored id must still be the next swipeN with no gap, and the acknowledged ids must be its
    // prefix.
    QVERIFY2(stored.size() >= acknowledged.size(),
             qPrintable(
                 QStringLiteral("%1 of %2 acknowledged swipes read back").arg(stored.size()).arg(acknowledged.size())));
    QList<QString> swipes;
    for (int i = 0; i < stored.size(); ++i)
        swipes.append(childSwipe(i));
    QCOMPARE(stored, swipes);
    QCOMPARE(stored.first(acknowledged.size()), acknowledged);
}

// Genres read back in the order picked, stored as a JSON array of names.
void StorageManagersTest::genreSelectionRoundTripsInPickOrder()
{
    GenreSelectionStorageManager manager;
    const QList<Genre> picked{Genre::kPop, Genre::hipHop, Genre::rNB};
    manager.saveSelectedGenres(picked);
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), picked);
    QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("selectedGenres")).toByteArray(),
             QByteArray(R"(["kPop","hipHop","rNB"])"));
}

// One unreadable name makes the whole selection read as empty, not partly filled.
void StorageManagersTest::corruptGenreSelectionReadsAsEmpty()
{
    IsolatedStorage::writeRaw(QStringLiteral("selectedGenres"), QByteArray(R"(["kPop","hip-hop"])"));
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), QList<Genre>{});
}

// Removing with nothing stored is allowed. Saved fields come back, and images left unset stay
// unset.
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

// The queue keeps insertion order and keeps duplicates.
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
    // A match needs both the track and the playlist: b with no playlist does not match b to p1, so
    // it returns false and removes nothing.
    QVERIFY(!manager.removePendingSave(PendingSave{QStringLiteral("b"), std::nullopt}));
    QCOMPARE(manager.pendingSaves().size(), 2);

    manager.removePendingSave(toPlaylist);
    manager.removePendingSave(liked);
    QVERIFY(manager.pendingSaves().isEmpty());
    // Emptying the queue removes the settings key itself.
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

// Each row holds bytes an earlier version stored under that key.
void StorageManagersTest::storedValuesKeepTheirNames_data()
{
    QTest::addColumn<QString>("key");
    // As an earlier version of the app stored it.
    QTest::addColumn<QByteArray>("stored");
    // What the app reads from it, as readStoredValue tells it.
    QTest::addColumn<QString>("read");

    QTest::newRow("onboarding") << u"hasOpenedAppBefore"_s << QByteArray("true") << u"opened"_s;
    QTest::newRow("playlist choice")
        << u"selectedPlaylist"_s
        << QByteArray(R"({"external_urls":{"spotify":"https://open.spotify.com/playlist/p1"},"id":"p1",)"
                      R"("name":"Road trip","owner":{"id":"me"},"tracks":{"total":27}})")
        << u"p1 Road trip"_s;
    QTest::newRow("genres") << u"selectedGenres"_s << QByteArray(R"(["kPop","rNB"])") << u"2 genres"_s;
    QTest::newRow("pending likes") << u"pendingSaves"_s << QByteArray(R"([{"playlistID":"p1","trackID":"a"}])")
                                   << u"a to p1"_s;
}

// A value stored under its name by an earlier version reads after an upgrade,
// and the app writes under the same name: a renamed key would lose every user's value.
void StorageManagersTest::storedValuesKeepTheirNames()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(QString, read);
    IsolatedStorage::writeRaw(key, stored);

    // Each branch reads through its manager, resets storage, then writes the same value back
    // through that manager.
    QString readBack;
    if (key == u"hasOpenedAppBefore") {
        readBack = OnboardingStorageManager().hasOpenedAppBefore() ? u"opened"_s : QString();
        // The reset between reading and writing means the final comparison sees only what the
        // manager wrote.
        IsolatedStorage::reset();
        OnboardingStorageManager().markAppAsOpened();
    } else if (key == u"selectedPlaylist") {
        PlaylistSelectionStorageManager manager;
        const std::optional<SimplifiedPlaylist> playlist = manager.selectedPlaylist();
        readBack = playlist ? playlist->id + u' ' + playlist->name : QString();
        IsolatedStorage::reset();
        if (playlist)
            manager.saveSelectedPlaylist(*playlist);
    } else if (key == u"selectedGenres") {
        GenreSelectionStorageManager manager;
        const QList<Genre> genres = manager.selectedGenres();
        readBack = u"%1 genres"_s.arg(genres.size());
        IsolatedStorage::reset();
        manager.saveSelectedGenres(genres);
    } else if (key == u"pendingSaves") {
        PendingSavesStorageManager manager;
        const QList<PendingSave> saves = manager.pendingSaves();
        readBack = saves.size() == 1
            ? u"%1 to %2"_s.arg(saves.first().trackID, saves.first().playlistID.value_or(QString()))
            : QString();
        IsolatedStorage::reset();
        for (const PendingSave &save : saves)
            manager.addPendingSave(save);
    }
    // The raw bytes must match byte for byte, so the key name, field order and format all count.
    QCOMPARE(readBack, read);
    QCOMPARE(IsolatedStorage::readRaw(key).toByteArray(), stored);
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The child mode is checked before QTest parses the arguments, so the child never runs any
    // test.
    if (application.arguments().value(1) == swipeUntilKilledArgument)
        return swipeUntilKilled(application.arguments().value(2));
    StorageManagersTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "StorageManagersTest.moc"
