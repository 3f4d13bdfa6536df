#pragma once

#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "MainScreen/SoundManager.h"
#include "Networking/Records/UserProfile.h"
#include "Playlists/PlaylistsViewModel.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

// The profile screen's model, made from the profile with its details each
// time the header presents the screen. It loads nothing itself.
class ProfileScreenViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HeaderViewModel from the loaded profile.")
    Q_PROPERTY(QString displayName READ displayName NOTIFY userProfileChanged FINAL)
    Q_PROPERTY(QUrl pictureURL READ pictureURL NOTIFY userProfileChanged FINAL)
    // The counts reach QML as numbers: Qt 6.4's QML tools know no 64-bit integer.
    Q_PROPERTY(double followers READ followers NOTIFY userProfileChanged FINAL)
    // False where Spotify no longer tells the followers (development-mode apps).
    Q_PROPERTY(bool hasFollowers READ hasFollowers NOTIFY userProfileChanged FINAL)
    Q_PROPERTY(double followings READ followings NOTIFY userProfileChanged FINAL)
    // Absent when the user owns no playlists, or they could not be fetched.
    Q_PROPERTY(PlaylistsViewModel *playlists READ playlists CONSTANT FINAL)
    // The two outside links of the settings list; settings, like the terms page.
    Q_PROPERTY(QUrl accountHelpURL READ accountHelpURL CONSTANT FINAL)
    Q_PROPERTY(QUrl reviewURL READ reviewURL CONSTANT FINAL)

public:
    explicit ProfileScreenViewModel(const UserProfile &profile, QObject *parent = nullptr);

    [[nodiscard]] const UserProfile &userProfile() const { return m_userProfile; }
    // Notifies only when the id changes.
    void setUserProfile(const UserProfile &profile);
    [[nodiscard]] QString displayName() const { return m_userProfile.name(); }
    [[nodiscard]] QUrl pictureURL() const { return m_userProfile.imageURL().value_or(QUrl()); }
    [[nodiscard]] qint64 followers() const { return m_userProfile.followers.value_or(TotalAmountWrapper()).total; }
    [[nodiscard]] bool hasFollowers() const { return m_userProfile.followers.has_value(); }
    [[nodiscard]] qint64 followings() const { return m_userProfile.followings.value_or(0); }
    // The owned playlists in the picker's display order; empty without any.
    [[nodiscard]] QList<SimplifiedPlaylist> playlistsForPicker() const;
    [[nodiscard]] PlaylistsViewModel *playlists() const { return m_playlists.get(); }
    [[nodiscard]] static QUrl accountHelpURL();
    [[nodiscard]] static QUrl reviewURL();

    // After the screen is dismissed: stops the preview, and once the user's
    // device has taken its pause (the loading overlay shows meanwhile), signs
    // out (the choices, swiped tracks and first-launch flag stay) and shows the
    // login screen.
    Q_INVOKABLE void logOut(SoundManager *player, Navigator *navigator, LoadingViewModel *loading) const;

    // The longest log-out waits for the device.
    void setDeviceSilenceLimit(std::chrono::milliseconds limit) { m_deviceSilenceLimit = limit; }

Q_SIGNALS:
    void userProfileChanged();

private:
    UserProfile m_userProfile;
    std::unique_ptr<PlaylistsViewModel> m_playlists;
    std::chrono::milliseconds m_deviceSilenceLimit = std::chrono::seconds(3);
};
