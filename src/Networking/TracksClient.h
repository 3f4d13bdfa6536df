/*
 * Declares the concrete client behind TracksProtocol and overrides all seven of its calls. Each
 * call returns a QCoro task whose Result holds either the value or an error.
 */
#pragma once

#include "TracksProtocol.h"

class TracksClient : public TracksProtocol
{
public:
    QCoro::Task<Result<QList<Track>>> getTopTracks(TracksAPIRouter route) override;
    QCoro::Task<Result<qint64>> getSavedTracksAmount() override;
    QCoro::Task<Result<QSet<QString>>> getSavedTrackIds(QList<Track> among) override;
    QCoro::Task<Result<QList<Track>>> getRecommendedTracks(QList<Track> seeds) override;
    QCoro::Task<Result<QList<Track>>> getGenreTracks(QList<Genre> genres) override;
    QCoro::Task<Result<void>> saveTrackForCurrentUser(QString id) override;
    QCoro::Task<Result<void>> saveTrackToSelectedPlaylist(QString playlistId, QString uri) override;
};
