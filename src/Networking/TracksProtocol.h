#pragma once

#include "ApiError.h"
#include "Genres/Genre.h"
#include "Networking/Records/Track.h"
#include "TracksAPIRouter.h"

#include <QCoroTask>
#include <QList>

// Tracks to deal and the saves of liked ones.
class TracksProtocol
{
public:
    virtual ~TracksProtocol() = default;
    // One of the three top-track routes; only tracks with a preview.
    virtual QCoro::Task<Result<QList<Track>>> getTopTracks(TracksAPIRouter route) = 0;
    // The whole library, page by page.
    virtual QCoro::Task<Result<QList<Track>>> getAllSavedTracks() = 0;
    // Seeded by track ids joined by ","; only tracks with a preview.
    virtual QCoro::Task<Result<QList<Track>>> getRecommendedTracks(QString seed) = 0;
    // Seeded by genres; only tracks with a preview.
    virtual QCoro::Task<Result<QList<Track>>> getGenreTracks(QList<Genre> genres) = 0;
    virtual QCoro::Task<Result<void>> saveTrackForCurrentUser(QString id) = 0;
    virtual QCoro::Task<Result<void>> saveTrackToSelectedPlaylist(QString playlistId, QString uri) = 0;
};
