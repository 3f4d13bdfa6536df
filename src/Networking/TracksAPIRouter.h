#pragma once

#include "APIGeneration.h"
#include "Genres/Genre.h"
#include "WebAPIRoute.h"

#include <QList>

// The endpoints the deck deals from and saves to: library, top tracks and
// artists, recommendations, search and saves. The saves and the library check
// take the Web API generation they are meant for.
class TracksAPIRouter : public WebAPIRoute
{
public:
    enum class Case {
        savedTracksAmount,
        reommendedTracks,
        genreTracks,
        saveTrackForCurrentUser,
        saveTrackToSelectedPlaylist,
        shortTermTopTracks,
        mediumTermTopTracks,
        longTermTopTracks,
        topArtists,
        searchTracks,
        libraryContains,
    };

    // Search pages hold at most this many tracks for development-mode apps.
    static constexpr int searchPageSize = 10;
    // The most tracks one library check may ask about.
    static constexpr qsizetype libraryContainsLimit(APIGeneration generation)
    {
        return generation == APIGeneration::development ? 40 : 50;
    }

    // The library's first track: its page tells how many there are.
    static TracksAPIRouter savedTracksAmount();
    // Seed track ids, joined by ",".
    static TracksAPIRouter reommendedTracks(const QString &seed);
    static TracksAPIRouter genreTracks(const QList<Genre> &genres);
    static TracksAPIRouter saveTrackForCurrentUser(const QString &id,
                                                   APIGeneration generation = APIGeneration::extended);
    // Into the playlist chosen when the like was made: a later change of the
    // choice, or a save tried again from the queue, must not redirect it.
    static TracksAPIRouter saveTrackToSelectedPlaylist(const QString &playlistId, const QString &uri,
                                                       APIGeneration generation = APIGeneration::extended);
    // The user's most listened artists of the last months.
    static TracksAPIRouter topArtists();
    // One page of tracks matching a search query, e.g. genre:"hip-hop".
    static TracksAPIRouter searchTracks(const QString &query, qint64 offset);
    // Which of these tracks are in the user's library: track ids where the
    // generation is extended, track URIs where it is development.
    static TracksAPIRouter libraryContains(const QStringList &tracks, APIGeneration generation);
    static TracksAPIRouter shortTermTopTracks() { return TracksAPIRouter(Case::shortTermTopTracks); }
    static TracksAPIRouter mediumTermTopTracks() { return TracksAPIRouter(Case::mediumTermTopTracks); }
    static TracksAPIRouter longTermTopTracks() { return TracksAPIRouter(Case::longTermTopTracks); }

    [[nodiscard]] Case routeCase() const { return m_case; }

    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override;
    [[nodiscard]] std::optional<QueryItems> queryItems() const override;

private:
    // The payload of a case: a text (seed, id, uri, uris or query), an offset, genres, or a playlist id.
    explicit TracksAPIRouter(Case routeCase, QString text = {}, qint64 offset = 0, QList<Genre> genres = {},
                             QString playlistId = {}, APIGeneration generation = APIGeneration::extended)
        : m_case(routeCase), m_generation(generation), m_offset(offset), m_text(std::move(text)),
          m_genres(std::move(genres)), m_playlistId(std::move(playlistId))
    {
    }

    Case m_case;
    APIGeneration m_generation;
    qint64 m_offset;
    QString m_text;
    QList<Genre> m_genres;
    QString m_playlistId;
};
