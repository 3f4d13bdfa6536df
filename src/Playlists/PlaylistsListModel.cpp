/*
 * A flat list model over its own copy of the playlists. It gives QML each playlist's fields by
 * role and marks the row whose id matches the selected id.
 */
#include "PlaylistsListModel.h"

#include "TrackCountText.h"

int PlaylistsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_playlists.size());
}

QVariant PlaylistsListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any child index, since the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SimplifiedPlaylist &playlist = m_playlists.at(index.row());
    switch (role) {
    case IdRole:
        return playlist.id;
    case Qt::DisplayRole:
    case NameRole:
        return playlist.name;
    case CoverURLRole:
        return playlist.imageURL().value_or(QUrl());
    case TrackCountTextRole:
        return trackCountText(playlist.tracksAmountWrapper.total);
    case LinkRole:
        return playlist.openPlaylistURL.spotify;
    case IsSelectedRole:
        // An empty selected id marks no row, not even a playlist whose id is empty.
        return !m_selectedId.isEmpty() && playlist.id == m_selectedId;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistsListModel::roleNames() const
{
    return {{IdRole, "playlistId"},     {NameRole, "name"},
            {CoverURLRole, "coverURL"}, {TrackCountTextRole, "trackCountText"},
            {LinkRole, "link"},         {IsSelectedRole, "isSelected"}};
}

void PlaylistsListModel::setPlaylists(const QList<SimplifiedPlaylist> &playlists)
{
    beginResetModel();
    m_playlists = playlists;
    endResetModel();
}

void PlaylistsListModel::setSelectedId(const QString &id)
{
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    // Only the selection role changes, so every row is refreshed for that role instead of
    // resetting the model. An empty list sends nothing.
    if (!m_playlists.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_playlists.size()) - 1), {IsSelectedRole});
}
