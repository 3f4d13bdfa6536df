#pragma once

#include "Networking/Records/Track.h"

#include <QList>
#include <QString>

// The ids of every track the user has swiped, in swipe order, a track swiped
// again listed again. The list only grows.
class TracksStorageManaging
{
public:
    virtual ~TracksStorageManaging() = default;
    virtual void saveTrackID(const QString &id) = 0;
    // The tracks whose id was never swiped, in their order.
    [[nodiscard]] virtual QList<Track> removeSeenTracks(const QList<Track> &tracks) const = 0;
    [[nodiscard]] virtual QList<QString> trackIDs() const = 0;
};
