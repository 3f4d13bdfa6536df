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
    // Removes the first entry equal to `save`; false when there is none
    // (a log-out emptied the queue meanwhile).
    virtual bool removePendingSave(const PendingSave &save) = 0;
};
