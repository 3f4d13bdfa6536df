#include "TracksAPIRouter.h"

#include <QStringList>
#include <QUrl>

namespace {

QueryItems topTracksQuery(const QString &timeRange)
{
    return {{QStringLiteral("limit"), QStringLiteral("50")},
            {QStringLiteral("offset"), QStringLiteral("0")},
            {QStringLiteral("time_range"), timeRange}};
}

} // namespace

TracksAPIRouter TracksAPIRouter::savedTracksAmount()
{
    return TracksAPIRouter(Case::savedTracksAmount);
}

TracksAPIRouter TracksAPIRouter::reommendedTracks(const QString &seed)
{
    return TracksAPIRouter(Case::reommendedTracks, seed);
}

TracksAPIRouter TracksAPIRouter::genreTracks(const QList<Genre> &genres)
{
    return TracksAPIRouter(Case::genreTracks, {}, 0, genres);
}

TracksAPIRouter TracksAPIRouter::saveTrackForCurrentUser(const QString &id, APIGeneration generation)
{
    return TracksAPIRouter(Case::saveTrackForCurrentUser, id, 0, {}, {}, generation);
}

TracksAPIRouter TracksAPIRouter::saveTrackToSelectedPlaylist(const QString &playlistId, const QString &uri,
                                                             APIGeneration generation)
{
    return TracksAPIRouter(Case::saveTrackToSelectedPlaylist, uri, 0, {}, playlistId, generation);
}

TracksAPIRouter TracksAPIRouter::topArtists()
{
    return TracksAPIRouter(Case::topArtists);
}

TracksAPIRouter TracksAPIRouter::searchTracks(const QString &query, qint64 offset)
{
    return TracksAPIRouter(Case::searchTracks, query, offset);
}

TracksAPIRouter TracksAPIRouter::libraryContains(const QStringList &tracks, APIGeneration generation)
{
    return TracksAPIRouter(Case::libraryContains, tracks.join(u','), 0, {}, {}, generation);
}

QString TracksAPIRouter::path() const
{
    switch (m_case) {
    case Case::reommendedTracks:
    case Case::genreTracks:
        return QStringLiteral("/v1/recommendations");
    case Case::saveTrackToSelectedPlaylist:
        // An id that is not one path segment must not reach another route.
        return QStringLiteral("/v1/playlists/%1/%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_playlistId)),
                 m_generation == APIGeneration::development ? QStringLiteral("items") : QStringLiteral("tracks"));
    case Case::shortTermTopTracks:
    case Case::mediumTermTopTracks:
    case Case::longTermTopTracks:
        return QStringLiteral("/v1/me/top/tracks");
    case Case::topArtists:
        return QStringLiteral("/v1/me/top/artists");
    case Case::searchTracks:
        return QStringLiteral("/v1/search");
    case Case::libraryContains:
        return m_generation == APIGeneration::development ? QStringLiteral("/v1/me/library/contains")
                                                          : QStringLiteral("/v1/me/tracks/contains");
    case Case::saveTrackForCurrentUser:
        if (m_generation == APIGeneration::development)
            return QStringLiteral("/v1/me/library");
        break;
    case Case::savedTracksAmount:
        break;
    }
    return QStringLiteral("/v1/me/tracks");
}

QByteArray TracksAPIRouter::method() const
{
    switch (m_case) {
    case Case::saveTrackForCurrentUser:
        return QByteArrayLiteral("PUT");
    case Case::saveTrackToSelectedPlaylist:
        return QByteArrayLiteral("POST");
    default:
        return QByteArrayLiteral("GET");
    }
}

std::optional<QueryItems> TracksAPIRouter::queryItems() const
{
    switch (m_case) {
    case Case::savedTracksAmount:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("1")},
                          {QStringLiteral("offset"), QStringLiteral("0")}};
    case Case::reommendedTracks:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("100")}, {QStringLiteral("seed_tracks"), m_text}};
    case Case::genreTracks:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("100")},
                          {QStringLiteral("seed_genres"), Genre::seedGenresValue(m_genres)}};
    case Case::saveTrackForCurrentUser:
        if (m_generation == APIGeneration::development)
            return QueryItems{{QStringLiteral("uris"), QStringLiteral("spotify:track:") + m_text}};
        return QueryItems{{QStringLiteral("ids"), m_text}};
    case Case::saveTrackToSelectedPlaylist:
        return QueryItems{{QStringLiteral("position"), QStringLiteral("0")}, {QStringLiteral("uris"), m_text}};
    case Case::shortTermTopTracks:
        return topTracksQuery(QStringLiteral("short_term"));
    case Case::mediumTermTopTracks:
        return topTracksQuery(QStringLiteral("medium_term"));
    case Case::topArtists:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("50")},
                          {QStringLiteral("time_range"), QStringLiteral("medium_term")}};
    case Case::searchTracks:
        return QueryItems{{QStringLiteral("q"), m_text},
                          {QStringLiteral("type"), QStringLiteral("track")},
                          {QStringLiteral("limit"), QString::number(searchPageSize)},
                          {QStringLiteral("offset"), QString::number(m_offset)}};
    case Case::libraryContains:
        return QueryItems{
            {m_generation == APIGeneration::development ? QStringLiteral("uris") : QStringLiteral("ids"), m_text}};
    case Case::longTermTopTracks:
        break;
    }
    return topTracksQuery(QStringLiteral("long_term"));
}
