#include "TracksAPIRouter.h"

#include <QUrl>

namespace {

QueryItems topTracksQuery(const QString &timeRange)
{
    return {{QStringLiteral("limit"), QStringLiteral("50")},
            {QStringLiteral("offset"), QStringLiteral("0")},
            {QStringLiteral("time_range"), timeRange}};
}

} // namespace

TracksAPIRouter TracksAPIRouter::savedTracks(qint64 offset)
{
    return TracksAPIRouter(Case::savedTracks, {}, offset);
}

TracksAPIRouter TracksAPIRouter::reommendedTracks(const QString &seed)
{
    return TracksAPIRouter(Case::reommendedTracks, seed);
}

TracksAPIRouter TracksAPIRouter::genreTracks(const QList<Genre> &genres)
{
    return TracksAPIRouter(Case::genreTracks, {}, 0, genres);
}

TracksAPIRouter TracksAPIRouter::saveTrackForCurrentUser(const QString &id)
{
    return TracksAPIRouter(Case::saveTrackForCurrentUser, id);
}

TracksAPIRouter TracksAPIRouter::saveTrackToSelectedPlaylist(const QString &playlistId, const QString &uri)
{
    return TracksAPIRouter(Case::saveTrackToSelectedPlaylist, uri, 0, {}, playlistId);
}

QString TracksAPIRouter::path() const
{
    switch (m_case) {
    case Case::reommendedTracks:
    case Case::genreTracks:
        return QStringLiteral("/v1/recommendations");
    case Case::saveTrackToSelectedPlaylist:
        // An id that is not one path segment must not reach another route.
        return QStringLiteral("/v1/playlists/%1/tracks").arg(QString::fromLatin1(QUrl::toPercentEncoding(m_playlistId)));
    case Case::shortTermTopTracks:
    case Case::mediumTermTopTracks:
    case Case::longTermTopTracks:
        return QStringLiteral("/v1/me/top/tracks");
    case Case::savedTracks:
    case Case::saveTrackForCurrentUser:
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
    case Case::savedTracks:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("50")},
                          {QStringLiteral("offset"), QString::number(m_offset)}};
    case Case::reommendedTracks:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("100")}, {QStringLiteral("seed_tracks"), m_text}};
    case Case::genreTracks:
        return QueryItems{{QStringLiteral("limit"), QStringLiteral("100")},
                          {QStringLiteral("seed_genres"), Genre::seedGenresValue(m_genres)}};
    case Case::saveTrackForCurrentUser:
        return QueryItems{{QStringLiteral("ids"), m_text}};
    case Case::saveTrackToSelectedPlaylist:
        return QueryItems{{QStringLiteral("position"), QStringLiteral("0")}, {QStringLiteral("uris"), m_text}};
    case Case::shortTermTopTracks:
        return topTracksQuery(QStringLiteral("short_term"));
    case Case::mediumTermTopTracks:
        return topTracksQuery(QStringLiteral("medium_term"));
    case Case::longTermTopTracks:
        break;
    }
    return topTracksQuery(QStringLiteral("long_term"));
}
