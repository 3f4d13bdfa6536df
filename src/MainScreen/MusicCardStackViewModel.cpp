#include "MusicCardStackViewModel.h"

#include "App/InjectedValues.h"
#include "CoverImageProvider.h"
#include "ImageFetching.h"
#include "Networking/TracksProtocol.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "SongPreviewDataFetching.h"

#include <QPointer>

#include <algorithm>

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

MusicCardStackViewModel::MusicCardStackViewModel(QList<Track> tracks, QList<SimplifiedPlaylist> usersPlaylists,
                                                 QObject *parent)
    : QObject(parent), m_tracks(std::move(tracks)), m_usersPlaylists(std::move(usersPlaylists))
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
        setState(MusicCardStackViewState::error());
        co_return;
    }
    const Result<std::optional<QImage>> cover =
        co_await InjectedValues::imageFetchManager.currentValue()->fetchImage(*coverURL);
    if (!isCurrent())
        co_return;
    if (!cover || !*cover) {
        setState(MusicCardStackViewState::error());
        co_return;
    }

    const std::optional<QUrl> previewURL = parsedURL(track.previewURL);
    const bool hasCardPieces = track.id && track.name && track.artists && previewURL
        && track.externalURLs && parsedURL(track.externalURLs->spotify);
    if (!hasCardPieces) {
        setState(MusicCardStackViewState::error());
        co_return;
    }
    std::optional<QByteArray> preview =
        co_await InjectedValues::songPreviewDataFetcher.currentValue()->fetchPreviewData(*previewURL);
    if (!isCurrent())
        co_return;
    if (!preview) {
        setState(MusicCardStackViewState::error());
        co_return;
    }

    std::optional<Song> song = Song::make(track, std::move(**cover), std::move(*preview));
    setState(song ? MusicCardStackViewState::loaded(std::move(*song)) : MusicCardStackViewState::error());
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
    QPointer<MusicCardStackViewModel> self(this);
    const Result<void> saved = co_await save(song);
    if (!self)
        co_return;
    if (!saved) {
        setState(MusicCardStackViewState::error());
        co_return;
    }
    recordAndAdvance(song);
    setState(MusicCardStackViewState::isLoadingSong());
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

QCoro::Task<Result<void>> MusicCardStackViewModel::save(Song song)
{
    auto playlists = InjectedValues::playlistSelectionStorageManager.currentValue();
    const std::optional<SimplifiedPlaylist> selected = playlists->selectedPlaylist();
    const bool isUsersOwn = selected && std::any_of(m_usersPlaylists.cbegin(), m_usersPlaylists.cend(),
                                                    [&](const SimplifiedPlaylist &own) { return own.id == selected->id; });
    if (isUsersOwn) {
        const Result<void> added = co_await InjectedValues::tracksClient.currentValue()->saveTrackToSelectedPlaylist(song.uri);
        if (added)
            co_return added;
    }
    // A playlist that is no longer the user's, or that refused the track, is forgotten.
    playlists->removeSelectedPlaylist();
    const Result<void> saved = co_await InjectedValues::tracksClient.currentValue()->saveTrackForCurrentUser(song.id);
    co_return saved;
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
