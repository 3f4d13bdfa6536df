#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DemoCatalogue;

// The demo user's library: saved tracks, own and followed playlists, followed
// artists and top tracks. Built from the catalogue the same way every time;
// saves and playlist additions change it until the service goes away.
class DemoLibrary
{
public:
    struct SavedTrack
    {
        qsizetype track = 0;
        QDateTime addedAt;
    };
    struct Playlist
    {
        enum class Images { cover, empty, absent };

        QString id;
        QString name;
        QString description;
        QString ownerId;
        QString ownerName;
        bool isPublic = true;
        bool collaborative = false;
        QList<qsizetype> tracks;
        Images images = Images::cover;
        int version = 1;

        // Changes with every edit, as the Web API's does.
        [[nodiscard]] QString snapshotId() const;
    };
    enum class TimeRange { shortTerm, mediumTerm, longTerm };

    explicit DemoLibrary(const DemoCatalogue &catalogue);

    [[nodiscard]] static QString userId();
    [[nodiscard]] static QString userName();

    void setSavedTracksCount(int count);
    // Newest first.
    [[nodiscard]] const QList<SavedTrack> &savedTracks() const { return m_savedTracks; }
    // Puts the tracks not saved yet at the front, in the given order.
    void save(const QList<qsizetype> &tracks);

    void setPlaylistsCount(int count);
    [[nodiscard]] const QList<Playlist> &playlists() const { return m_playlists; }
    [[nodiscard]] std::optional<qsizetype> playlistIndex(const QString &id) const;
    // Inserts at `position` (0 ... the playlist's length) and makes a new snapshot.
    void addToPlaylist(qsizetype playlist, const QList<qsizetype> &tracks, qsizetype position);
    // The index-th of the user's own, or of the followed, playlists; nothing past the end.
    [[nodiscard]] std::optional<QString> playlistId(bool owned, int index) const;

    [[nodiscard]] const QList<qsizetype> &followedArtists() const { return m_followedArtists; }
    [[nodiscard]] QList<qsizetype> topTracks(TimeRange range) const;

private:
    const DemoCatalogue &m_catalogue;
    QList<SavedTrack> m_savedTracks;
    QList<Playlist> m_playlists;
    QList<qsizetype> m_followedArtists;
    QList<qsizetype> m_topTracks[3];
};
