#include "ProfileScreenViewModel.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"

ProfileScreenViewModel::ProfileScreenViewModel(const UserProfile &profile, QObject *parent)
    : QObject(parent), m_userProfile(profile)
{
    const QList<SimplifiedPlaylist> offered = playlistsForPicker();
    if (offered.isEmpty())
        return;
    m_playlists = std::make_unique<PlaylistsViewModel>(offered, profile.savedTracksAmount);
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

void ProfileScreenViewModel::logOut(SoundManager *player, Navigator *navigator) const
{
    if (player)
        player->stop();
    AuthManager::shared().logout();
    if (navigator)
        navigator->navigate(Navigator::Screen::Login);
}
