#pragma once

#include "APIGeneration.h"

// Which Web API generation requests take for the configured registration: the
// configured one, or in automatic mode the extended one until a refusal shows
// that the registration is in development mode. That finding is kept per
// client id in the settings store, so later launches start with it.
class APIGenerationManager
{
public:
    [[nodiscard]] APIGeneration current() const;
    // Whether a refusal may still move requests to the development generation.
    [[nodiscard]] bool canSwitch() const;
    // Moves to the development generation for good, in automatic mode only.
    void switchToDevelopment();
};
