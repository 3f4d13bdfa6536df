#pragma once

#include "PendingSavesStorageManaging.h"
#include "UserDefaultsManager.h"

class PendingSavesStorageManager : public UserDefaultsManager, public PendingSavesStorageManaging
{
public:
    [[nodiscard]] QList<PendingSave> pendingSaves() const override;
    void addPendingSave(const PendingSave &save) override;
    bool removePendingSave(const PendingSave &save) override;
};
