/*
 * Holds the loaded profile for the profile screen and builds the playlist picker when the profile
 * has playlists. Log-out runs as a launched coroutine that quiets the player before signing out
 * and navigating.
 */
#include "ProfileScreenViewModel.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"
#include "Shared/Helpers/Coroutines/Launch.h"

#include <QPointer>

ProfileScreenViewModel::ProfileScreenViewModel(const UserProfile &profile, QObject *parent)
    : QObject(parent), m_userProfile(profile)
{
    const QList<SimplifiedPlaylist> offered = playlistsForPicker();
    // With no playlists, m_playlists stays null, so the playlists property is absent.
    if (offered.isEmpty())
        return;
    m_playlists = std::make_unique<PlaylistsViewModel>(offered, profile.savedTracksAmount);
    // Restoring after construction checks the stored choice against the offered list.
    m_playlists->restoreSelection();
}

void ProfileScreenViewModel::setUserProfile(const UserProfile &profile)
{
    const bool changes = profile.id != m_userProfile.id;
    m_userProfile = profile;
    if (changes)
        Q_EMIT userProfileChanged();
}

QList<SimplifiedPlaylist> ProfileScreenViewModel::playlistsForPicker() const
{
    return PlaylistsViewModel::displayOrder(m_userProfile.playlists.value_or(QList<SimplifiedPlaylist>()));
}

QUrl ProfileScreenViewModel::accountHelpURL()
{
    return InjectedValues::appConfiguration.currentValue()->accountHelpURL;
}

QUrl ProfileScreenViewModel::reviewURL()
{
    return InjectedValues::appConfiguration.currentValue()->reviewURL;
}

namespace {

// A QPointer turns null if its object is destroyed during the wait, so each one is checked before
// use.
QCoro::Task<> logOutOnceSilent(QPointer<SoundManager> player, QPointer<Navigator> navigator,
                               QPointer<LoadingViewModel> loading, std::chrono::milliseconds limit)
{
    if (player) {
        player->stop();
        // The device's pause needs the user's token: it goes before the token does.
        if (loading)
            loading->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
        co_await player->untilDeviceSettles(limit);
        if (loading)
            loading->setLoadingState(LoadingViewModel::LoadingState::IsHidden);
    }
    // Signing out happens even when no player was given.
    AuthManager::shared().logout();
    if (navigator)
        navigator->navigate(Navigator::Screen::Login);
}

} // namespace

void ProfileScreenViewModel::logOut(SoundManager *player, Navigator *navigator, LoadingViewModel *loading) const
{
    // The limit is passed by value, so a later setDeviceSilenceLimit call does not affect a
    // log-out that is already running.
    launch(logOutOnceSilent(player, navigator, loading, m_deviceSilenceLimit));
}
