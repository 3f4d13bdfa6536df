#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How large the user's round picture is drawn: Small (50) in the header, Big (180) on the profile screen.
namespace ProfileImageSizes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProfileImageSize)

enum class ProfileImageSize { Small, Big };
Q_ENUM_NS(ProfileImageSize)

} // namespace ProfileImageSizes

using ProfileImageSizes::ProfileImageSize;
