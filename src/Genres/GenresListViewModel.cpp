/*
 * Holds the picker's selection and search text and rebuilds the row model after each change. The
 * rows are a Default row, the selected genres in pick order, then every genre whose display name
 * contains the search text. The selection starts from the stored one, cleaned and capped at
 * selectionLimit. save writes it back only when the set of genres differs, then notifies the
 * header and main screen if they are given.
 */
#include "GenresListViewModel.h"

#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"

#include <QSet>

namespace {

QSet<Genre> setOf(const QList<Genre> &genres)
{
    return QSet<Genre>(genres.cbegin(), genres.cend());
}

} // namespace

GenresListViewModel::GenresListViewModel(QObject *parent) : QObject(parent)
{
    // Display names are computed once here, so filtering does not rebuild them on every keystroke.
    for (const Genre genre : Genre::selectableGenres())
        m_namedGenres.append({genre, genre.displayName()});
    // A hand-edited store may hold repeats, Default or more than five.
    QList<Genre> saved;
    for (const Genre genre : InjectedValues::genreSelectionStorageManager.currentValue()->selectedGenres()) {
        if (genre != Genre::none && !saved.contains(genre) && saved.size() < selectionLimit)
            saved.append(genre);
    }
    m_selectedGenres = saved;
    updateRows();
}

void GenresListViewModel::setSelectedGenres(const QList<Genre> &genres)
{
    // Equal values return early, so no rows are rebuilt and no change signal is sent.
    if (m_selectedGenres == genres)
        return;
    m_selectedGenres = genres;
    updateRows();
    Q_EMIT selectedGenresChanged();
}

void GenresListViewModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    updateRows();
    Q_EMIT searchTextChanged();
}

QString GenresListViewModel::selectionCountText() const
{
    return QStringLiteral("%1/%2").arg(m_selectedGenres.size()).arg(selectionLimit);
}

QList<Genre> GenresListViewModel::filteredGenres() const
{
    QList<Genre> genres;
    for (const auto &[genre, name] : m_namedGenres) {
        // The match is case-sensitive, so "rock" does not match "Hard Rock" but "Rock" does. Empty
        // search text matches every genre.
        if (name.contains(m_searchText, Qt::CaseSensitive))
            genres.append(genre);
    }
    return genres;
}

void GenresListViewModel::toggleGenre(Genre genre)
{
    QList<Genre> genres = m_selectedGenres;
    // removeAll returns the number of entries removed. A selected genre is deselected; otherwise
    // it is added at the end, unless the limit is reached, in which case nothing changes.
    if (genres.removeAll(genre) == 0) {
        if (genres.size() >= selectionLimit)
            return;
        genres.append(genre);
    }
    setSelectedGenres(genres);
}

void GenresListViewModel::clearSelection()
{
    setSelectedGenres({});
}

void GenresListViewModel::activateRow(int row)
{
    // The row number comes from the view, so an out-of-range row is ignored.
    if (row < 0 || row >= m_rows.rows().size())
        return;
    const GenresListModel::Row &tapped = m_rows.rows().at(row);
    if (tapped.section == GenresListModel::Section::defaultChoice)
        clearSelection();
    else
        toggleGenre(tapped.genre);
}

void GenresListViewModel::toggleFirstMatch()
{
    // With no search text, the first match would just be the first genre, so nothing is toggled.
    if (m_searchText.isEmpty())
        return;
    const QList<Genre> matches = filteredGenres();
    if (!matches.isEmpty())
        toggleGenre(matches.first());
}

bool GenresListViewModel::save(MainScreenViewModel *mainScreen, HeaderViewModel *header)
{
    auto storage = InjectedValues::genreSelectionStorageManager.currentValue();
    // Compared as sets, so merely reordering the selection is not saved and returns false.
    if (setOf(m_selectedGenres) == setOf(storage->selectedGenres()))
        return false;
    QList<Genre> picked = m_selectedGenres;
    picked.removeAll(Genre::none);
    storage->saveSelectedGenres(picked);
    if (header)
        header->showFeedback(FeedbackType::GenresSelected);
    if (mainScreen)
        mainScreen->reload();
    return true;
}

void GenresListViewModel::updateRows()
{
    using Row = GenresListModel::Row;
    using Section = GenresListModel::Section;
    // Default is marked selected only while nothing is picked. Selected genres also appear among
    // the offered rows, flagged as selected, under a different key.
    QList<Row> rows{{Section::defaultChoice, Genre::none, m_selectedGenres.isEmpty()}};
    for (const Genre genre : m_selectedGenres)
        rows.append({Section::selected, genre, true});
    for (const Genre genre : filteredGenres())
        rows.append({Section::offered, genre, m_selectedGenres.contains(genre)});
    m_rows.setRows(rows);
}
