#pragma once

#include "TracksStorageManaging.h"
#include "UserDefaultsManager.h"

class TracksStorageManager : public UserDefaultsManager, public TracksStorageManaging
{
public:
    void saveTrackID(const QString &id) override;
    [[nodiscard]] QList<Track> removeSeenTracks(const QList<Track> &tracks) const override;

private:
    [[nodiscard]] QList<QString> trackIDs() const;
};
