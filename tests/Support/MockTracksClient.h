#pragma once

#include "Networking/TracksProtocol.h"

// Stands in for the tracks client: fixed sample tracks, or the same error
// for every call when shouldThrowError is set.
class MockTracksClient : public TracksProtocol
{
public:
    bool shouldThrowError = false;

    // The sample the top-track call returns.
    static QList<Track> sampleTracks();

    QCoro::Task<Result<QList<Track>>> getTopTracks(TracksAPIRouter route) override;
    QCoro::Task<Result<qint64>> getSavedTracksAmount() override;
    QCoro::Task<Result<QSet<QString>>> getSavedTrackIds(QList<Track> among) override;
    QCoro::Task<Result<QList<Track>>> getRecommendedTracks(QList<Track> seeds) override;
    QCoro::Task<Result<QList<Track>>> getGenreTracks(QList<Genre> genres) override;
    QCoro::Task<Result<void>> saveTrackForCurrentUser(QString id) override;
    QCoro::Task<Result<void>> saveTrackToSelectedPlaylist(QString playlistId, QString uri) override;

private:
    [[nodiscard]] Result<QList<Track>> tracksOr(const QList<Track> &tracks, const QString &errorMessage) const;
    [[nodiscard]] Result<void> saved() const;
};
