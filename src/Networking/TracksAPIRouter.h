#pragma once

#include "Genres/Genre.h"
#include "WebAPIRoute.h"

#include <QList>

// The track endpoints: library, top tracks, recommendations and saves.
class TracksAPIRouter : public WebAPIRoute
{
public:
    enum class Case {
        savedTracks,
        reommendedTracks,
        genreTracks,
        saveTrackForCurrentUser,
        saveTrackToSelectedPlaylist,
        shortTermTopTracks,
        mediumTermTopTracks,
        longTermTopTracks,
    };

    static TracksAPIRouter savedTracks(qint64 offset);
    // Seed track ids, joined by ",".
    static TracksAPIRouter reommendedTracks(const QString &seed);
    static TracksAPIRouter genreTracks(const QList<Genre> &genres);
    static TracksAPIRouter saveTrackForCurrentUser(const QString &id);
    // Into the playlist chosen when the like was made: a later change of the
    // choice, or a save tried again from the queue, must not redirect it.
    static TracksAPIRouter saveTrackToSelectedPlaylist(const QString &playlistId, const QString &uri);
    static TracksAPIRouter shortTermTopTracks() { return TracksAPIRouter(Case::shortTermTopTracks); }
    static TracksAPIRouter mediumTermTopTracks() { return TracksAPIRouter(Case::mediumTermTopTracks); }
    static TracksAPIRouter longTermTopTracks() { return TracksAPIRouter(Case::longTermTopTracks); }

    [[nodiscard]] Case routeCase() const { return m_case; }

    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override;
    [[nodiscard]] std::optional<QueryItems> queryItems() const override;

private:
    // The payload of a case: a text (seed, id or uri), an offset, genres, or a playlist id.
    explicit TracksAPIRouter(Case routeCase, QString text = {}, qint64 offset = 0, QList<Genre> genres = {},
                             QString playlistId = {})
        : m_case(routeCase), m_offset(offset), m_text(std::move(text)), m_genres(std::move(genres)),
          m_playlistId(std::move(playlistId))
    {
    }

    Case m_case;
    qint64 m_offset;
    QString m_text;
    QList<Genre> m_genres;
    QString m_playlistId;
};
