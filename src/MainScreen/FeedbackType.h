#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The confirmation the header's badge shows; None shows nothing.
namespace FeedbackTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(FeedbackType)

enum class FeedbackType { SavedToPlaylist, GenresSelected, None, NotSavedYet, LinkCopied, LinkNotOpened };
Q_ENUM_NS(FeedbackType)

} // namespace FeedbackTypes

using FeedbackTypes::FeedbackType;
