/*
 * Keeps the full playlist list, the current choice and the search text. From them it feeds two
 * list models: the section's first three playlists and the rows the search keeps. Choices are
 * saved to the injected selection store and restored from it. Changes reach the models through
 * setPlaylists, setSelectedPlaylist and setSearchText.
 */
#include "PlaylistsViewModel.h"

#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "TrackCountText.h"

#include <algorithm>

namespace {

std::shared_ptr<PlaylistSelectionStorageManaging> store()
{
    return InjectedValues::playlistSelectionStorageManager.currentValue();
}

// Moves the playlist with this id to the front when it stands fourth or later.
QList<SimplifiedPlaylist> liftedToTheSection(QList<SimplifiedPlaylist> playlists, const QString &id)
{
    // Example: if the id stands at index 4, the rotate over [0,5) gives the order 4,0,1,2,3,5 and
    // so on. At index 0 to 2 the playlist is already in the section, so nothing moves.
    const auto found = std::ranges::find(playlists, id, &SimplifiedPlaylist::id);
    if (found != playlists.end() && found - playlists.begin() >= PlaylistsViewModel::sectionSize)
        std::rotate(playlists.begin(), found, found + 1);
    return playlists;
}

} // namespace

PlaylistsViewModel::PlaylistsViewModel(const QList<SimplifiedPlaylist> &playlists,
                                       std::optional<qint64> savedTracksAmount, QObject *parent)
    : QObject(parent), m_savedTracksAmount(savedTracksAmount)
{
    setPlaylists(playlists);
}

QList<SimplifiedPlaylist> PlaylistsViewModel::displayOrder(QList<SimplifiedPlaylist> playlists)
{
    const std::optional<SimplifiedPlaylist> stored = store()->selectedPlaylist();
    return stored ? liftedToTheSection(std::move(playlists), stored->id) : playlists;
}

QString PlaylistsViewModel::selectedPlaylistId() const
{
    return m_selectedPlaylist ? m_selectedPlaylist->id : QString();
}

QString PlaylistsViewModel::savedTracksCountText() const
{
    return trackCountText(m_savedTracksAmount);
}

void PlaylistsViewModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    m_filteredRows.setPlaylists(filteredPlaylists());
    Q_EMIT searchTextChanged();
}

QList<SimplifiedPlaylist> PlaylistsViewModel::filteredPlaylists() const
{
    if (m_searchText.isEmpty())
        return m_playlists;
    QList<SimplifiedPlaylist> kept;
    for (const SimplifiedPlaylist &playlist : m_playlists) {
        // The match is case-sensitive, so searching "mix" does not keep "Mix".
        if (playlist.name.contains(m_searchText, Qt::CaseSensitive))
            kept.append(playlist);
    }
    return kept;
}

void PlaylistsViewModel::restoreSelection()
{
    const std::optional<SimplifiedPlaylist> stored = store()->selectedPlaylist();
    if (!stored)
        return;
    // A stored playlist that is no longer offered is removed from the store, so later restores
    // find none.
    if (std::ranges::find(m_playlists, stored->id, &SimplifiedPlaylist::id) != m_playlists.end())
        setSelectedPlaylist(stored);
    else
        store()->removeSelectedPlaylist();
}

void PlaylistsViewModel::clearSearch()
{
    setSearchText({});
}

void PlaylistsViewModel::choosePlaylist(const QString &id, bool inFullList)
{
    const auto found = std::ranges::find(m_playlists, id, &SimplifiedPlaylist::id);
    if (found == m_playlists.end())
        return;
    const SimplifiedPlaylist chosen = *found;
    setSelectedPlaylist(chosen);
    store()->saveSelectedPlaylist(chosen);
    clearSearch();
    if (inFullList)
        setPlaylists(liftedToTheSection(m_playlists, id));
}

void PlaylistsViewModel::chooseLikedSongs()
{
    setSelectedPlaylist(std::nullopt);
    store()->removeSelectedPlaylist();
    clearSearch();
}

void PlaylistsViewModel::setSelectedPlaylist(const std::optional<SimplifiedPlaylist> &playlist)
{
    // The id is compared before assigning. The copy is always replaced, but the models and QML are
    // notified only when the id differs.
    const bool changes = selectedPlaylistId() != (playlist ? playlist->id : QString());
    m_selectedPlaylist = playlist;
    if (!changes)
        return;
    m_sectionRows.setSelectedId(selectedPlaylistId());
    m_filteredRows.setSelectedId(selectedPlaylistId());
    Q_EMIT selectedPlaylistChanged();
}

void PlaylistsViewModel::setPlaylists(const QList<SimplifiedPlaylist> &playlists)
{
    // Lists with the same ids in the same order count as unchanged, even if names or counts
    // differ, so no model reset or signal follows.
    if (std::ranges::equal(m_playlists, playlists, {}, &SimplifiedPlaylist::id, &SimplifiedPlaylist::id))
        return;
    m_playlists = playlists;
    m_sectionRows.setPlaylists(m_playlists.first(std::min(m_playlists.size(), sectionSize)));
    m_filteredRows.setPlaylists(filteredPlaylists());
    Q_EMIT playlistsChanged();
}
