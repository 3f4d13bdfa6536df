#include "AuthManager.h"

#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"

AuthManager &AuthManager::shared()
{
    static AuthManager instance;
    return instance;
}

bool AuthManager::isUserSignedIn() const
{
    return m_userDefaultsManager->getValue<bool>(UserDefaultsKey::userSignedIn).value_or(false);
}

void AuthManager::setUserSignedIn()
{
    m_userDefaultsManager->setValue(true, UserDefaultsKey::userSignedIn);
}
