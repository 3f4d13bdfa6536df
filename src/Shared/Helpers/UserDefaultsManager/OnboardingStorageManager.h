#pragma once

#include "OnboardingStorageManaging.h"
#include "UserDefaultsManager.h"

class OnboardingStorageManager : public UserDefaultsManager, public OnboardingStorageManaging
{
public:
    [[nodiscard]] bool hasOpenedAppBefore() const override;
    void markAppAsOpened() override;
};
