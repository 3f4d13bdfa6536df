#include "TracksStorageManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <iterator>

QList<QString> TracksStorageManager::trackIDs() const
{
    return getValue<QList<QString>>(UserDefaultsKey::trackIDs).value_or(QList<QString>{});
}

void TracksStorageManager::saveTrackID(const QString &id)
{
    // The list grows with every swipe: append to the stored JSON text rather
    // than decoding and encoding the whole list. Anything but a list of
    // strings counts as an empty list, as a read would.
    const QByteArray stored = data(UserDefaultsKey::trackIDs).value_or(QByteArray()).trimmed();
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    const QJsonArray list = document.array();
    const bool isListOfText = document.isArray() && std::all_of(list.begin(), list.end(), [](const QJsonValue &value) {
        return value.isString();
    });
    const QByteArray element = *Json::toBytes(id);
    if (!isListOfText || list.isEmpty())
        setData('[' + element + ']', UserDefaultsKey::trackIDs);
    else
        setData(stored.chopped(1) + ',' + element + ']', UserDefaultsKey::trackIDs);
}

QList<Track> TracksStorageManager::removeSeenTracks(const QList<Track> &tracks) const
{
    // One pass against a set: the stored list grows with every swipe.
    const QList<QString> stored = trackIDs();
    const QSet<QString> seen(stored.cbegin(), stored.cend());
    QList<Track> remaining;
    remaining.reserve(tracks.size());
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(remaining),
                 [&seen](const Track &track) { return !seen.contains(track.id); });
    return remaining;
}
