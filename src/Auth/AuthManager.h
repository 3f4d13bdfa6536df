#pragma once

#include "App/Injected.h"

// The one holder of the sign-in state. It keeps nothing in memory: every
// call reads or writes the settings store.
class AuthManager
{
public:
    static AuthManager &shared();

    [[nodiscard]] bool isUserSignedIn() const;
    void setUserSignedIn();

private:
    AuthManager() = default;

    Injected<&InjectedValues::userDefaultsManager> m_userDefaultsManager;
};
