#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class DemoCatalogue;
struct DemoUser;

// The demo user's library: saved tracks (with a few local files among them),
// own and followed playlists, followed artists and top tracks. Built from the
// catalogue the same way every time; saves and playlist additions change it
// until the service goes away.
class DemoLibrary
{
public:
    // A song from the user's own computer: Spotify lists it, but knows it by names only.
    struct LocalFile
    {
        QString artist;
        QString album;
        QString title;
        int durationMs = 0;

        // spotify:local:<artist>:<album>:<title>:<seconds>, each name form-encoded.
        [[nodiscard]] QString uri() const;
    };
    struct SavedTrack
    {
        // An index into the catalogue's tracks, or a local file.
        std::variant<qsizetype, LocalFile> item;
        QDateTime addedAt;

        [[nodiscard]] const qsizetype *catalogueTrack() const { return std::get_if<qsizetype>(&item); }
    };
    struct Playlist
    {
        // mosaic: several sizes, the largest unmeasured (null height and width).
        enum class Images { cover, mosaic, empty, absent };

        QString id;
        QString name;
        QString description;
        QString ownerId;
        QString ownerName;
        bool isPublic = true;
        bool collaborative = false;
        QList<qsizetype> tracks;
        Images images = Images::cover;
        // Its summary comes as "items" with "tracks" null, the name Spotify gives
        // it for apps in development mode since 2026.
        bool summaryAsItems = false;
        int version = 1;

        // Changes with every edit, as the Web API's does.
        [[nodiscard]] QString snapshotId() const;
    };
    enum class TimeRange { shortTerm, mediumTerm, longTerm };

    explicit DemoLibrary(const DemoCatalogue &catalogue);

    // Whose library this is.
    [[nodiscard]] static const DemoUser &owner();

    // Each rebuilds the saved tracks: the first so many catalogue tracks, with
    // so many local files among them (second, eighth, 21st, then every 13th, or last).
    void setSavedTracksCount(int count);
    void setLocalFilesCount(int count);
    // Newest first.
    [[nodiscard]] const QList<SavedTrack> &savedTracks() const { return m_savedTracks; }
    // Puts the tracks not saved yet at the front, in the given order.
    void save(const QList<qsizetype> &tracks);
    [[nodiscard]] bool isSaved(qsizetype track) const;

    void setPlaylistsCount(int count);
    [[nodiscard]] const QList<Playlist> &playlists() const { return m_playlists; }
    // Where the list of playlists has the entry Spotify sends as null (one of
    // its own playlists it no longer serves): third, or last in a shorter list.
    [[nodiscard]] qsizetype nullPlaylistPosition() const;
    [[nodiscard]] std::optional<qsizetype> playlistIndex(const QString &id) const;
    // Inserts at `position` (0 ... the playlist's length) and makes a new snapshot.
    void addToPlaylist(qsizetype playlist, const QList<qsizetype> &tracks, qsizetype position);
    // The index-th of the user's own, or of the followed, playlists; nothing past the end.
    [[nodiscard]] std::optional<QString> playlistId(bool owned, int index) const;

    [[nodiscard]] const QList<qsizetype> &followedArtists() const { return m_followedArtists; }
    [[nodiscard]] QList<qsizetype> topTracks(TimeRange range) const;

    // Grows with every change: what was read at one revision holds until the next.
    [[nodiscard]] quint64 revision() const { return m_revision; }

private:
    void buildSavedTracks();

    const DemoCatalogue &m_catalogue;
    quint64 m_revision = 0;
    int m_savedCatalogueTracks = 0;
    int m_localFiles = 0;
    QList<SavedTrack> m_savedTracks;
    // The catalogue tracks among them, for the library checks.
    QSet<qsizetype> m_savedCatalogueSet;
    QList<Playlist> m_playlists;
    QList<qsizetype> m_followedArtists;
    QList<qsizetype> m_topTracks[3];
};
