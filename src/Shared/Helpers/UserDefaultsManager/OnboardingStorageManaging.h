#pragma once

// The first-launch flag.
class OnboardingStorageManaging
{
public:
    virtual ~OnboardingStorageManaging() = default;
    // Absent or unreadable counts as false.
    [[nodiscard]] virtual bool hasOpenedAppBefore() const = 0;
    virtual void markAppAsOpened() = 0;
};
