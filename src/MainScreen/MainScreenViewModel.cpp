#include "MainScreenViewModel.h"

#include "App/InjectedValues.h"
#include "Networking/APIGenerationManager.h"
#include "Networking/TracksProtocol.h"
#include "Networking/UserProfileProtocol.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "Shared/Log.h"

#include <QCoroTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype seedTracksLimit = 3;
// An empty load is asked again this often, after the pause doubling each time.
constexpr int emptyLoadRetries = 2;
constexpr std::chrono::milliseconds firstEmptyLoadPause{1000};

QList<Genre> storedGenres()
{
    return InjectedValues::genreSelectionStorageManager.currentValue()->selectedGenres();
}

// Every range's top tracks, short term first, each track once where it first shows up.
QCoro::Task<Result<QList<Track>>> topTracksOfAllRanges()
{
    const auto tracks = InjectedValues::tracksClient.currentValue();
    // Tasks run from their creation: the three ranges are asked at once.
    std::vector<QCoro::Task<Result<QList<Track>>>> ranges;
    for (const TracksAPIRouter &route : {TracksAPIRouter::shortTermTopTracks(), TracksAPIRouter::mediumTermTopTracks(),
                                         TracksAPIRouter::longTermTopTracks()})
        ranges.push_back(tracks->getTopTracks(route));
    QList<Track> unique;
    QSet<Track> seen;
    for (auto &range : ranges) {
        const Result<QList<Track>> top = co_await std::move(range);
        if (!top)
            co_return std::unexpected(top.error());
        for (const Track &track : *top) {
            if (!seen.contains(track)) {
                seen.insert(track);
                unique.append(track);
            }
        }
    }
    co_return unique;
}

// The candidates a card can be dealt for that the user has neither swiped nor
// saved to Liked Songs, in their order. Where the service sends preview clips,
// a card needs one; elsewhere the track plays on the user's device. Failed
// candidates pass their error on without asking for the library.
QCoro::Task<Result<QList<Track>>> withoutKnownTracks(Result<QList<Track>> candidates)
{
    if (!candidates)
        co_return candidates;
    if (InjectedValues::apiGenerationManager.currentValue()->current() == APIGeneration::extended)
        candidates->removeIf([](const Track &track) { return !track.previewURL.has_value(); });
    QList<Track> unknown = InjectedValues::tracksStorageManager.currentValue()->removeSeenTracks(*candidates);
    const Result<QSet<QString>> saved = co_await InjectedValues::tracksClient.currentValue()->getSavedTrackIds(unknown);
    if (!saved)
        co_return std::unexpected(saved.error());
    unknown.removeIf([&saved](const Track &track) { return saved->contains(track.id); });
    co_return unknown;
}

} // namespace

MainScreenViewModel::MainScreenViewModel(QObject *parent)
    : QObject(parent), m_random([](qint64 bound) { return QRandomGenerator::global()->bounded(bound); })
{
}

void MainScreenViewModel::setState(const MainScreenViewState &state)
{
    enterState(state);
}

void MainScreenViewModel::setUsersPlaylists(const QList<SimplifiedPlaylist> &playlists)
{
    if (m_hasFetchedUsersPlaylists
        && std::ranges::equal(m_usersPlaylists, playlists, {}, &SimplifiedPlaylist::id, &SimplifiedPlaylist::id))
        return;
    m_usersPlaylists = playlists;
    m_hasFetchedUsersPlaylists = true;
    // A fresher list (from the profile screen) reaches the deck on the table too.
    if (m_cardStack) {
        m_cardStack->setUsersPlaylists(m_usersPlaylists);
        m_cardStack->setHasFetchedUsersPlaylists(true);
    }
    Q_EMIT usersPlaylistsChanged();
}

void MainScreenViewModel::handleState()
{
    switch (m_state.kind()) {
    case MainScreenViewState::Kind::IsFetchingAllPlaylists:
        launch(fetchUsersPlaylists());
        return;
    case MainScreenViewState::Kind::IsLoadingTracks:
        launch(loadTopTracks());
        return;
    case MainScreenViewState::Kind::IsLoadingRecommendedTracksForType:
        if (m_state.recommendedType() == RecommendedType::genre)
            launch(loadRecommendationsFromGenres());
        else
            launch(loadRecommendationsFromTopTracks());
        return;
    case MainScreenViewState::Kind::Loaded:
    case MainScreenViewState::Kind::Error:
    case MainScreenViewState::Kind::NoNewTracks:
        return;
    }
}

MainScreenViewState MainScreenViewModel::moreTracksState()
{
    const RecommendedType source = storedGenres().isEmpty() ? RecommendedType::tracks : RecommendedType::genre;
    return MainScreenViewState::isLoadingRecommendedTracksForType(source);
}

void MainScreenViewModel::requestMoreTracks()
{
    setState(moreTracksState());
}

void MainScreenViewModel::reload()
{
    m_emptyLoads = 0;
    const MainScreenViewState fresh = storedGenres().isEmpty()
        ? MainScreenViewState::isLoadingTracks()
        : MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre);
    if (m_state != fresh) {
        setState(fresh);
        return;
    }
    // A load of that kind is under way, perhaps from genres chosen before: it starts over.
    m_runs.stop();
    Q_EMIT stateChanged();
}

void MainScreenViewModel::failDeck()
{
    setState(MainScreenViewState::error());
}

bool MainScreenViewModel::handleKey(int key, bool isAutoRepeat, OnboardingViewModel *onboarding,
                                    MusicCardViewModel *card)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_state.kind() != MainScreenViewState::Kind::Error
            && m_state.kind() != MainScreenViewState::Kind::NoNewTracks)
            return false;
        reload();
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Space)
        return false;
    if (isAutoRepeat)
        return true;
    if (onboarding && onboarding->shouldShowOnboardingOverlay()) {
        onboarding->dismiss();
        return true;
    }
    if (!card) {
        // A song that failed to load is passed as a skip would pass it.
        if (m_cardStack && key == Qt::Key_Left)
            m_cardStack->skipFailedSong();
        return true;
    }
    if (key == Qt::Key_Space)
        card->togglePlayback();
    else
        card->swipe(key == Qt::Key_Left ? SwipeDirection::Left : SwipeDirection::Right);
    return true;
}

void MainScreenViewModel::replaceCardStack()
{
    // Deleted after the announcement, so the view over it goes first.
    const QPointer<MusicCardStackViewModel> old = std::exchange(m_cardStack, nullptr);
    if (m_state.kind() == MainScreenViewState::Kind::Loaded) {
        std::optional<QList<SimplifiedPlaylist>> usersPlaylists;
        if (m_hasFetchedUsersPlaylists)
            usersPlaylists = m_usersPlaylists;
        m_cardStack = new MusicCardStackViewModel(m_state.tracks(), std::move(usersPlaylists), this);
        connect(m_cardStack, &MusicCardStackViewModel::failedRepeatedly, this, &MainScreenViewModel::failDeck);
    }
    Q_EMIT cardStackChanged();
    if (old)
        old->deleteLater();
}

RunGuard::Run MainScreenViewModel::enterState(const MainScreenViewState &state)
{
    if (m_state == state)
        return m_runs.current();
    const bool hadCardStack = m_cardStack;
    m_state = state;
    // Taken before the change is announced: whatever the announcement sets off is newer than this run.
    const RunGuard::Run run = m_runs.start();
    if (hadCardStack || m_state.kind() == MainScreenViewState::Kind::Loaded)
        replaceCardStack();
    Q_EMIT stateChanged();
    return run;
}

void MainScreenViewModel::settle(const RunGuard::Run &run, const MainScreenViewState &state)
{
    if (run.isCurrent())
        setState(state);
}

void MainScreenViewModel::settleFailure(const RunGuard::Run &run, const APIError &error)
{
    if (!run.isCurrent())
        return;
    qCWarning(lcScreens).noquote() << "The deck could not be dealt:" << error.description();
    setState(MainScreenViewState::error());
}

QList<Track> MainScreenViewModel::seedOf(QList<Track> tracks) const
{
    // Fisher-Yates.
    for (qsizetype last = tracks.size() - 1; last > 0; --last)
        tracks.swapItemsAt(last, m_random(last + 1));
    return tracks.first(std::min(tracks.size(), seedTracksLimit));
}

QCoro::Task<> MainScreenViewModel::fetchUsersPlaylists()
{
    const bool hasGenres = !storedGenres().isEmpty();
    setState(hasGenres ? MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre)
                       : MainScreenViewState::isLoadingTracks());
    // The playlists matter only to a save, which trusts the stored choice
    // until they are in: the first card doesn't wait for them.
    launch(fetchOwnedPlaylists());
    co_return;
}

QCoro::Task<> MainScreenViewModel::fetchOwnedPlaylists()
{
    const RunGuard::Run run = m_playlistFetches.start();
    const auto profiles = InjectedValues::usersProfileClient.currentValue();
    QCoro::Task<Result<UserProfile>> profileTask = profiles->getUserProfile();
    QCoro::Task<Result<QList<SimplifiedPlaylist>>> playlistsTask = profiles->getAllPlaylists();
    const Result<UserProfile> profile = co_await std::move(profileTask);
    const Result<QList<SimplifiedPlaylist>> playlists = co_await std::move(playlistsTask);
    // Without a profile the owned playlists can't be told apart.
    if (run.isCurrent() && profile && playlists)
        setUsersPlaylists(profile->ownedPlaylists(*playlists));
}

QCoro::Task<> MainScreenViewModel::deal(RunGuard::Run run, Result<QList<Track>> candidates)
{
    const Result<QList<Track>> unknown = co_await withoutKnownTracks(std::move(candidates));
    if (!run.isCurrent())
        co_return;
    if (!unknown) {
        settleFailure(run, unknown.error());
        co_return;
    }
    co_await publish(run, *unknown);
}

QCoro::Task<> MainScreenViewModel::publish(RunGuard::Run run, QList<Track> tracks)
{
    if (!run.isCurrent())
        co_return;
    if (!tracks.isEmpty()) {
        m_emptyLoads = 0;
        settle(run, MainScreenViewState::loaded(std::move(tracks)));
        co_return;
    }
    if (m_emptyLoads == emptyLoadRetries) {
        settle(run, MainScreenViewState::noNewTracks());
        co_return;
    }
    // Asking again at once would only repeat the same empty answer, many times a second.
    co_await QCoro::sleepFor(firstEmptyLoadPause * (1 << m_emptyLoads));
    if (!run.isCurrent())
        co_return;
    ++m_emptyLoads;
    const MainScreenViewState next = moreTracksState();
    if (m_state == next)
        handleState();
    else
        setState(next);
}

QCoro::Task<> MainScreenViewModel::loadTopTracks()
{
    const RunGuard::Run run = enterState(MainScreenViewState::isLoadingTracks());
    Result<QList<Track>> top = co_await topTracksOfAllRanges();
    if (!run.isCurrent())
        co_return;
    co_await deal(run, std::move(top));
}

QCoro::Task<> MainScreenViewModel::loadRecommendationsFromTopTracks()
{
    const RunGuard::Run run =
        enterState(MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::tracks));
    const Result<QList<Track>> top = co_await topTracksOfAllRanges();
    if (!run.isCurrent())
        co_return;
    if (!top) {
        settleFailure(run, top.error());
        co_return;
    }
    QList<Track> seeds = seedOf(*top);
    // Nothing to seed from: an empty deck, not a request the service would refuse.
    if (seeds.isEmpty()) {
        co_await publish(run, {});
        co_return;
    }
    Result<QList<Track>> recommended =
        co_await InjectedValues::tracksClient.currentValue()->getRecommendedTracks(std::move(seeds));
    if (!run.isCurrent())
        co_return;
    co_await deal(run, std::move(recommended));
}

QCoro::Task<> MainScreenViewModel::loadRecommendationsFromGenres()
{
    const RunGuard::Run run =
        enterState(MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre));
    const QList<Genre> genres = storedGenres();
    if (genres.isEmpty()) {
        settle(run, MainScreenViewState::isLoadingTracks());
        co_return;
    }
    Result<QList<Track>> recommended = co_await InjectedValues::tracksClient.currentValue()->getGenreTracks(genres);
    if (!run.isCurrent())
        co_return;
    co_await deal(run, std::move(recommended));
}
