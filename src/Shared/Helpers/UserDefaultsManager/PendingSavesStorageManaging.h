#pragma once

#include "PendingSave.h"

#include <QList>

// Liked tracks waiting for the service to take them, oldest first. They
// outlive the session, so a like is never lost to a refusal or a dead network.
class PendingSavesStorageManaging
{
public:
    virtual ~PendingSavesStorageManaging() = default;
    [[nodiscard]] virtual QList<PendingSave> pendingSaves() const = 0;
    // Appends, so the newest goes last.
    virtual void addPendingSave(const PendingSave &save) = 0;
    // Removes the first entry equal to `save`; nothing when there is none.
    virtual void removePendingSave(const PendingSave &save) = 0;
};
