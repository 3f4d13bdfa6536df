#include "TracksClient.h"

#include "APIRequestDispatcher.h"
#include "PagedFetch.h"
#include "Records/RecommendedTracksWrapper.h"
#include "Records/SavedTracksWrapper.h"
#include "Records/TracksWrapper.h"

#include <algorithm>
#include <iterator>

namespace {

// A card needs a clip to play: tracks without a preview are never dealt.
QList<Track> playable(const QList<Track> &tracks)
{
    QList<Track> withPreview;
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(withPreview),
                 [](const Track &track) { return track.previewURL.has_value(); });
    return withPreview;
}

QCoro::Task<Result<QList<Track>>> recommendations(TracksAPIRouter route)
{
    const Result<RecommendedTracksWrapper> reply = co_await APIRequestDispatcher::request<RecommendedTracksWrapper>(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return playable(reply->tracks);
}

} // namespace

QCoro::Task<Result<QList<Track>>> TracksClient::getTopTracks(TracksAPIRouter route)
{
    const Result<TracksWrapper> reply = co_await APIRequestDispatcher::request<TracksWrapper>(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return playable(reply->tracks);
}

QCoro::Task<Result<QList<Track>>> TracksClient::getAllSavedTracks()
{
    return fetchAllPages<SavedTracksWrapper, Track>(&TracksAPIRouter::savedTracks, [](const SavedTracksWrapper &page) {
        QList<Track> tracks;
        tracks.reserve(page.tracks.size());
        std::transform(page.tracks.cbegin(), page.tracks.cend(), std::back_inserter(tracks),
                       [](const SavedTrack &saved) { return saved.track; });
        return tracks;
    });
}

QCoro::Task<Result<QList<Track>>> TracksClient::getRecommendedTracks(QString seed)
{
    return recommendations(TracksAPIRouter::reommendedTracks(seed));
}

QCoro::Task<Result<QList<Track>>> TracksClient::getGenreTracks(QList<Genre> genres)
{
    return recommendations(TracksAPIRouter::genreTracks(genres));
}

QCoro::Task<Result<void>> TracksClient::saveTrackForCurrentUser(QString id)
{
    return APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::saveTrackForCurrentUser(id));
}

QCoro::Task<Result<void>> TracksClient::saveTrackToSelectedPlaylist(QString playlistId, QString uri)
{
    return APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::saveTrackToSelectedPlaylist(playlistId, uri));
}
