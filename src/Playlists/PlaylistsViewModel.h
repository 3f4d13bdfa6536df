#pragma once

#include "PlaylistsListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Where liked tracks go: Liked Songs, or one of the user's own playlists.
// Shared by the profile screen's section and the full list; a new one is made
// each time the profile screen shows.
class PlaylistsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfileScreenViewModel.")
    // Empty while Liked Songs is the choice.
    Q_PROPERTY(QString selectedPlaylistId READ selectedPlaylistId NOTIFY selectedPlaylistChanged FINAL)
    Q_PROPERTY(QString savedTracksCountText READ savedTracksCountText CONSTANT FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    // The section's rows: the first three playlists.
    Q_PROPERTY(PlaylistsListModel *sectionRows READ sectionRows CONSTANT FINAL)
    // The full list's rows: the playlists the search keeps.
    Q_PROPERTY(PlaylistsListModel *filteredRows READ filteredRows CONSTANT FINAL)
    Q_PROPERTY(bool hasMorePlaylists READ hasMorePlaylists NOTIFY playlistsChanged FINAL)

public:
    static constexpr qsizetype sectionSize = 3;

    // `playlists` in display order.
    PlaylistsViewModel(const QList<SimplifiedPlaylist> &playlists, std::optional<qint64> savedTracksAmount,
                       QObject *parent = nullptr);

    // The offered playlists with a stored one from the fourth place on moved to the front.
    [[nodiscard]] static QList<SimplifiedPlaylist> displayOrder(QList<SimplifiedPlaylist> playlists);

    [[nodiscard]] const std::optional<SimplifiedPlaylist> &selectedPlaylist() const { return m_selectedPlaylist; }
    [[nodiscard]] QString selectedPlaylistId() const;
    [[nodiscard]] const QList<SimplifiedPlaylist> &playlists() const { return m_playlists; }
    [[nodiscard]] QString savedTracksCountText() const;
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] QList<SimplifiedPlaylist> filteredPlaylists() const;
    [[nodiscard]] PlaylistsListModel *sectionRows() { return &m_sectionRows; }
    [[nodiscard]] PlaylistsListModel *filteredRows() { return &m_filteredRows; }
    [[nodiscard]] bool hasMorePlaylists() const { return m_playlists.size() > sectionSize; }

    // Takes over the stored playlist if it is still offered, else drops it from the store.
    void restoreSelection();
    Q_INVOKABLE void clearSearch();
    // `inFullList`: chosen in the full list, where a playlist from the fourth
    // place on moves to the front (so the section shows it).
    Q_INVOKABLE void choosePlaylist(const QString &id, bool inFullList);
    Q_INVOKABLE void chooseLikedSongs();

Q_SIGNALS:
    void selectedPlaylistChanged();
    void searchTextChanged();
    void playlistsChanged();

private:
    void setSelectedPlaylist(const std::optional<SimplifiedPlaylist> &playlist);
    void setPlaylists(const QList<SimplifiedPlaylist> &playlists);

    std::optional<SimplifiedPlaylist> m_selectedPlaylist;
    QList<SimplifiedPlaylist> m_playlists;
    std::optional<qint64> m_savedTracksAmount;
    QString m_searchText;
    PlaylistsListModel m_sectionRows;
    PlaylistsListModel m_filteredRows;
};
