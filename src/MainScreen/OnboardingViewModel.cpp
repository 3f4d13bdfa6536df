#include "OnboardingViewModel.h"

#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManaging.h"

void OnboardingViewModel::checkOnboarding()
{
    const auto store = InjectedValues::onboardingStorageManager.currentValue();
    if (store->hasOpenedAppBefore())
        return;
    setShouldShowOnboardingOverlay(true);
    store->markAppAsOpened();
}

void OnboardingViewModel::dismiss()
{
    setShouldShowOnboardingOverlay(false);
}

void OnboardingViewModel::setShouldShowOnboardingOverlay(bool shouldShow)
{
    if (m_shouldShowOnboardingOverlay == shouldShow)
        return;
    m_shouldShowOnboardingOverlay = shouldShow;
    Q_EMIT shouldShowOnboardingOverlayChanged();
}
