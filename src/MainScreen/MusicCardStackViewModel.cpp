#include "MusicCardStackViewModel.h"

#include "App/InjectedValues.h"
#include "CoverImageProvider.h"
#include "ImageFetching.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "SongPreviewDataFetching.h"
#include "TrackSaveManager.h"

#include <QPointer>

namespace {

std::optional<QUrl> parsedURL(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? std::optional(url) : std::nullopt;
}

} // namespace

MusicCardStackViewModel::MusicCardStackViewModel(QObject *parent)
    : QObject(parent)
{
}

MusicCardStackViewModel::MusicCardStackViewModel(QList<Track> tracks,
                                                 std::optional<QList<SimplifiedPlaylist>> usersPlaylists,
                                                 QObject *parent)
    : QObject(parent), m_tracks(std::move(tracks)), m_usersPlaylists(usersPlaylists.value_or(QList<SimplifiedPlaylist>())),
      m_hasFetchedUsersPlaylists(usersPlaylists.has_value())
{
}

MusicCardStackViewModel::~MusicCardStackViewModel()
{
    if (m_state.kind() == MusicCardStackViewState::Kind::Loaded)
        CoverImageProvider::withdraw(m_state.song().id);
}

void MusicCardStackViewModel::setTracks(const QList<Track> &tracks)
{
    m_tracks = tracks;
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

QCoro::Task<> MusicCardStackViewModel::loadSong()
{
    const quint64 generation = ++m_loadGeneration;
    QPointer<MusicCardStackViewModel> self(this);
    const auto isCurrent = [&] { return self && self->m_loadGeneration == generation; };

    setState(MusicCardStackViewState::isLoadingSong());
    if (m_tracks.isEmpty()) {
        setState(MusicCardStackViewState::hasGotToTheEndOfSongs());
        co_return;
    }
    if (m_currentTrackIndex < 0 || m_currentTrackIndex >= m_tracks.size()) {
        setCurrentTrackIndex(0);
        setState(MusicCardStackViewState::hasGotToTheEndOfSongs());
        co_return;
    }

    const Track track = m_tracks.at(m_currentTrackIndex);
    const std::optional<QUrl> coverURL = track.album && !track.album->images.isEmpty()
        ? parsedURL(track.album->images.first().url)
        : std::nullopt;
    if (!coverURL) {
        fail();
        co_return;
    }
    const Result<std::optional<QImage>> cover =
        co_await InjectedValues::imageFetchManager.currentValue()->fetchImage(*coverURL);
    if (!isCurrent())
        co_return;
    if (!cover || !*cover) {
        fail();
        co_return;
    }

    if (!track.artists || !track.externalURLs || !parsedURL(track.externalURLs->spotify)) {
        fail();
        co_return;
    }
    // Without a clip the track plays on the user's Spotify device instead.
    QByteArray clip;
    if (const std::optional<QUrl> previewURL = parsedURL(track.previewURL)) {
        std::optional<QByteArray> preview =
            co_await InjectedValues::songPreviewDataFetcher.currentValue()->fetchPreviewData(*previewURL);
        if (!isCurrent())
            co_return;
        if (!preview) {
            fail();
            co_return;
        }
        clip = std::move(*preview);
    }

    std::optional<Song> song = Song::make(track, std::move(**cover), std::move(clip));
    if (!song) {
        fail();
        co_return;
    }
    m_failuresInARow = 0;
    setState(MusicCardStackViewState::loaded(std::move(*song)));
}

QCoro::Task<> MusicCardStackViewModel::handleSwipe(SwipeStatus status, Song song)
{
    switch (status) {
    case SwipeStatus::None:
        co_return;
    case SwipeStatus::Dislike:
        recordAndAdvance(song);
        setState(MusicCardStackViewState::isLoadingSong());
        co_return;
    case SwipeStatus::Like:
        break;
    }
    // Recorded before the save, so a like the service refuses or that outlives
    // this stack still never comes back; the next song loads meanwhile.
    recordAndAdvance(song);
    setState(MusicCardStackViewState::isLoadingSong());
    QPointer<MusicCardStackViewModel> self(this);
    // Out of the co_await: g++ 12 destroys a conditional's temporary there twice.
    std::optional<QList<SimplifiedPlaylist>> usersPlaylists;
    if (m_hasFetchedUsersPlaylists)
        usersPlaylists = m_usersPlaylists;
    const std::shared_ptr<TrackSaveManager> saver = InjectedValues::trackSaveManager.currentValue();
    const FeedbackType feedback = co_await saver->save(song.id, std::move(usersPlaylists));
    if (self)
        Q_EMIT likeSettled(feedback);
}

void MusicCardStackViewModel::startLoadingSong()
{
    QCoro::connect(loadSong(), this, [] {});
}

void MusicCardStackViewModel::swipeCurrentSong(SwipeStatus status)
{
    if (m_state.kind() == MusicCardStackViewState::Kind::Loaded)
        QCoro::connect(handleSwipe(status, m_state.song()), this, [] {});
}

void MusicCardStackViewModel::skipFailedSong()
{
    if (m_state.kind() != MusicCardStackViewState::Kind::Error)
        return;
    setCurrentTrackIndex(m_currentTrackIndex + 1);
    setState(MusicCardStackViewState::isLoadingSong());
}

void MusicCardStackViewModel::fail()
{
    setState(MusicCardStackViewState::error());
    if (++m_failuresInARow == failuresBeforeGivingUp)
        Q_EMIT failedRepeatedly();
}

void MusicCardStackViewModel::recordAndAdvance(const Song &song)
{
    InjectedValues::tracksStorageManager.currentValue()->saveTrackID(song.id);
    setCurrentTrackIndex(m_currentTrackIndex + 1);
}

void MusicCardStackViewModel::setState(MusicCardStackViewState state)
{
    if (m_state == state)
        return;
    if (m_state.kind() == MusicCardStackViewState::Kind::Loaded)
        CoverImageProvider::withdraw(m_state.song().id);
    m_state = std::move(state);
    if (m_state.kind() == MusicCardStackViewState::Kind::Loaded)
        CoverImageProvider::publish(m_state.song().id, m_state.song().image);
    Q_EMIT stateChanged();
}

void MusicCardStackViewModel::setCurrentTrackIndex(int index)
{
    if (m_currentTrackIndex == index)
        return;
    m_currentTrackIndex = index;
    Q_EMIT currentTrackIndexChanged();
}
