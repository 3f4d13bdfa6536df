#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The way a big button throws the card.
namespace SwipeDirections {
Q_NAMESPACE
QML_NAMED_ELEMENT(SwipeDirection)

enum class SwipeDirection { Left, Right };
Q_ENUM_NS(SwipeDirection)

} // namespace SwipeDirections

using SwipeDirections::SwipeDirection;
