/*
 * Sends liked tracks to the service and keeps each like in the stored pending queue until a save
 * of it goes through. save() queues a like, marks it in flight and tries it once, while
 * retryPendingSaves() walks the queue, skips likes in flight and stops at the first failure. Both
 * go through attempt(), which turns a playlist's lasting refusal into a Liked Songs save. Both
 * hand failures to noteFailure(), which restarts the cool-down that requestSucceeded() checks and,
 * for an error with a wait, arms the single-shot retry timer.
 */
#include "TrackSaveManager.h"

#include "App/InjectedValues.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/TracksProtocol.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Log.h"

#include <algorithm>

namespace {

// The playlist is gone, or no longer the user's to add to.
bool isRefusedForGood(const APIError &error)
{
    // Only an HTTP 403 or 404 counts; a transport failure, a 429 or a 5xx keeps the playlist, and
    // the like is retried there later.
    return error.kind() == APIError::Kind::http && (error.code() == 403 || error.code() == 404);
}

} // namespace

TrackSaveManager::TrackSaveManager(QObject *parent) : QObject(parent)
{
    m_retryTimer.setSingleShot(true);
    // Single-shot, so each wait sets off one pass; a pass already running makes the new one return
    // at once.
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { launch(retryPendingSaves()); });
}

void TrackSaveManager::retryOnEverySuccessfulRequest()
{
    // The observer looks up the container on each call, so it reaches whichever manager is current
    // at that moment, not the one that registered it.
    APIRequestDispatcher::setSuccessObserver(
        [] { InjectedValues::trackSaveManager.currentValue()->requestSucceeded(); });
}

QCoro::Task<FeedbackType> TrackSaveManager::save(QString trackID,
                                                 std::optional<QList<SimplifiedPlaylist>> usersPlaylists)
{
    // A manager replaced in the container finishes what it started.
    const std::shared_ptr<TrackSaveManager> keepAlive = weak_from_this().lock();
    auto playlists = InjectedValues::playlistSelectionStorageManager.currentValue();
    PendingSave save{.trackID = trackID, .playlistID = std::nullopt};
    if (const std::optional<SimplifiedPlaylist> selected = playlists->selectedPlaylist()) {
        // With the playlists unknown, the stored choice stands; with an empty list nothing
        // matches, so the choice is removed and the like goes to Liked Songs.
        const bool isUsersOwn = !usersPlaylists
            || std::ranges::any_of(*usersPlaylists,
                                   [&](const SimplifiedPlaylist &own) { return own.id == selected->id; });
        if (isUsersOwn)
            save.playlistID = selected->id;
        else
            playlists->removeSelectedPlaylist();
    }
    // Queued before it is sent, so a like survives the app being closed
    // mid-request; the queue's retries leave it alone while it is out.
    auto queue = InjectedValues::pendingSavesStorageManager.currentValue();
    queue->addPendingSave(save);
    m_inFlight.append(save);
    const Attempt tried = co_await attempt(save);
    // Unmarked before the queue is touched, so from here on a retry pass may pick the like up
    // again.
    m_inFlight.removeOne(save);
    // Not in the queue any more: a log-out emptied it, and the like belongs to that account.
    const bool isStillQueued = queue->removePendingSave(save);
    if (tried.outcome) {
        // Saves go through again: the queue need not wait out the cool-down.
        m_coolDown = QDeadlineTimer();
        requestSucceeded();
        Q_EMIT likeSettled(FeedbackType::SavedToPlaylist);
        co_return FeedbackType::SavedToPlaylist;
    }
    // The queue gets the save as last tried: after a playlist's refusal that is the Liked Songs
    // form, so the playlist is not tried again.
    if (isStillQueued)
        queue->addPendingSave(tried.save);
    noteFailure(tried.save, tried.outcome.error());
    Q_EMIT likeSettled(FeedbackType::NotSavedYet);
    co_return FeedbackType::NotSavedYet;
}

QCoro::Task<> TrackSaveManager::retryPendingSaves()
{
    // A pass started while another runs does nothing.
    if (m_isRetrying)
        co_return;
    const std::shared_ptr<TrackSaveManager> keepAlive = weak_from_this().lock();
    m_isRetrying = true;
    auto queue = InjectedValues::pendingSavesStorageManager.currentValue();
    for (const PendingSave &save : queue->pendingSaves()) {
        if (m_inFlight.contains(save))
            continue;
        const Attempt tried = co_await attempt(save);
        // Removed whether or not the try succeeded; on failure the tried form is added again, so a
        // like still queued is never lost.
        const bool isStillQueued = queue->removePendingSave(save);
        if (!tried.outcome) {
            if (isStillQueued)
                queue->addPendingSave(tried.save);
            noteFailure(tried.save, tried.outcome.error());
            // The first failure ends the pass; the remaining likes stay queued for the next
            // trigger.
            break;
        }
    }
    m_isRetrying = false;
}

void TrackSaveManager::requestSucceeded()
{
    // No pass while one runs, during the cool-down, or with nothing queued; e.g. a failure sets 30
    // s, so successes within those 30 s start nothing.
    if (m_isRetrying || !m_coolDown.hasExpired()
        || InjectedValues::pendingSavesStorageManager.currentValue()->pendingSaves().isEmpty())
        return;
    launch(retryPendingSaves());
}

QCoro::Task<TrackSaveManager::Attempt> TrackSaveManager::attempt(PendingSave save)
{
    auto tracks = InjectedValues::tracksClient.currentValue();
    if (save.playlistID) {
        Result<void> added = co_await tracks->saveTrackToSelectedPlaylist(*save.playlistID, save.trackURI());
        // A success, or any other failure such as a 429 or a lost connection, keeps the playlist
        // form of the save.
        if (added || !isRefusedForGood(added.error()))
            co_return Attempt{save, added};
        qCWarning(lcNetworking).noquote()
            << "The playlist refused a track, saving to Liked Songs:" << added.error().description();
        auto playlists = InjectedValues::playlistSelectionStorageManager.currentValue();
        // The stored choice is cleared only while it still names the refusing playlist; a choice
        // changed meanwhile stays.
        if (const auto selected = playlists->selectedPlaylist(); selected && selected->id == *save.playlistID)
            playlists->removeSelectedPlaylist();
        save.playlistID.reset();
    }
    Result<void> saved = co_await tracks->saveTrackForCurrentUser(save.trackID);
    co_return Attempt{save, saved};
}

void TrackSaveManager::noteFailure(const PendingSave &save, const APIError &error)
{
    qCWarning(lcNetworking).noquote() << "Track" << save.trackID << "not saved yet:" << error.description();
    // Each failure restarts the cool-down, including one from a retry pass.
    m_coolDown.setRemainingTime(retryCoolDown);
    if (const auto wait = error.retryAfter())
        m_retryTimer.start(std::max(*wait, std::chrono::seconds(1)));
}
