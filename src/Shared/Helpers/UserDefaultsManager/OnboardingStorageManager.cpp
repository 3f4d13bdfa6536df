#include "OnboardingStorageManager.h"

bool OnboardingStorageManager::hasOpenedAppBefore() const
{
    return getValue<bool>(UserDefaultsKey::hasOpenedAppBefore).value_or(false);
}

void OnboardingStorageManager::markAppAsOpened()
{
    setValue(true, UserDefaultsKey::hasOpenedAppBefore);
}
