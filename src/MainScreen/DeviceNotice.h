#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Why a track played on the user's Spotify device is not heard.
namespace DeviceNotices {
Q_NAMESPACE
QML_NAMED_ELEMENT(DeviceNotice)

enum class DeviceNotice {
    None,
    NoActiveDevice,  // no Spotify app is open and signed in anywhere
    PremiumRequired, // Spotify plays on request only for Premium accounts
    Unavailable,     // any other failure: the network, the service
};
Q_ENUM_NS(DeviceNotice)

} // namespace DeviceNotices

using DeviceNotices::DeviceNotice;
