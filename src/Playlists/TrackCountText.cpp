#include "TrackCountText.h"

#include <QCoreApplication>

QString trackCountText(std::optional<qint64> count)
{
    if (!count)
        return {};
    // The English translation inflects it: %n track / %n tracks.
    return QCoreApplication::translate("PlaylistsListModel", "%n track(s)", nullptr, int(*count));
}
