#include "APIRouter.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

const QString APIRouter::scope = QStringLiteral(
    "user-follow-read user-top-read user-library-read user-library-modify playlist-read-private playlist-modify-public "
    "playlist-modify-private user-modify-playback-state user-read-playback-state");

namespace {

std::shared_ptr<const AppConfiguration> configuration()
{
    return InjectedValues::appConfiguration.currentValue();
}

std::optional<QString> storedSecret(SecretStoring::Secret which)
{
    return InjectedValues::secretStore.currentValue()->secret(which);
}

} // namespace

APIRouter APIRouter::authorization(const QString &state, const QString &codeChallenge)
{
    APIRouter route(Case::authorization);
    route.m_state = state;
    route.m_codeChallenge = codeChallenge;
    return route;
}

QString APIRouter::scheme() const
{
    return isAccountsRoute() ? configuration()->accountsBaseURL.scheme() : WebAPIRoute::scheme();
}

QString APIRouter::host() const
{
    return isAccountsRoute() ? configuration()->accountsBaseURL.host() : WebAPIRoute::host();
}

int APIRouter::port() const
{
    return isAccountsRoute() ? configuration()->accountsBaseURL.port() : WebAPIRoute::port();
}

QString APIRouter::path() const
{
    switch (m_case) {
    case Case::authorization:
        return QStringLiteral("/authorize");
    case Case::getAccessToken:
    case Case::refreshToken:
        return QStringLiteral("/api/token");
    case Case::getUsersProfile:
        break;
    }
    return QStringLiteral("/v1/me");
}

QByteArray APIRouter::method() const
{
    return m_case == Case::getAccessToken || m_case == Case::refreshToken ? QByteArrayLiteral("POST")
                                                                          : QByteArrayLiteral("GET");
}

std::optional<QueryItems> APIRouter::queryItems() const
{
    if (m_case != Case::authorization)
        return std::nullopt;
    const auto config = configuration();
    QueryItems items{
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), config->clientId},
        {QStringLiteral("scope"), scope},
        {QStringLiteral("redirect_uri"), config->redirectURI.toString(QUrl::FullyEncoded)},
        {QStringLiteral("show_dialog"), QStringLiteral("TRUE")},
        {QStringLiteral("state"), m_state},
    };
    if (!m_codeChallenge.isEmpty()) {
        items.append({QStringLiteral("code_challenge_method"), QStringLiteral("S256")});
        items.append({QStringLiteral("code_challenge"), m_codeChallenge});
    }
    return items;
}

std::optional<Headers> APIRouter::headers() const
{
    switch (m_case) {
    case Case::authorization:
        return std::nullopt;
    case Case::getAccessToken:
    case Case::refreshToken:
        break;
    case Case::getUsersProfile:
        return WebAPIRoute::headers();
    }
    Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    // A public client has no secret to send; it proves itself with the PKCE verifier.
    if (const auto config = configuration(); config->hasClientSecret()) {
        const QByteArray credential = (config->clientId + u':' + config->clientSecret).toUtf8();
        headers.insert("Authorization", "Basic " + credential.toBase64());
    }
    return headers;
}

std::optional<QueryItems> APIRouter::formFields() const
{
    QueryItems fields;
    const auto config = configuration();
    if (m_case == Case::getAccessToken) {
        if (const auto code = storedSecret(SecretStoring::Secret::authorizationCode)) {
            fields = {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                      {QStringLiteral("code"), *code},
                      {QStringLiteral("redirect_uri"), config->redirectURI.toString(QUrl::FullyEncoded)}};
            if (!config->hasClientSecret())
                fields.append({QStringLiteral("code_verifier"), AuthManager::shared().codeVerifier()});
        }
    } else if (m_case == Case::refreshToken) {
        if (const auto token = storedSecret(SecretStoring::Secret::refreshToken)) {
            fields = {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                      {QStringLiteral("refresh_token"), *token}};
        }
    } else {
        return std::nullopt;
    }
    if (!fields.isEmpty() && !config->hasClientSecret())
        fields.append({QStringLiteral("client_id"), config->clientId});
    return fields;
}
