/*
 * Supplies the parts that every Web API route shares. Scheme, host and port are read from the
 * configured API base URL on each call, and headers come from AuthManager's authorization header.
 */
#include "WebAPIRoute.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"

QString WebAPIRoute::scheme() const
{
    return InjectedValues::appConfiguration.currentValue()->apiBaseURL.scheme();
}

QString WebAPIRoute::host() const
{
    return InjectedValues::appConfiguration.currentValue()->apiBaseURL.host();
}

int WebAPIRoute::port() const
{
    return InjectedValues::appConfiguration.currentValue()->apiBaseURL.port();
}

std::optional<Headers> WebAPIRoute::headers() const
{
    return AuthManager::shared().authorizationHeader();
}
