#include "TracksStorageManager.h"

#include "Shared/Log.h"
#include "UserDefaultsWriteFailures.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

TracksStorageManager::TracksStorageManager() : m_file(fileName())
{
    std::optional<TrackIDsFile::Contents> stored = m_file.read();
    const std::optional<QList<QString>> legacy = legacyTrackIDs();
    // A file that did not read is neither written over nor relied on: the key
    // keeps its list for a later start.
    m_ids = stored ? settle(std::move(*stored), legacy) : legacy.value_or(QList<QString>{});
    m_seen = QSet<QString>(m_ids.cbegin(), m_ids.cend());
}

QString TracksStorageManager::fileName()
{
    const QFileInfo settings(openSuite()->fileName());
    return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".trackIDs"));
}

// The list earlier versions kept under the settings key. One that does not
// read is dropped, as those versions counted it empty and wrote over it.
std::optional<QList<QString>> TracksStorageManager::legacyTrackIDs()
{
    const std::optional<QByteArray> bytes = data(UserDefaultsKey::trackIDs);
    if (!bytes)
        return std::nullopt;
    Result<QList<QString>> ids = Json::fromBytes<QList<QString>>(*bytes);
    if (ids)
        return std::move(*ids);
    qCWarning(lcSettings) << "Dropped" << keyString(UserDefaultsKey::trackIDs)
                          << "from the settings: not a list of ids";
    removeValue(UserDefaultsKey::trackIDs);
    return std::nullopt;
}

// Moves the key's list into the file, before what the file holds, and drops
// the lines that did not read. The key goes once the file holds its list.
QList<QString> TracksStorageManager::settle(TrackIDsFile::Contents stored, const std::optional<QList<QString>> &legacy)
{
    QList<QString> ids = std::move(stored.ids);
    // A start cut short between the two steps left the key: the file already begins with its list.
    const bool moved =
        !legacy || (ids.size() >= legacy->size() && std::equal(legacy->cbegin(), legacy->cend(), ids.cbegin()));
    if (!moved)
        ids = *legacy + ids;
    if (!moved || stored.unreadableLines > 0) {
        if (!m_file.rewrite(ids))
            return ids;
        if (!moved)
            qCInfo(lcSettings) << "Moved the swiped tracks from the settings to" << m_file.fileName();
    }
    if (legacy)
        removeValue(UserDefaultsKey::trackIDs);
    return ids;
}

void TracksStorageManager::saveTrackID(const QString &id)
{
    m_ids.append(id);
    m_seen.insert(id);
    m_unsaved.append(id);
    if (!m_file.append(m_unsaved)) {
        emit UserDefaultsWriteFailures::shared().writeFailed();
        return;
    }
    m_unsaved.clear();
}

QList<Track> TracksStorageManager::removeSeenTracks(const QList<Track> &tracks) const
{
    QList<Track> remaining;
    remaining.reserve(tracks.size());
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(remaining),
                 [this](const Track &track) { return !m_seen.contains(track.id); });
    return remaining;
}

QList<QString> TracksStorageManager::trackIDs() const
{
    return m_ids;
}
