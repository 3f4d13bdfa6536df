#include "AuthManager.h"

#include "APIRouter.h"
#include "App/AppConfiguration.h"
#include "AuthorizationProtocol.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/Records/AuthErrorResponse.h"
#include "Networking/Records/AuthResponse.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"
#include "Shared/Log.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QJSEngine>
#include <QRandomGenerator>

#include <algorithm>

using Secret = SecretStoring::Secret;

namespace {

// A token is refreshed when it expires within this many seconds.
constexpr qint64 refreshMarginSecs = 900;
// The longest a token is taken to last, whatever the service says: a day
// keeps a wrong answer from living on, and a huge one from overflowing the clock.
constexpr qint64 longestLifetimeSecs = 24 * 60 * 60;

// Random text from the characters PKCE allows in a verifier.
QString randomToken(int length)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QString token(length, Qt::Uninitialized);
    for (QChar &character : token)
        character = QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return token;
}

QString codeChallenge(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

AuthManager &AuthManager::shared()
{
    static AuthManager *const instance = new AuthManager;
    return *instance;
}

AuthManager *AuthManagerForeign::create(QQmlEngine *, QJSEngine *)
{
    AuthManager *manager = &AuthManager::shared();
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

std::optional<QUrl> AuthManager::authorizationURL()
{
    m_state = randomToken(32);
    const bool isPublicClient = !InjectedValues::appConfiguration.currentValue()->hasClientSecret();
    m_codeVerifier = isPublicClient ? randomToken(64) : QString();
    const APIRouter route =
        APIRouter::authorization(m_state, isPublicClient ? codeChallenge(m_codeVerifier) : QString());

    return APIRequestDispatcher::url(route);
}

bool AuthManager::isExpectedState(const QString &state) const
{
    return !m_state.isEmpty() && state == m_state;
}

bool AuthManager::isUserSignedIn() const
{
    return m_userDefaultsManager->getValue<bool>(UserDefaultsKey::userSignedIn).value_or(false)
        && m_secretStore->secret(Secret::accessToken).has_value();
}

void AuthManager::setUserSignedIn()
{
    m_userDefaultsManager->setValue(true, UserDefaultsKey::userSignedIn);
}

void AuthManager::saveAuthorizationCode(const QString &code)
{
    m_secretStore->setSecret(Secret::authorizationCode, code);
}

QCoro::Task<bool> AuthManager::getAccessToken()
{
    const Result<AuthResponse> response = co_await m_authClient->fetchAccessToken();
    if (response) {
        save(*response);
        co_return true;
    }
    qCWarning(lcAuth).noquote() << response.error().description();
    // A code is good for one exchange at most: the next attempt brings its own.
    forgetSignIn();
    co_return false;
}

QCoro::Task<> AuthManager::refreshTokenIfNeeded()
{
    if (m_isRefreshing || isRefreshDue())
        co_await sharedRefresh();
}

QCoro::Task<bool> AuthManager::refreshAfterRefusal()
{
    const bool refreshed = co_await sharedRefresh();
    co_return refreshed;
}

QCoro::Task<bool> AuthManager::sharedRefresh()
{
    if (m_isRefreshing) {
        const bool refreshed = co_await qCoro(this, &AuthManager::refreshFinished);
        co_return refreshed;
    }
    if (!m_secretStore->secret(Secret::refreshToken))
        co_return false;
    m_isRefreshing = true;
    const bool refreshed = co_await refresh();
    m_isRefreshing = false;
    Q_EMIT refreshFinished(refreshed);
    co_return refreshed;
}

QCoro::Task<bool> AuthManager::refresh()
{
    const std::optional<QString> sentToken = m_secretStore->secret(Secret::refreshToken);
    const APIRouter route = APIRouter::refreshToken();
    const Result<APIRequestDispatcher::ReplyBody> reply = co_await APIRequestDispatcher::send(route);
    const Result<APIRequestDispatcher::ReplyBody> accepted = APIRequestDispatcher::successful(reply);
    const Result<AuthResponse> response =
        accepted ? Json::fromBytes<AuthResponse>(accepted->bytes) : std::unexpected(accepted.error());
    // A log-out or a new sign-in while the refresh was out: its tokens are not this session's.
    const bool isSameSession = m_secretStore->secret(Secret::refreshToken) == sentToken;
    if (response) {
        if (isSameSession)
            save(*response);
        co_return isSameSession;
    }
    qCWarning(lcAuth).noquote() << "Error occured: " + response.error().description();
    // Refused for good: keeping the tokens would leave the user stuck with a
    // session that can never work again, and no way back to the login screen.
    // A token replaced meanwhile (a new sign-in) was not the one refused.
    const Result<AuthErrorResponse> refusal =
        reply ? Json::fromBytes<AuthErrorResponse>(reply->bytes) : std::unexpected(reply.error());
    if (refusal && refusal->error == u"invalid_grant" && isSameSession) {
        logout();
        Q_EMIT signedOut();
    }
    co_return false;
}

std::optional<Headers> AuthManager::authorizationHeader() const
{
    const std::optional<QString> token = m_secretStore->secret(Secret::accessToken);
    if (!token)
        return std::nullopt;
    return Headers{{"Authorization", "Bearer " + token->toUtf8()}};
}

void AuthManager::logout()
{
    forgetSignIn();
    // Likes still waiting belong to this account, not to whoever signs in next.
    m_userDefaultsManager->removeValue(UserDefaultsKey::pendingSaves);
}

void AuthManager::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void AuthManager::save(const AuthResponse &response)
{
    m_secretStore->setSecret(Secret::accessToken, response.accessToken);
    if (response.refreshToken)
        m_secretStore->setSecret(Secret::refreshToken, *response.refreshToken);
    const qint64 lifetime = std::clamp<qint64>(response.expiresInSeconds, 0, longestLifetimeSecs);
    m_userDefaultsManager->setValue(m_now().addSecs(lifetime), UserDefaultsKey::expiresIn);
}

void AuthManager::forgetSignIn()
{
    m_secretStore->removeSecret(Secret::accessToken);
    m_secretStore->removeSecret(Secret::refreshToken);
    m_secretStore->removeSecret(Secret::authorizationCode);
    m_userDefaultsManager->removeValue(UserDefaultsKey::userSignedIn);
    m_userDefaultsManager->removeValue(UserDefaultsKey::expiresIn);
}

bool AuthManager::isRefreshDue() const
{
    // An expiry that cannot be read promises nothing: the token may be long gone.
    const std::optional<QDateTime> expiry = m_userDefaultsManager->getValue<QDateTime>(UserDefaultsKey::expiresIn);
    return !expiry || !expiry->isValid() || !(m_now().addSecs(refreshMarginSecs) < *expiry);
}
