#pragma once

#include "FeedbackType.h"
#include "MusicCardStackViewState.h"
#include "Networking/APIError.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "Networking/Records/Track.h"
#include "Shared/Helpers/Coroutines/RunGuard.h"
#include "SoundManager.h"
#include "SwipeStatus.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SongPreparation;

// Deals one list of tracks, one song at a time: prepares the current track's
// cover and clip, and while its card shows, the next track's too, its clip
// loaded into the sound manager's idle player, so a swipe shows the next card
// at once. A swipe records the song as swiped and moves on; a liked one is
// saved in the background. At the end of the list it says so.
class MusicCardStackViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MusicCardStackViewState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(int currentTrackIndex READ currentTrackIndex NOTIFY currentTrackIndexChanged FINAL)
    // Given once, when the stack is built over a dealt list.
    Q_PROPERTY(QList<Track> tracks READ tracks WRITE setTracks NOTIFY tracksChanged FINAL)
    Q_PROPERTY(QList<SimplifiedPlaylist> usersPlaylists READ usersPlaylists WRITE setUsersPlaylists NOTIFY
                   usersPlaylistsChanged FINAL)
    // Whether usersPlaylists came from a successful fetch; else the stored choice is trusted.
    Q_PROPERTY(bool hasFetchedUsersPlaylists READ hasFetchedUsersPlaylists WRITE setHasFetchedUsersPlaylists NOTIFY
                   usersPlaylistsChanged FINAL)
    // Where the next song's clip is loaded ahead of its card.
    Q_PROPERTY(SoundManager *soundManager READ soundManager WRITE setSoundManager NOTIFY soundManagerChanged FINAL)

public:
    explicit MusicCardStackViewModel(QObject *parent = nullptr);
    // Without usersPlaylists, their fetch failed.
    MusicCardStackViewModel(QList<Track> tracks, std::optional<QList<SimplifiedPlaylist>> usersPlaylists,
                            QObject *parent = nullptr);

    [[nodiscard]] const MusicCardStackViewState &state() const { return m_state; }
    [[nodiscard]] int currentTrackIndex() const { return m_currentTrackIndex; }
    [[nodiscard]] const QList<Track> &tracks() const { return m_tracks; }
    void setTracks(const QList<Track> &tracks);
    [[nodiscard]] const QList<SimplifiedPlaylist> &usersPlaylists() const { return m_usersPlaylists; }
    void setUsersPlaylists(const QList<SimplifiedPlaylist> &playlists);
    [[nodiscard]] bool hasFetchedUsersPlaylists() const { return m_hasFetchedUsersPlaylists; }
    void setHasFetchedUsersPlaylists(bool hasFetched);
    [[nodiscard]] SoundManager *soundManager() const { return m_soundManager; }
    void setSoundManager(SoundManager *soundManager);
    // Whether the song after the current one is ready (or known to have
    // failed) and its clip loaded in the idle player, so that moving on
    // shows and plays it without waiting.
    [[nodiscard]] bool isNextSongPrepared() const;

    // Shows the track at the current index once it is prepared.
    QCoro::Task<> loadSong();
    // Records the song as swiped and moves on to the next one, shown at once
    // when it is prepared. A liked one is saved meanwhile; the task ends when
    // the service has answered, and TrackSaveManager::likeSettled tells how that went.
    QCoro::Task<> handleSwipe(SwipeStatus status, Song song);

    // For the view: the same, tied to this model's lifetime.
    Q_INVOKABLE void startLoadingSong();
    Q_INVOKABLE void swipeCurrentSong(SwipeStatus status);
    // Passes a song that failed to load. It is not recorded as swiped: the
    // user never saw it, and it may come back in a later deck.
    Q_INVOKABLE void skipFailedSong();

    // Songs in a row that failed to load before the deck gives up.
    static constexpr int failuresBeforeGivingUp = 3;

Q_SIGNALS:
    void stateChanged();
    void currentTrackIndexChanged();
    void tracksChanged();
    void usersPlaylistsChanged();
    void soundManagerChanged();
    // isNextSongPrepared() has become true.
    void nextSongPrepared();
    // Several songs in a row failed to load: something is wrong beyond one song.
    void failedRepeatedly();

private:
    void setState(MusicCardStackViewState state);
    void setCurrentTrackIndex(int index);
    // Moves to the next track: its card at once when it is prepared, else the spinner.
    void advance();
    // The current song's card, or its error state; then the next track's preparation starts.
    void show(const SongPreparation &preparation);
    // The error state for the current song, counting it among the failures in a row.
    void fail();
    // The preparation of the track at this index: the one kept ahead, or a new one.
    [[nodiscard]] std::shared_ptr<SongPreparation> preparationFor(int index);
    void prepareNext();
    // Its cover and clip are here (or failed); its clip goes to the idle player.
    void nextSongFetched();
    [[nodiscard]] bool isNextSongFetched() const;

    MusicCardStackViewState m_state = MusicCardStackViewState::isLoadingSong();
    QList<Track> m_tracks;
    QList<SimplifiedPlaylist> m_usersPlaylists;
    bool m_hasFetchedUsersPlaylists = false;
    int m_currentTrackIndex = 0;
    int m_failuresInARow = 0;
    QPointer<SoundManager> m_soundManager;
    // The track after the current one, prepared while the current card shows.
    std::shared_ptr<SongPreparation> m_next;
    int m_nextIndex = -1;
    bool m_isNextClipLoaded = false;
    // An older load that finishes late writes nothing.
    RunGuard m_loads;
};
