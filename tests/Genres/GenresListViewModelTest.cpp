/*
 * Tests the genre picker's view model. It opens with the stored selection and edits a working copy
 * through toggles, Default and Reset. It filters the offered rows by search text and writes to
 * storage only in save(), and only when the set changed. init() resets IsolatedStorage before each
 * slot, so every test starts from empty storage. The rows live in a GenresListModel: a Default
 * row, then the selected section, then the offered section. Several tests attach
 * QAbstractItemModelTester and signal spies to check that edits emit row-level changes, not
 * resets.
 */
#include "Genres/GenresListViewModel.h"
#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManager.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Section = GenresListModel::Section;
using Row = GenresListModel::Row;

namespace {

Genre genreNamed(const QString &storedValue)
{
    // value() on an empty optional throws std::bad_optional_access, so a misspelt name in a test
    // row fails loudly instead of picking some genre.
    return Genre::fromStoredValue(storedValue).value();
}

QList<Genre> genresNamed(const QStringList &storedValues)
{
    QList<Genre> genres;
    for (const QString &value : storedValues)
        genres.append(genreNamed(value));
    return genres;
}

// "+kPop" toggles a genre, "default" taps the Default row, "reset" is the section's Reset.
void edit(GenresListViewModel &model, const QStringList &steps)
{
    // Steps run in order on the same model. Any step other than the two keywords must begin with
    // one character, by convention '+', which mid(1) strips before the lookup.
    for (const QString &step : steps) {
        if (step == u"default")
            model.activateRow(0);
        else if (step == u"reset")
            model.clearSelection();
        else
            model.toggleGenre(genreNamed(step.mid(1)));
    }
}

// Walks the rows in model order and keeps display names from one section, so the result shows both
// order and filtering.
QStringList namesIn(const GenresListModel &rows, Section section)
{
    QStringList names;
    for (const Row &row : rows.rows()) {
        if (row.section == section)
            names.append(row.genre.displayName());
    }
    return names;
}

} // namespace

class GenresListViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init before each test function and each data row, so a selection saved for one
    // row never leaks into the next.
    void init() { IsolatedStorage::reset(); }

    void opensWithTheSavedSelection_data();
    void opensWithTheSavedSelection();
    void editsTheWorkingSelection_data();
    void editsTheWorkingSelection();
    void searchFiltersTheOfferedRowsOnly_data();
    void searchFiltersTheOfferedRowsOnly();
    void enterTogglesTheFirstMatch();
    void saveWritesOnlyAChangedSet_data();
    void saveWritesOnlyAChangedSet();
    void reopeningForgetsUnsavedChanges();
    void rowsKeepTheirPlaceAsTheSelectionChanges();

private:
    IsolatedStorage m_storage;
};

void GenresListViewModelTest::opensWithTheSavedSelection_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("selected");

    // The raw JSON goes under selectedGenres, the key the other tests read back. The model must
    // show the genres in stored order.
    QTest::newRow("two saved, in pick order")
        << QByteArray(R"(["hipHop","kPop"])") << QStringList{u"Hip Hop"_qs, u"K Pop"_qs};
    QTest::newRow("nothing saved") << QByteArray() << QStringList();
    // One undecodable entry makes the whole saved list unusable, so the model opens empty instead
    // of keeping hipHop.
    QTest::newRow("an unknown genre") << QByteArray(R"(["hipHop","hip-hop"])") << QStringList();
    // Repeats and none are dropped, and the first occurrences keep their order.
    QTest::newRow("repeats and Default dropped")
        << QByteArray(R"(["jazz","none","jazz","soul"])") << QStringList{u"Jazz"_qs, u"Soul"_qs};
    // The selection is capped at five, so the sixth stored genre is cut off.
    QTest::newRow("at most five") << QByteArray(R"(["jazz","soul","funk","disco","house","techno"])")
                                  << QStringList{u"Jazz"_qs, u"Soul"_qs, u"Funk"_qs, u"Disco"_qs, u"House"_qs};
}

void GenresListViewModelTest::opensWithTheSavedSelection()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, selected);
    // A null array means the key is never written, which differs from storing empty bytes.
    if (!stored.isNull())
        IsolatedStorage::writeRaw(QStringLiteral("selectedGenres"), stored);

    GenresListViewModel model;
    QCOMPARE(namesIn(*model.rows(), Section::selected), selected);
    // The count text is "n/5", for example "2/5" for the first row.
    QCOMPARE(model.selectionCountText(), QStringLiteral("%1/5").arg(selected.size()));
    QCOMPARE(model.hasSelection(), !selected.isEmpty());
    const Row defaultRow = model.rows()->rows().first();
    QCOMPARE(defaultRow.section, Section::defaultChoice);
    // Default counts as selected exactly when no genre is.
    QCOMPARE(defaultRow.isSelected, selected.isEmpty());
    // In every row here, selected genres also stay in the offered section, so with no search it
    // lists the whole catalogue.
    QCOMPARE(namesIn(*model.rows(), Section::offered).size(), Genre::selectableGenres().size());
}

void GenresListViewModelTest::editsTheWorkingSelection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("selected");

    QTest::newRow("Default clears") << QStringList{u"default"_qs} << QStringList();
    QTest::newRow("Reset clears") << QStringList{u"reset"_qs} << QStringList();
    // Each row starts from hipHop and kPop saved by the test, so a new pick is appended after
    // them.
    QTest::newRow("a pick goes last") << QStringList{u"+jazz"_qs} << QStringList{u"hipHop"_qs, u"kPop"_qs, u"jazz"_qs};
    QTest::newRow("a second tap removes") << QStringList{u"+hipHop"_qs} << QStringList{u"kPop"_qs};
    // The two saved picks plus jazz, soul and funk make five, so the fourth step's disco is
    // ignored and replaces nothing.
    QTest::newRow("a sixth genre is ignored")
        << QStringList{u"+jazz"_qs, u"+soul"_qs, u"+funk"_qs, u"+disco"_qs}
        << QStringList{u"hipHop"_qs, u"kPop"_qs, u"jazz"_qs, u"soul"_qs, u"funk"_qs};
    // After Default clears, picks keep tap order, not catalogue order.
    QTest::newRow("Default then picks") << QStringList{u"default"_qs, u"+kPop"_qs, u"+hipHop"_qs}
                                        << QStringList{u"kPop"_qs, u"hipHop"_qs};
}

void GenresListViewModelTest::editsTheWorkingSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, selected);
    GenreSelectionStorageManager().saveSelectedGenres({Genre::hipHop, Genre::kPop});
    GenresListViewModel model;
    // The tester watches every signal the row model emits during the edits and fails the test on
    // any inconsistent change.
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    edit(model, steps);

    const QList<Genre> expected = genresNamed(selected);
    QCOMPARE(model.selectedGenres(), expected);
    QCOMPARE(model.selectionCountText(), QStringLiteral("%1/5").arg(expected.size()));
    QCOMPARE(model.rows()->rows().first().isSelected, expected.isEmpty());
    QCOMPARE(namesIn(*model.rows(), Section::selected).size(), expected.size());
    // Offered rows carry a check mark exactly for the genres in the working selection.
    for (const Row &row : model.rows()->rows()) {
        if (row.section == Section::offered)
            QCOMPARE(row.isSelected, expected.contains(row.genre));
    }
    // Nothing is written before Save.
    QCOMPARE(GenreSelectionStorageManager().selectedGenres(), (QList<Genre>{Genre::hipHop, Genre::kPop}));
}

void GenresListViewModelTest::searchFiltersTheOfferedRowsOnly_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("offered");

    // Matching is a case-sensitive substring test on display names. "Pop" finds names with a
    // capital Pop, while "pop" finds only names where it sits inside a word, such as Cantopop.
    QTest::newRow("Pop") << u"Pop"_qs << QStringList{u"Indie Pop"_qs, u"J Pop"_qs,     u"K Pop"_qs,    u"Pop"_qs,
                                                     u"Pop Film"_qs,  u"Power Pop"_qs, u"Synth Pop"_qs};
    QTest::newRow("pop, in lower case") << u"pop"_qs << QStringList{u"Cantopop"_qs, u"Mandopop"_qs};
    QTest::newRow("Rock") << u"Rock"_qs
                          << QStringList{u"Alt Rock"_qs,  u"Hard Rock"_qs, u"J Rock"_qs,      u"Psych Rock"_qs,
                                         u"Punk Rock"_qs, u"Rock"_qs,      u"Rock N Roll"_qs, u"Rockabilly"_qs};
    QTest::newRow("rock, in lower case") << u"rock"_qs << QStringList();
    // The trailing space is matched too, so only a name with another word after Rock remains.
    QTest::newRow("a space counts") << u"Rock "_qs << QStringList{u"Rock N Roll"_qs};
    QTest::newRow("no match") << u"Polka"_qs << QStringList();
}

void GenresListViewModelTest::searchFiltersTheOfferedRowsOnly()
{
    QFETCH(QString, search);
    QFETCH(QStringList, offered);
    GenreSelectionStorageManager().saveSelectedGenres({Genre::hipHop, Genre::kPop});
    GenresListViewModel model;
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &GenresListViewModel::searchTextChanged);

    // Setting the same text twice must emit searchTextChanged only once, so the second call has no
    // effect.
    model.setSearchText(search);
    model.setSearchText(search);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(namesIn(*model.rows(), Section::offered), offered);
    // The search leaves the selected section as it was.
    QCOMPARE(namesIn(*model.rows(), Section::selected), (QStringList{u"Hip Hop"_qs, u"K Pop"_qs}));
    QCOMPARE(model.rows()->rows().first().section, Section::defaultChoice);

    // Clearing the search brings back the full offered list.
    model.setSearchText({});
    QCOMPARE(namesIn(*model.rows(), Section::offered).size(), Genre::selectableGenres().size());
}

void GenresListViewModelTest::enterTogglesTheFirstMatch()
{
    GenresListViewModel model;
    // With no search text, nothing is toggled.
    model.toggleFirstMatch();
    QVERIFY(model.selectedGenres().isEmpty());

    model.setSearchText(u"Rock"_qs);
    // Alt Rock is the first offered row matching Rock, as in the search rows above. A second Enter
    // toggles it off again.
    model.toggleFirstMatch();
    QCOMPARE(model.selectedGenres(), QList<Genre>{Genre::altRock});
    model.toggleFirstMatch();
    QVERIFY(model.selectedGenres().isEmpty());

    model.setSearchText(u"rock"_qs);
    // Lower-case rock matches no row, so Enter changes nothing.
    model.toggleFirstMatch();
    QVERIFY(model.selectedGenres().isEmpty());
}

void GenresListViewModelTest::saveWritesOnlyAChangedSet_data()
{
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("steps");
    // Empty when nothing is to be written.
    QTest::addColumn<std::optional<QStringList>>("written");
    QTest::addColumn<std::optional<MainScreenViewState>>("reloadsAs");

    // This is the state expected after a save that leaves genres selected. Clearing to no genres
    // expects isLoadingTracks instead.
    const auto fromGenres = MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre);
    const QStringList both{u"hipHop"_qs, u"kPop"_qs};
    // The taps remove both genres, then add kPop and hipHop back. The order changes but the set
    // does not, so save() writes nothing.
    QTest::newRow("the same set in another order")
        << both << QStringList{u"+hipHop"_qs, u"+kPop"_qs, u"+kPop"_qs, u"+hipHop"_qs} << std::optional<QStringList>()
        << std::optional<MainScreenViewState>();
    QTest::newRow("no change at all") << QStringList() << QStringList() << std::optional<QStringList>()
                                      << std::optional<MainScreenViewState>();
    QTest::newRow("cleared") << both << QStringList{u"default"_qs} << std::optional(QStringList())
                             << std::optional(MainScreenViewState::isLoadingTracks());
    QTest::newRow("one more, in pick order")
        << both << QStringList{u"+jazz"_qs} << std::optional(QStringList{u"hipHop"_qs, u"kPop"_qs, u"jazz"_qs})
        << std::optional(fromGenres);
    QTest::newRow("first genres") << QStringList() << QStringList{u"+soul"_qs, u"+funk"_qs}
                                  << std::optional(QStringList{u"soul"_qs, u"funk"_qs}) << std::optional(fromGenres);
}

void GenresListViewModelTest::saveWritesOnlyAChangedSet()
{
    QFETCH(QStringList, saved);
    QFETCH(QStringList, steps);
    QFETCH(std::optional<QStringList>, written);
    QFETCH(std::optional<MainScreenViewState>, reloadsAs);
    GenreSelectionStorageManager().saveSelectedGenres(genresNamed(saved));
    // The raw stored value is captured so a skipped save can be checked against it exactly.
    const QVariant storedBefore = IsolatedStorage::readRaw(u"selectedGenres"_qs);
    MainScreenViewModel mainScreen;
    // The main screen starts loaded with nothing, so a save that writes nothing must leave this
    // state as it is.
    mainScreen.setState(MainScreenViewState::loaded({}));
    HeaderViewModel header;
    QSignalSpy stateChanged(&mainScreen, &MainScreenViewModel::stateChanged);
    GenresListViewModel model;
    edit(model, steps);

    // save() returns whether it wrote, and it updates the main screen and header it is given.
    QCOMPARE(model.save(&mainScreen, &header), written.has_value());

    if (written) {
        QCOMPARE(GenreSelectionStorageManager().selectedGenres(), genresNamed(*written));
        QCOMPARE(header.feedbackType(), FeedbackType::GenresSelected);
        QCOMPARE(mainScreen.state(), *reloadsAs);
        // Exactly one state change: a writing save triggers one reload.
        QCOMPARE(stateChanged.size(), 1);
    } else {
        // No write means the stored bytes, the header feedback and the screen state all stay as
        // before.
        QCOMPARE(IsolatedStorage::readRaw(u"selectedGenres"_qs), storedBefore);
        QCOMPARE(header.feedbackType(), FeedbackType::None);
        QCOMPARE(mainScreen.state(), MainScreenViewState::loaded({}));
        QCOMPARE(stateChanged.size(), 0);
    }
}

// Drag-down or Cancel, then open again: a new model from the store.
void GenresListViewModelTest::reopeningForgetsUnsavedChanges()
{
    GenreSelectionStorageManager().saveSelectedGenres({Genre::hipHop, Genre::kPop});
    {
        // The inner block destroys this model with its edits and search unsaved, as a dismissed
        // sheet would.
        GenresListViewModel dismissed;
        edit(dismissed, {u"default"_qs, u"+jazz"_qs});
        dismissed.setSearchText(u"Ja"_qs);
    }
    // A new model reads only from storage, so it opens with the saved pair and an empty search.
    GenresListViewModel reopened;
    QCOMPARE(reopened.selectedGenres(), (QList<Genre>{Genre::hipHop, Genre::kPop}));
    QVERIFY(reopened.searchText().isEmpty());
}

// A toggle moves a genre into or out of its section without touching the other
// rows, so their delegates, and the toggled row's check-mark animation, stay.
void GenresListViewModelTest::rowsKeepTheirPlaceAsTheSelectionChanges()
{
    // Storage is empty here, so the selected section starts empty and Default is selected.
    GenresListViewModel model;
    GenresListModel *rows = model.rows();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);

    model.toggleGenre(Genre::jazz);
    // One row into the selected section, right after Default; Default and Jazz's offered row change.
    QCOMPARE(inserted.size(), 1);
    // rowsInserted carries parent, first and last, so at(1) is the index of the first inserted
    // row.
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(changed.size(), 2);

    inserted.clear();
    changed.clear();
    model.setSearchText(u"Ja"_qs);
    QCOMPARE(inserted.size(), 0);
    // Filtering to Ja only removes offered rows; the number of removal batches is not fixed, and
    // the reset check below covers this step too.
    QVERIFY(removed.size() >= 1);
    QCOMPARE(namesIn(*rows, Section::offered), QStringList{u"Jazz"_qs});

    removed.clear();
    // Deselecting removes only Jazz's row in the selected section. Its offered row stays, since
    // the filter keeps it.
    model.toggleGenre(Genre::jazz);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(reset.size(), 0);
    // The selected section is empty again and the filter leaves Jazz as the only offered row, so
    // Jazz sits right after Default at index 1.
    const QModelIndex jazz = rows->index(1);
    QCOMPARE(rows->data(jazz, GenresListModel::NameRole).toString(), u"Jazz"_qs);
    // SectionRole gives the section as text, here "offered".
    QCOMPARE(rows->data(jazz, GenresListModel::SectionRole).toString(), u"offered"_qs);
    QCOMPARE(rows->data(jazz, GenresListModel::IsSelectedRole).toBool(), false);
}

QTEST_GUILESS_MAIN(GenresListViewModelTest)
#include "GenresListViewModelTest.moc"
