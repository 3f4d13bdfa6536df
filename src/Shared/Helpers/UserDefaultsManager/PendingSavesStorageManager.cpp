#include "PendingSavesStorageManager.h"

QList<PendingSave> PendingSavesStorageManager::pendingSaves() const
{
    return getValue<QList<PendingSave>>(UserDefaultsKey::pendingSaves).value_or(QList<PendingSave>());
}

void PendingSavesStorageManager::addPendingSave(const PendingSave &save)
{
    QList<PendingSave> saves = pendingSaves();
    saves.append(save);
    setValue(saves, UserDefaultsKey::pendingSaves);
}

bool PendingSavesStorageManager::removePendingSave(const PendingSave &save)
{
    QList<PendingSave> saves = pendingSaves();
    if (!saves.removeOne(save))
        return false;
    if (saves.isEmpty())
        removeValue(UserDefaultsKey::pendingSaves);
    else
        setValue(saves, UserDefaultsKey::pendingSaves);
    return true;
}
