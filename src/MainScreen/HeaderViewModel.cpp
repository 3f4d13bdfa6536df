#include "HeaderViewModel.h"

#include "App/InjectedValues.h"
#include "MainScreen/TrackSaveManager.h"
#include "Networking/TracksProtocol.h"
#include "Networking/UserProfileProtocol.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Log.h"

#include <QTimer>

HeaderViewModel::HeaderViewModel(QObject *parent) : QObject(parent)
{
    // A like settles after its card, and perhaps its deck, has gone.
    connect(InjectedValues::trackSaveManager.currentValue().get(), &TrackSaveManager::likeSettled, this,
            &HeaderViewModel::showFeedback);
}

HeaderViewModel::ProfileKind HeaderViewModel::profileKind() const
{
    switch (m_state.kind()) {
    case State::Kind::loaded:
        return ProfileKind::Loaded;
    case State::Kind::isLoading:
        return ProfileKind::IsLoading;
    case State::Kind::error:
        return ProfileKind::Error;
    }
    Q_UNREACHABLE();
    return ProfileKind::Error;
}

QUrl HeaderViewModel::pictureURL() const
{
    return m_state.value() ? m_state.value()->imageURL().value_or(QUrl()) : QUrl();
}

void HeaderViewModel::setState(const State &state)
{
    // Profiles have no equality; a loaded state is always news (its details may differ).
    if (m_state.kind() == state.kind() && state.kind() != State::Kind::loaded)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void HeaderViewModel::setProfileLoading(bool loading)
{
    if (m_isProfileLoading == loading)
        return;
    m_isProfileLoading = loading;
    Q_EMIT isProfileLoadingChanged();
}

void HeaderViewModel::setFeedbackType(FeedbackType type)
{
    if (m_feedbackType == type)
        return;
    m_feedbackType = type;
    Q_EMIT feedbackTypeChanged();
}

void HeaderViewModel::startLoadingProfile()
{
    launch(loadProfile());
}

void HeaderViewModel::cancelLoadingProfile()
{
    m_profileLoads.stop();
}

void HeaderViewModel::openProfile()
{
    if (!m_isProfileLoading)
        launch(loadDetailsForProfileScreen());
}

void HeaderViewModel::showFeedback(FeedbackType type)
{
    setFeedbackType(type);
    // Never cancelled: a later badge shown within the duration is hidden by this reset, as designed.
    QTimer::singleShot(feedbackDuration, this, [this] { setFeedbackType(FeedbackType::None); });
}

QCoro::Task<> HeaderViewModel::loadProfile()
{
    const RunGuard::Run run = m_profileLoads.start();
    setState(State::isLoading());
    const Result<UserProfile> profile = co_await InjectedValues::usersProfileClient.currentValue()->getUserProfile();
    if (!run.isCurrent())
        co_return;
    if (!profile)
        qCWarning(lcScreens).noquote() << "The profile could not be loaded:" << profile.error().description();
    setState(profile ? State::loaded(*profile) : State::error());
}

QCoro::Task<HeaderViewModel::State> HeaderViewModel::loadProfileDetails()
{
    if (m_state.kind() != State::Kind::loaded) {
        setState(State::error());
        co_return State::isLoading();
    }
    UserProfile profile = *m_state.value();
    const auto profiles = InjectedValues::usersProfileClient.currentValue();
    const auto tracks = InjectedValues::tracksClient.currentValue();
    // Tasks run from their creation: all three are under way before the first is awaited.
    QCoro::Task<Result<qint64>> followingsTask = profiles->getFollowedArtistsAmount();
    QCoro::Task<Result<QList<SimplifiedPlaylist>>> playlistsTask = profiles->getAllPlaylists();
    QCoro::Task<Result<qint64>> savedTracksTask = tracks->getSavedTracksAmount();
    const Result<qint64> followings = co_await std::move(followingsTask);
    const Result<QList<SimplifiedPlaylist>> playlists = co_await std::move(playlistsTask);
    const Result<qint64> savedTracks = co_await std::move(savedTracksTask);
    // The profile screen leaves out what failed.
    for (const APIError *error : {followings ? nullptr : &followings.error(), playlists ? nullptr : &playlists.error(),
                                  savedTracks ? nullptr : &savedTracks.error()}) {
        if (error)
            qCWarning(lcScreens).noquote() << "A part of the profile could not be loaded:" << error->description();
    }
    // Only the copied profile is used from here on, so the model may be gone.
    profile.followings = followings.value_or(0);
    // Absent, not empty, when the fetch failed: the screen shows no section either way,
    // but only a list that was fetched may tell the deck which playlists are gone.
    profile.playlists = playlists ? std::optional(profile.ownedPlaylists(*playlists)) : std::nullopt;
    profile.savedTracksAmount = savedTracks ? std::optional(*savedTracks) : std::nullopt;
    co_return State::loaded(std::move(profile));
}

QCoro::Task<> HeaderViewModel::loadDetailsForProfileScreen()
{
    const RunGuard::Run run = m_detailsLoads.start();
    setProfileLoading(true);
    const State details = co_await loadProfileDetails();
    if (!run.isCurrent())
        co_return;
    if (details.kind() != State::Kind::isLoading)
        setState(details);
    setProfileLoading(false);
    // The screen can be built only from a loaded profile; otherwise the header shows the person icon.
    if (m_state.kind() != State::Kind::loaded)
        co_return;
    setProfileScreenModel(new ProfileScreenViewModel(*m_state.value(), this));
    // Newer than the deck's list: a playlist made since launch can be chosen and saved to.
    if (const auto &owned = m_state.value()->playlists)
        Q_EMIT usersPlaylistsFetched(*owned);
}

void HeaderViewModel::dismissProfile()
{
    setProfileScreenModel(nullptr);
}

void HeaderViewModel::setProfileScreenModel(ProfileScreenViewModel *model)
{
    if (m_profileScreenModel == model)
        return;
    if (m_profileScreenModel)
        m_profileScreenModel->deleteLater();
    m_profileScreenModel = model;
    Q_EMIT profileScreenModelChanged();
}
