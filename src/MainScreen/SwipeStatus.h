#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How a card was let go: saved (right), skipped (left), or neither.
namespace SwipeStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(SwipeStatus)

enum class SwipeStatus { None, Like, Dislike };
Q_ENUM_NS(SwipeStatus)

} // namespace SwipeStatuses

using SwipeStatuses::SwipeStatus;
