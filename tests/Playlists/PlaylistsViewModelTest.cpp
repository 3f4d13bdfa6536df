/*
 * Checks PlaylistsViewModel as the profile screen builds it: the playlists in display order, with
 * the selection restored from the injected playlist selection store. Each test starts from reset
 * storage. It seeds a stored choice through storeChoice and opens a model through open. It then
 * compares the ids in sectionRows, filteredRows and playlists() with expected lists, and reads the
 * store back through storedId. The rows show that a stored playlist outside the first three is
 * lifted to the front, that an id no longer offered is cleared from the store, that choosing a
 * playlist or Liked Songs clears the search, and that search matches case.
 */
#include "Playlists/PlaylistsViewModel.h"
#include "App/InjectedValues.h"
#include "App/Translations.h"
#include "IsolatedStorage.h"
#include "Playlists/TrackCountText.h"
#include "RecordIds.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Playlists named by their ids: "A" is named "A".
QList<SimplifiedPlaylist> playlistsNamed(const QStringList &names)
{
    // Id and name are the same string, so a search typed against names can be checked by comparing
    // ids.
    QList<SimplifiedPlaylist> playlists;
    for (const QString &name : names) {
        SimplifiedPlaylist playlist;
        playlist.id = name;
        playlist.name = name;
        playlist.owner.id = QStringLiteral("me");
        playlists.append(playlist);
    }
    return playlists;
}

// Ids of the rows a list model currently holds, in row order, so they compare directly with an
// expected QStringList.
QStringList rowIds(PlaylistsListModel *rows)
{
    return idsOf(rows->playlists());
}

// The store the view model reads and writes, taken from InjectedValues so the test checks the same
// state the model sees.
std::shared_ptr<PlaylistSelectionStorageManaging> store()
{
    return InjectedValues::playlistSelectionStorageManager.currentValue();
}

// An empty id stores nothing, which leaves the store as empty as init's reset made it. Only the id
// is checked later, so a one-element playlistsNamed list is enough to save.
void storeChoice(const QString &id)
{
    if (!id.isEmpty())
        store()->saveSelectedPlaylist(playlistsNamed({id}).first());
}

// Gives an empty string when nothing is stored, so it compares equal to an empty expected
// selection.
QString storedId()
{
    const auto stored = store()->selectedPlaylist();
    return stored ? stored->id : QString();
}

// Five playlists, two more than the three-row section, so the fourth and fifth are the ones that
// must be lifted to show.
const QStringList fivePlaylists{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs};

} // namespace

// Qt Test runs initTestCase once and init before every data row, so each row starts with empty
// storage and no stored playlist.
class PlaylistsViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTranslations(*QCoreApplication::instance()); }
    void init() { IsolatedStorage::reset(); }

    void sectionShowsTheStoredPlaylist_data();
    void sectionShowsTheStoredPlaylist();
    void allPlaylistsFromFour_data();
    void allPlaylistsFromFour();
    void choosingInTheFullList_data();
    void choosingInTheFullList();
    void likedSongsRemovesTheStoredKey();
    void searchIsCaseSensitive_data();
    void searchIsCaseSensitive();
    void trackCountTexts_data();
    void trackCountTexts();

private:
    // As the profile screen makes it.
    static std::unique_ptr<PlaylistsViewModel> open(const QStringList &names, std::optional<qint64> saved = 0);

    IsolatedStorage m_storage;
};

// The names are passed through displayOrder before the model is built. restoreSelection then
// applies the stored choice, and the assertions in sectionShowsTheStoredPlaylist follow it. saved
// is the constructor's second argument, which trackCountTexts shows feeding savedTracksCountText.
std::unique_ptr<PlaylistsViewModel> PlaylistsViewModelTest::open(const QStringList &names, std::optional<qint64> saved)
{
    auto model = std::make_unique<PlaylistsViewModel>(PlaylistsViewModel::displayOrder(playlistsNamed(names)), saved);
    model->restoreSelection();
    return model;
}

// A stored playlist past the third is put first and the others shift down, so D gives D, A, B. One
// within the first three keeps its place. An id not among the five, such as Z, leaves nothing
// selected.
void PlaylistsViewModelTest::sectionShowsTheStoredPlaylist_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("section");
    // Empty when the stored key is gone afterwards (or never was).
    QTest::addColumn<QString>("selected");

    QTest::newRow("nothing stored") << QString() << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << QString();
    QTest::newRow("fourth lifted to the front") << u"D"_qs << QStringList{u"D"_qs, u"A"_qs, u"B"_qs} << u"D"_qs;
    QTest::newRow("fifth lifted to the front") << u"E"_qs << QStringList{u"E"_qs, u"A"_qs, u"B"_qs} << u"E"_qs;
    QTest::newRow("second stays second") << u"B"_qs << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << u"B"_qs;
    QTest::newRow("no longer offered, dropped") << u"Z"_qs << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << QString();
}

void PlaylistsViewModelTest::sectionShowsTheStoredPlaylist()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, section);
    QFETCH(QString, selected);
    storeChoice(stored);

    const auto model = open(fivePlaylists);

    QCOMPARE(rowIds(model->sectionRows()), section);
    QCOMPARE(model->selectedPlaylistId(), selected);
    // The store must agree with the model: a stale id like Z is removed from storage, not only
    // ignored by the model.
    QCOMPARE(storedId(), selected);
    // Only the row whose id equals the selection reports IsSelectedRole. When nothing is selected
    // no row's id matches, so none may claim selection.
    for (int row = 0; row < model->sectionRows()->rowCount(); ++row) {
        const QModelIndex index = model->sectionRows()->index(row);
        QCOMPARE(index.data(PlaylistsListModel::IsSelectedRole).toBool(),
                 index.data(PlaylistsListModel::IdRole).toString() == selected);
    }
}

// With three playlists the section holds them all. With four, one is left outside the section,
// hasMorePlaylists turns true, and filteredRows still lists all four.
void PlaylistsViewModelTest::allPlaylistsFromFour_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasMore");
    QTest::newRow("three") << 3 << false;
    QTest::newRow("four") << 4 << true;
}

void PlaylistsViewModelTest::allPlaylistsFromFour()
{
    QFETCH(int, count);
    QFETCH(bool, hasMore);
    // QList::first(n) takes the leading count names, so the same five names serve both rows.
    const auto model = open(fivePlaylists.first(count));
    QCOMPARE(model->hasMorePlaylists(), hasMore);
    QCOMPARE(model->sectionRows()->rowCount(), 3);
    QCOMPARE(model->filteredRows()->rowCount(), count);
}

// Choosing E, outside the section, moves it to the front of the whole list. Choosing B, already in
// the section, leaves all five in place.
void PlaylistsViewModelTest::choosingInTheFullList_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("fifth moves to the front") << u"E"_qs << QStringList{u"E"_qs, u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs};
    QTest::newRow("second keeps the order") << u"B"_qs << fivePlaylists;
}

void PlaylistsViewModelTest::choosingInTheFullList()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, order);
    const auto model = open(fivePlaylists);
    // QAbstractItemModelTester watches filteredRows through the search and the reset that follows.
    // It fails the test through QtTest on any inconsistent model signal.
    QAbstractItemModelTester tester(model->filteredRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy selectionChanged(model.get(), &PlaylistsViewModel::selectedPlaylistChanged);
    // Searching for the chosen id narrows filteredRows to that one playlist first, as when a user
    // picks from search results.
    model->setSearchText(chosen);
    QCOMPARE(rowIds(model->filteredRows()), QStringList{chosen});

    model->choosePlaylist(chosen, true);

    QCOMPARE(idsOf(model->playlists()), order);
    QCOMPARE(rowIds(model->sectionRows()), order.first(3));
    QCOMPARE(storedId(), chosen);
    QCOMPARE(model->selectedPlaylistId(), chosen);
    // Exactly one selectedPlaylistChanged for the first choice. The repeat below must add none.
    QCOMPARE(selectionChanged.size(), 1);
    // Choosing clears the search, so filteredRows shows the full reordered list again.
    QVERIFY(model->searchText().isEmpty());
    QCOMPARE(rowIds(model->filteredRows()), order);

    // The same choice again is no change.
    model->choosePlaylist(chosen, true);
    QCOMPARE(selectionChanged.size(), 1);
}

// Liked Songs means no playlist. The raw "selectedPlaylist" key must be gone, not just read as
// empty, and the list order is untouched.
void PlaylistsViewModelTest::likedSongsRemovesTheStoredKey()
{
    storeChoice(u"B"_qs);
    const auto model = open(fivePlaylists);
    model->setSearchText(u"A"_qs);

    model->chooseLikedSongs();

    QVERIFY(!store()->selectedPlaylist());
    QVERIFY(!IsolatedStorage::readRaw(u"selectedPlaylist"_qs).isValid());
    QVERIFY(model->selectedPlaylistId().isEmpty());
    QVERIFY(model->searchText().isEmpty());
    QCOMPARE(idsOf(model->playlists()), fivePlaylists);
}

// Matching is a substring of the name with case counted: "Mix" keeps only "Daily Mix 1" and "mix"
// keeps only "daily mix". Empty text keeps all three in the expected order, and "Polka" keeps
// none.
void PlaylistsViewModelTest::searchIsCaseSensitive_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("Mix") << u"Mix"_qs << QStringList{u"Daily Mix 1"_qs};
    QTest::newRow("mix") << u"mix"_qs << QStringList{u"daily mix"_qs};
    QTest::newRow("nothing typed") << QString() << QStringList{u"Daily Mix 1"_qs, u"daily mix"_qs, u"Road trip"_qs};
    QTest::newRow("no match") << u"Polka"_qs << QStringList();
}

void PlaylistsViewModelTest::searchIsCaseSensitive()
{
    QFETCH(QString, search);
    QFETCH(QStringList, kept);
    const auto model = open({u"Daily Mix 1"_qs, u"daily mix"_qs, u"Road trip"_qs});
    model->setSearchText(search);
    QCOMPARE(rowIds(model->filteredRows()), kept);
    // Search narrows only filteredRows; the section keeps its three rows whatever is typed.
    QCOMPARE(model->sectionRows()->rowCount(), 3);
}

// An empty optional stands for an unknown total and gives an empty string, while 0 still reads "0
// tracks". 1 is the only singular case.
void PlaylistsViewModelTest::trackCountTexts_data()
{
    QTest::addColumn<std::optional<qint64>>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << std::optional<qint64>(0) << u"0 tracks"_qs;
    QTest::newRow("one") << std::optional<qint64>(1) << u"1 track"_qs;
    QTest::newRow("many") << std::optional<qint64>(27) << u"27 tracks"_qs;
    QTest::newRow("not available") << std::optional<qint64>() << QString();
}

void PlaylistsViewModelTest::trackCountTexts()
{
    QFETCH(std::optional<qint64>, count);
    QFETCH(QString, text);
    QCOMPARE(trackCountText(count), text);
    // Liked Songs' row takes the library's count.
    QCOMPARE(open(fivePlaylists, count)->savedTracksCountText(), text);
}

// Runs without a GUI application. The moc include supplies the meta-object code for a Q_OBJECT
// class declared in this .cpp.
QTEST_GUILESS_MAIN(PlaylistsViewModelTest)
#include "PlaylistsViewModelTest.moc"
