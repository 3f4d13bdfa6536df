#pragma once

#include "Networking/Records/SimplifiedPlaylist.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// Playlist rows for the picker: name, cover, track count, link, and whether
// the row is the chosen playlist.
class PlaylistsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlaylistsViewModel.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        CoverURLRole,
        TrackCountTextRole,
        LinkRole,
        IsSelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<SimplifiedPlaylist> &playlists() const { return m_playlists; }
    void setPlaylists(const QList<SimplifiedPlaylist> &playlists);
    // Marks the row with this id; an empty id marks none.
    void setSelectedId(const QString &id);

private:
    QList<SimplifiedPlaylist> m_playlists;
    QString m_selectedId;
};
