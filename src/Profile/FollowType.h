#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The two counts on the profile screen.
namespace FollowTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(FollowType)

enum class FollowType { Followers, Following };
Q_ENUM_NS(FollowType)

} // namespace FollowTypes

using FollowTypes::FollowType;
