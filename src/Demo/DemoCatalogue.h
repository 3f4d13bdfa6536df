#pragma once

#include "Genres/Genre.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class DemoNameGenerator;
class QRandomGenerator;

// The generated music catalogue: the same artists, albums and tracks on every
// run, spread over every genre seed. Tracks and albums refer to each other by
// index into the lists here.
class DemoCatalogue
{
public:
    struct Artist
    {
        QString id;
        QString name;
        // The first is the artist's main genre.
        QList<Genre> genres;
        int popularity = 0;
        int followers = 0;
    };
    struct Album
    {
        QString id;
        QString name;
        QString albumType;
        QList<qsizetype> artists;
        // Both empty for an album Spotify sends without a release date.
        QString releaseDate;
        QString releaseDatePrecision;
        qsizetype totalTracks = 0;
        // False when the largest cover comes without its height and width.
        bool largestCoverMeasured = true;
    };
    struct Track
    {
        QString id;
        QString name;
        qsizetype album = 0;
        QList<qsizetype> artists;
        int trackNumber = 0;
        int durationMs = 0;
        bool isExplicit = false;
        int popularity = 0;
        bool hasPreview = true;
        QString isrc;

        [[nodiscard]] QString uri() const { return QStringLiteral("spotify:track:") + id; }
    };

    static constexpr int defaultArtistsPerGenre = 5;

    // About 2,900 tracks at the default; the same seed, so the same first artists, at any size.
    explicit DemoCatalogue(int artistsPerGenre = defaultArtistsPerGenre);

    [[nodiscard]] const QList<Artist> &artists() const { return m_artists; }
    [[nodiscard]] const QList<Album> &albums() const { return m_albums; }
    [[nodiscard]] const QList<Track> &tracks() const { return m_tracks; }
    // The first artist of a track, whose genres the track counts under.
    [[nodiscard]] const Artist &mainArtist(qsizetype track) const
    {
        return m_artists.at(m_tracks.at(track).artists.first());
    }

    // Indexes into tracks(); nothing for an unknown id.
    [[nodiscard]] std::optional<qsizetype> trackIndex(const QString &id) const;
    [[nodiscard]] std::optional<qsizetype> trackIndexOfURI(const QString &uri) const;
    [[nodiscard]] bool hasAlbum(const QString &id) const { return m_albumIds.contains(id); }
    [[nodiscard]] bool hasArtist(const QString &id) const { return m_artistIds.contains(id); }
    // Tracks by an artist of the genre, in catalogue order.
    [[nodiscard]] QList<qsizetype> tracksOfGenre(Genre genre) const { return m_genreTracks.value(genre); }
    [[nodiscard]] static std::optional<Genre> genreOfSeed(const QString &seed);

    // A Spotify-style id: 22 base62 characters.
    static QString base62Id(QRandomGenerator &random);

private:
    void addAlbum(qsizetype artist, const QString &albumType, int trackCount, QRandomGenerator &random,
                  DemoNameGenerator &names);

    QList<Artist> m_artists;
    QList<Album> m_albums;
    QList<Track> m_tracks;
    QHash<QString, qsizetype> m_trackIndexes;
    QSet<QString> m_albumIds;
    QSet<QString> m_artistIds;
    QHash<Genre, QList<qsizetype>> m_genreTracks;
};
