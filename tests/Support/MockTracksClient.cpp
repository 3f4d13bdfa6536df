/*
 * Fake tracks client built on three fixed sample tracks. The top-tracks call returns them, the
 * recommendation and genre calls return an empty list, the saved-track queries report zero or an
 * empty set, and both saves succeed. Every method checks shouldThrowError first and, when it is
 * set, returns an APIError with code 123 and a message for that call instead. Each coroutine
 * returns without awaiting anything, so no request is ever made.
 */
#include "MockTracksClient.h"

namespace {

// The one code every failure of this mock carries.
constexpr int errorCode = 123;

// Everything is derived from the id. For id X the track gets URI spotify:track:X, the artist gets
// id X-artist, the album is named after the track plus " (Deluxe)", and there is a single 640x640
// cover. The same Artist value is both the album's and the track's only performer.
Track sampleTrack(const QString &id, const QString &name, const QString &artist, const QString &releaseDate)
{
    Album album;
    album.albumType = QStringLiteral("album");
    album.externalURLs = ExternalURLs{.spotify = QStringLiteral("https://open.spotify.com/album/") + id};
    album.name = name + QStringLiteral(" (Deluxe)");
    album.releaseDate = releaseDate;
    album.images = {SpotifyImage{.url = QStringLiteral("https://i.scdn.co/image/") + id, .height = 640, .width = 640}};
    Artist performer{.externalURLs = std::nullopt, .id = id + QStringLiteral("-artist"), .name = artist};
    album.artists = {performer};

    Track track;
    track.album = album;
    track.artists = QList<Artist>{performer};
    track.id = id;
    track.name = name;
    track.previewURL = QStringLiteral("https://p.scdn.co/mp3-preview/") + id;
    track.isExplicit = false;
    track.uri = QStringLiteral("spotify:track:") + id;
    return track;
}

} // namespace

// The release dates come at three precisions: a full date, a year alone, and a year with a month.
QList<Track> MockTracksClient::sampleTracks()
{
    return {
        sampleTrack(QStringLiteral("4uLU6hMCjMI75M1A2tKUQC"), QStringLiteral("Northern Lights"),
                    QStringLiteral("Aurora Vale"), QStringLiteral("2019-03-08")),
        sampleTrack(QStringLiteral("7ouMYWpwJ422jRcDASZB7P"), QStringLiteral("Paper Boats"),
                    QStringLiteral("The Harbour Lights"), QStringLiteral("2004")),
        sampleTrack(QStringLiteral("0VjIjW4GlUZAMYd2vXMi3b"), QStringLiteral("Slow Orbit"),
                    QStringLiteral("Mira Kestrel"), QStringLiteral("2021-11")),
    };
}

// Shared by the list-returning calls: when shouldThrowError is set, the error replaces the given
// tracks.
Result<QList<Track>> MockTracksClient::tracksOr(const QList<Track> &tracks, const QString &errorMessage) const
{
    if (shouldThrowError)
        return std::unexpected(APIError::other(errorCode, errorMessage));
    return tracks;
}

// Success for both save calls is an empty Result<void>. A failure carries the same message
// whichever save was asked for.
Result<void> MockTracksClient::saved() const
{
    if (shouldThrowError)
        return std::unexpected(APIError::other(errorCode, QStringLiteral("Save trackID to your music library error")));
    return {};
}

QCoro::Task<Result<QList<Track>>> MockTracksClient::getTopTracks(TracksAPIRouter)
{
    co_return tracksOr(sampleTracks(), QStringLiteral("Top tracks error"));
}

// An empty library: zero saved tracks.
QCoro::Task<Result<qint64>> MockTracksClient::getSavedTracksAmount()
{
    if (shouldThrowError)
        co_return std::unexpected(APIError::other(errorCode, QStringLiteral("Saved tracks error")));
    co_return 0;
}

// Nothing among the given tracks counts as saved, whatever is passed.
QCoro::Task<Result<QSet<QString>>> MockTracksClient::getSavedTrackIds(QList<Track>)
{
    if (shouldThrowError)
        co_return std::unexpected(APIError::other(errorCode, QStringLiteral("Saved tracks error")));
    co_return QSet<QString>();
}

// The seeds are ignored. An empty list means no cards from this source, not an error.
QCoro::Task<Result<QList<Track>>> MockTracksClient::getRecommendedTracks(QList<Track>)
{
    co_return tracksOr({}, QStringLiteral("Recommended tracks error"));
}

QCoro::Task<Result<QList<Track>>> MockTracksClient::getGenreTracks(QList<Genre>)
{
    co_return tracksOr({}, QStringLiteral("Recommended tracks error"));
}

QCoro::Task<Result<void>> MockTracksClient::saveTrackForCurrentUser(QString)
{
    co_return saved();
}

QCoro::Task<Result<void>> MockTracksClient::saveTrackToSelectedPlaylist(QString, QString)
{
    co_return saved();
}
