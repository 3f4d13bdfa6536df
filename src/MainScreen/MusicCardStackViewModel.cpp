/*
 * Deals one list as a deck. loadSong shows the track at the current index once its SongPreparation
 * finishes. show then prepares the following track into m_next and preloads its clip into the
 * sound manager. A swipe or skip calls advance, which shows m_next at once when it is fetched,
 * else drops to the loading state. The run guard m_loads lets a newer load or an immediate advance
 * silence an older load still waiting.
 */
#include "MusicCardStackViewModel.h"

#include "App/InjectedValues.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "SongPreparation.h"
#include "TrackSaveManager.h"

#include <QCoroSignal>

MusicCardStackViewModel::MusicCardStackViewModel(QObject *parent) : QObject(parent) {}

// With no list, the flag stays false, so handleSwipe later passes no playlists to the save
// manager.
MusicCardStackViewModel::MusicCardStackViewModel(QList<Track> tracks,
                                                 std::optional<QList<SimplifiedPlaylist>> usersPlaylists,
                                                 QObject *parent)
    : QObject(parent), m_tracks(std::move(tracks)),
      m_usersPlaylists(usersPlaylists.value_or(QList<SimplifiedPlaylist>())),
      m_hasFetchedUsersPlaylists(usersPlaylists.has_value())
{
}

void MusicCardStackViewModel::setTracks(const QList<Track> &tracks)
{
    m_tracks = tracks;
    // Prepared from the old list, it may be another track now.
    m_next.reset();
    Q_EMIT tracksChanged();
}

void MusicCardStackViewModel::setUsersPlaylists(const QList<SimplifiedPlaylist> &playlists)
{
    m_usersPlaylists = playlists;
    Q_EMIT usersPlaylistsChanged();
}

void MusicCardStackViewModel::setHasFetchedUsersPlaylists(bool hasFetched)
{
    if (m_hasFetchedUsersPlaylists == hasFetched)
        return;
    m_hasFetchedUsersPlaylists = hasFetched;
    Q_EMIT usersPlaylistsChanged();
}

void MusicCardStackViewModel::setSoundManager(SoundManager *soundManager)
{
    if (m_soundManager == soundManager)
        return;
    m_soundManager = soundManager;
    Q_EMIT soundManagerChanged();
}

bool MusicCardStackViewModel::isNextSongPrepared() const
{
    return isNextSongFetched() && m_isNextClipLoaded;
}

bool MusicCardStackViewModel::isNextSongFetched() const
{
    // Only a finished preparation made for exactly the next index counts: with the current index
    // at 2, m_next must be for 3. After setTracks empties m_next, this is false.
    return m_next && m_nextIndex == m_currentTrackIndex + 1 && m_next->isFinished();
}

QCoro::Task<> MusicCardStackViewModel::loadSong()
{
    // Starting a run here makes any earlier load still awaiting a preparation return without
    // showing its song.
    const RunGuard::Run run = m_loads.start();
    setState(MusicCardStackViewState::isLoadingSong());
    if (m_tracks.isEmpty()) {
        setState(MusicCardStackViewState::hasGotToTheEndOfSongs());
        co_return;
    }
    // An index past the end, such as 10 in a ten-track list after the last swipe, resets to 0 and
    // reports the end instead of reading out of range.
    if (m_currentTrackIndex < 0 || m_currentTrackIndex >= m_tracks.size()) {
        setCurrentTrackIndex(0);
        setState(MusicCardStackViewState::hasGotToTheEndOfSongs());
        co_return;
    }

    // Held here, it outlives this model if the wait does.
    const std::shared_ptr<SongPreparation> preparation = preparationFor(m_currentTrackIndex);
    if (!preparation->isFinished()) {
        const auto finished = co_await qCoro(preparation.get(), &SongPreparation::finished);
        Q_UNUSED(finished);
        // A newer load, or an advance that showed the next card, stopped this run, so this late
        // result is dropped.
        if (!run.isCurrent())
            co_return;
    }
    show(*preparation);
}

QCoro::Task<> MusicCardStackViewModel::handleSwipe(SwipeStatus status, Song song)
{
    if (status == SwipeStatus::None)
        co_return;
    // Recorded before the save, so a like the service refuses or that outlives
    // this stack still never comes back.
    InjectedValues::tracksStorageManager.currentValue()->saveTrackID(song.id);
    advance();
    if (status == SwipeStatus::Dislike)
        co_return;

    // The next card is up already; the save goes on behind it, and its badge
    // comes from the save manager, which outlives this deck.
    // Out of the co_await: g++ 12 destroys a conditional's temporary there twice.
    std::optional<QList<SimplifiedPlaylist>> usersPlaylists;
    if (m_hasFetchedUsersPlaylists)
        usersPlaylists = m_usersPlaylists;
    const std::shared_ptr<TrackSaveManager> saver = InjectedValues::trackSaveManager.currentValue();
    co_await saver->save(song.id, std::move(usersPlaylists));
}

void MusicCardStackViewModel::startLoadingSong()
{
    launch(loadSong());
}

void MusicCardStackViewModel::swipeCurrentSong(SwipeStatus status)
{
    // Only a loaded card has a song to swipe; in the loading or error state the swipe is ignored.
    if (m_state.kind() == MusicCardStackViewState::Kind::Loaded)
        launch(handleSwipe(status, m_state.song()));
}

void MusicCardStackViewModel::skipFailedSong()
{
    // Only an error card can be passed this way, and the track is not recorded as swiped.
    if (m_state.kind() != MusicCardStackViewState::Kind::Error)
        return;
    advance();
}

void MusicCardStackViewModel::advance()
{
    // A clip still loading into the idle player need not hold the card.
    const bool isFetched = isNextSongFetched();
    // The fetched check above has to come first: once the index moves, the current m_next is no
    // longer the song after the current one.
    setCurrentTrackIndex(m_currentTrackIndex + 1);
    if (!isFetched) {
        // The spinner loads it, waiting for the preparation already under way.
        setState(MusicCardStackViewState::isLoadingSong());
        return;
    }
    // A load still waiting must not overwrite this.
    m_loads.stop();
    // Taken out of m_next, so that the slot is free for show's prepareNext to fill with the
    // following track.
    const std::shared_ptr<SongPreparation> prepared = std::exchange(m_next, nullptr);
    show(*prepared);
}

void MusicCardStackViewModel::show(const SongPreparation &preparation)
{
    if (const std::optional<Song> &song = preparation.song()) {
        m_failuresInARow = 0;
        setState(MusicCardStackViewState::loaded(*song));
    } else {
        fail();
    }
    // Three failures in a row, for example at indexes 4, 5 and 6, fire failedRepeatedly and stop
    // preparing further tracks.
    if (m_failuresInARow < failuresBeforeGivingUp)
        prepareNext();
}

void MusicCardStackViewModel::fail()
{
    setState(MusicCardStackViewState::error());
    // Emits only when the count reaches the limit, not again for later failures.
    if (++m_failuresInARow == failuresBeforeGivingUp)
        Q_EMIT failedRepeatedly();
}

std::shared_ptr<SongPreparation> MusicCardStackViewModel::preparationFor(int index)
{
    // Reuses the preparation made ahead when it is for this index, and empties m_next; otherwise a
    // new preparation starts.
    if (m_next && m_nextIndex == index)
        return std::exchange(m_next, nullptr);
    return SongPreparation::start(m_tracks.at(index));
}

void MusicCardStackViewModel::prepareNext()
{
    const int index = m_currentTrackIndex + 1;
    // Past the last track there is nothing to prepare, and a leftover m_next is dropped.
    if (index >= m_tracks.size()) {
        m_next.reset();
        return;
    }
    // A second show of the same card keeps the preparation that is already running.
    if (m_next && m_nextIndex == index)
        return;
    m_nextIndex = index;
    m_isNextClipLoaded = false;
    m_next = SongPreparation::start(m_tracks.at(index));
    // A preparation that is already finished on return is handled here at once instead of through
    // its signal.
    if (m_next->isFinished())
        nextSongFetched();
    else
        connect(m_next.get(), &SongPreparation::finished, this, &MusicCardStackViewModel::nextSongFetched);
}

void MusicCardStackViewModel::nextSongFetched()
{
    // Ignores a late signal from a preparation that is no longer the next song, such as after an
    // advance or setTracks.
    if (!isNextSongFetched())
        return;
    const std::optional<Song> &song = m_next->song();
    // A failed song, a song without a clip, or a missing sound manager has nothing to preload, so
    // it counts as prepared at once.
    if (!song || !song->hasClip() || !m_soundManager) {
        m_isNextClipLoaded = true;
        Q_EMIT nextSongPrepared();
        return;
    }
    // A QPointer, because the preparation can be released before the preload answers; the check
    // below then drops the answer.
    const QPointer<SongPreparation> preparation = m_next.get();
    QCoro::connect(m_soundManager->preload(song->previewData), this, [this, preparation] {
        // The clip counts as loaded only if this same preparation is still the next song; after a
        // swipe in between, the answer is ignored.
        if (!preparation || m_next.get() != preparation || !isNextSongFetched())
            return;
        m_isNextClipLoaded = true;
        Q_EMIT nextSongPrepared();
    });
}

void MusicCardStackViewModel::setState(MusicCardStackViewState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void MusicCardStackViewModel::setCurrentTrackIndex(int index)
{
    if (m_currentTrackIndex == index)
        return;
    m_currentTrackIndex = index;
    Q_EMIT currentTrackIndexChanged();
}
