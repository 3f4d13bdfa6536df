#pragma once

#include "FeedbackType.h"
#include "Networking/APIError.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSave.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// Saves liked tracks where the user wants them, and keeps the likes the
// service did not take in the pending queue until it does: a like is never
// lost, and never reported as saved before the service said so.
class TrackSaveManager : public QObject, public std::enable_shared_from_this<TrackSaveManager>
{
    Q_OBJECT

public:
    // How long retries triggered by other requests' success wait after a failed one.
    static constexpr std::chrono::seconds retryCoolDown{30};

    explicit TrackSaveManager(QObject *parent = nullptr);

    // Sends every 2xx reply of the dispatcher to the manager in the container.
    static void retryOnEverySuccessfulRequest();

    // Saves a liked track to the stored playlist, or to Liked Songs. The
    // user's own playlists, when known, tell whether the stored one is still
    // theirs; unknown (their fetch failed) they leave the choice alone.
    // Gives SavedToPlaylist, or NotSavedYet with the like queued.
    QCoro::Task<FeedbackType> save(QString trackID, std::optional<QList<SimplifiedPlaylist>> usersPlaylists);
    // Tries the queued saves, oldest first, until one fails; that one moves to the back.
    QCoro::Task<> retryPendingSaves();
    // Another request went through: the service may take the queue now.
    void requestSucceeded();

Q_SIGNALS:
    // A like's first try is over: SavedToPlaylist, or NotSavedYet with the like queued.
    void likeSettled(FeedbackTypes::FeedbackType feedback);

private:
    // One try of a save; a playlist that refuses the track gives way to Liked
    // Songs, so the save that was tried last comes back with the outcome.
    struct Attempt
    {
        PendingSave save;
        Result<void> outcome;
    };
    static QCoro::Task<Attempt> attempt(PendingSave save);
    void noteFailure(const PendingSave &save, const APIError &error);

    bool m_isRetrying = false;
    // Likes being sent for the first time; they are queued already.
    QList<PendingSave> m_inFlight;
    // Retries set off by other requests wait until then after a failure.
    QDeadlineTimer m_coolDown;
    // Fires at the end of a 429's Retry-After.
    QTimer m_retryTimer;
};
