#pragma once

#include <QObject>
#include <QString>

namespace UserDefaultsKeys {
Q_NAMESPACE

// The settings keys; each key's stored string is its case name.
enum class UserDefaultsKey {
    authorizationCode,
    accessToken,
    refreshToken,
    expiresIn,
    userSignedIn,
    trackOffsetIndex, // reserved: nothing is stored under it
    trackIDs,
    selectedGenres,
    selectedPlaylist,
    hasOpenedAppBefore,
    pendingSaves,
    developmentModeClientIds, // registrations found to get the development generation of the Web API
};
Q_ENUM_NS(UserDefaultsKey)

QString keyString(UserDefaultsKey key);

} // namespace UserDefaultsKeys

using UserDefaultsKeys::keyString;
using UserDefaultsKeys::UserDefaultsKey;
