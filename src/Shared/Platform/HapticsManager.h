#pragma once

#include "HapticsManaging.h"

// Desktops have no haptic engine: impacts are felt nowhere.
class HapticsManager : public HapticsManaging
{
public:
    void impact(HapticImpact::Style) override {}
};
