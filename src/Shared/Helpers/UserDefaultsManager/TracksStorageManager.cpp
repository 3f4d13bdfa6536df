#include "TracksStorageManager.h"

#include <QSet>

#include <algorithm>
#include <iterator>

QList<QString> TracksStorageManager::trackIDs() const
{
    return getValue<QList<QString>>(UserDefaultsKey::trackIDs).value_or(QList<QString>{});
}

void TracksStorageManager::saveTrackID(const QString &id)
{
    QList<QString> ids = trackIDs();
    ids.append(id);
    setValue(ids, UserDefaultsKey::trackIDs);
}

QList<Track> TracksStorageManager::removeSeenTracks(const QList<Track> &tracks) const
{
    // One pass against a set: the stored list grows with every swipe.
    const QList<QString> stored = trackIDs();
    const QSet<QString> seen(stored.cbegin(), stored.cend());
    QList<Track> remaining;
    remaining.reserve(tracks.size());
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(remaining),
                 [&seen](const Track &track) { return !track.id || !seen.contains(*track.id); });
    return remaining;
}
