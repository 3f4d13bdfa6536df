#pragma once

#include "APIError.h"
#include "Genres/Genre.h"
#include "Networking/Records/Track.h"
#include "TracksAPIRouter.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

// Tracks to deal and the saves of liked ones. Where the Web API generations
// differ, the client takes the current one's way. Tracks come with or without
// a preview: whether a card needs one is the deck's decision.
class TracksProtocol
{
public:
    virtual ~TracksProtocol() = default;
    // One of the three top-track routes.
    virtual QCoro::Task<Result<QList<Track>>> getTopTracks(TracksAPIRouter route) = 0;
    // How many tracks the user has saved to Liked Songs.
    virtual QCoro::Task<Result<qint64>> getSavedTracksAmount() = 0;
    // The ids of those among the tracks the user has saved to Liked Songs,
    // asked of the service in batches rather than by reading the library.
    virtual QCoro::Task<Result<QSet<QString>>> getSavedTrackIds(QList<Track> among) = 0;
    // Tracks like the seed tracks: recommendations, or where there are none,
    // tracks of the seeds' artists and of the user's top artists.
    virtual QCoro::Task<Result<QList<Track>>> getRecommendedTracks(QList<Track> seeds) = 0;
    // Tracks of the genres: recommendations, or where there are none, searches.
    virtual QCoro::Task<Result<QList<Track>>> getGenreTracks(QList<Genre> genres) = 0;
    virtual QCoro::Task<Result<void>> saveTrackForCurrentUser(QString id) = 0;
    virtual QCoro::Task<Result<void>> saveTrackToSelectedPlaylist(QString playlistId, QString uri) = 0;
};
