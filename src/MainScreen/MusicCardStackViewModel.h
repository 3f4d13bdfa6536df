#pragma once

#include "MusicCardStackViewState.h"
#include "Networking/ApiError.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "Networking/Records/Track.h"
#include "SwipeStatus.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Deals one list of tracks, one song at a time: prepares the current track's
// cover and clip, saves or skips it on a swipe, records it as swiped and
// moves on; at the end of the list it says so.
class MusicCardStackViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MusicCardStackViewState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(int currentTrackIndex READ currentTrackIndex NOTIFY currentTrackIndexChanged FINAL)
    // Given once, when the view builds the stack over a dealt list.
    Q_PROPERTY(QList<Track> tracks READ tracks WRITE setTracks NOTIFY tracksChanged FINAL)
    Q_PROPERTY(QList<SimplifiedPlaylist> usersPlaylists READ usersPlaylists WRITE setUsersPlaylists NOTIFY usersPlaylistsChanged FINAL)

public:
    explicit MusicCardStackViewModel(QObject *parent = nullptr);
    MusicCardStackViewModel(QList<Track> tracks, QList<SimplifiedPlaylist> usersPlaylists, QObject *parent = nullptr);
    ~MusicCardStackViewModel() override;

    [[nodiscard]] const MusicCardStackViewState &state() const { return m_state; }
    [[nodiscard]] int currentTrackIndex() const { return m_currentTrackIndex; }
    [[nodiscard]] const QList<Track> &tracks() const { return m_tracks; }
    void setTracks(const QList<Track> &tracks);
    [[nodiscard]] const QList<SimplifiedPlaylist> &usersPlaylists() const { return m_usersPlaylists; }
    void setUsersPlaylists(const QList<SimplifiedPlaylist> &playlists);

    // Prepares the track at the current index.
    QCoro::Task<> loadSong();
    // Saves (like) or skips (dislike) the song, records it and moves on.
    QCoro::Task<> handleSwipe(SwipeStatus status, Song song);

    // For the view: the same, tied to this model's lifetime.
    Q_INVOKABLE void startLoadingSong();
    Q_INVOKABLE void swipeCurrentSong(SwipeStatus status);

Q_SIGNALS:
    void stateChanged();
    void currentTrackIndexChanged();
    void tracksChanged();
    void usersPlaylistsChanged();

private:
    void setState(MusicCardStackViewState state);
    void setCurrentTrackIndex(int index);
    // To the stored playlist when it is one of the user's own, else to Liked Songs.
    QCoro::Task<Result<void>> save(Song song);
    void recordAndAdvance(const Song &song);

    MusicCardStackViewState m_state = MusicCardStackViewState::isLoadingSong();
    QList<Track> m_tracks;
    QList<SimplifiedPlaylist> m_usersPlaylists;
    int m_currentTrackIndex = 0;
    // Bumped by every load, so an older load that finishes late writes nothing.
    quint64 m_loadGeneration = 0;
};
