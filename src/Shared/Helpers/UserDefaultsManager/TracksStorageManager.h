#pragma once

#include "TrackIDsFile.h"
#include "TracksStorageManaging.h"
#include "UserDefaultsManager.h"

#include <QSet>

// The swiped ids live in a file of their own beside the settings file, and in
// memory once read: a swipe appends one line, however many came before, and
// filtering a batch reads nothing from disk. The service container shares one
// instance, so the file is read once a session.
//
// A list kept under the settings key by earlier versions moves into the file
// on first start; the key goes only once the file holds the list on disk.
//
// An append the disk refuses is reported to UserDefaultsWriteFailures and
// kept in memory, so the session still knows the track, and it is written
// with the next append the disk takes.
class TracksStorageManager : public TracksStorageManaging, private UserDefaultsManager
{
public:
    TracksStorageManager();

    void saveTrackID(const QString &id) override;
    [[nodiscard]] QList<Track> removeSeenTracks(const QList<Track> &tracks) const override;
    [[nodiscard]] QList<QString> trackIDs() const override;

    // Beside the settings file and named after it: the demo's suite keeps swipes of its own.
    [[nodiscard]] static QString fileName();

private:
    [[nodiscard]] std::optional<QList<QString>> legacyTrackIDs();
    [[nodiscard]] QList<QString> settle(TrackIDsFile::Contents stored, const std::optional<QList<QString>> &legacy);

    const TrackIDsFile m_file;
    QList<QString> m_ids;
    QSet<QString> m_seen;
    // Swipes the disk refused, oldest first.
    QList<QString> m_unsaved;
};
