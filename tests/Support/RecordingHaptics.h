#pragma once

#include "Shared/Platform/HapticsManaging.h"

#include <QList>

#include <functional>

// Stands in for the haptics service: records every impact, in order.
class RecordingHaptics : public HapticsManaging
{
public:
    QList<HapticImpact::Style> impacts;
    // Told after each impact, for doubles that publish what they record.
    std::function<void()> changed;

    void impact(HapticImpact::Style style) override
    {
        impacts.append(style);
        if (changed)
            changed();
    }
};
