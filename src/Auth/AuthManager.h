#pragma once

#include "App/Injected.h"
#include "Networking/APIRouting.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqml.h>

#include <functional>

struct AuthResponse;

// The one holder of the sign-in state: the authorization code and tokens (in
// the secret store), their expiry and the signed-in flag (in the settings).
// Callers learn only whether tokens were stored; the failures are logged.
class AuthManager : public QObject
{
    Q_OBJECT

public:
    static AuthManager &shared();

    // A new sign-in attempt: the authorization page's URL with a fresh random
    // `state` (and, for a public client, a fresh PKCE challenge). Nothing when
    // the parts do not form a URL.
    [[nodiscard]] std::optional<QUrl> authorizationURL();
    // Whether a redirect's `state` is the one the current attempt sent.
    [[nodiscard]] bool isExpectedState(const QString &state) const;
    // The code verifier of the current attempt; empty for a confidential client.
    [[nodiscard]] QString codeVerifier() const { return m_codeVerifier; }

    // Signed in when the flag is set and a token can be read.
    [[nodiscard]] Q_INVOKABLE bool isUserSignedIn() const;
    Q_INVOKABLE void setUserSignedIn();
    void saveAuthorizationCode(const QString &code);
    // Exchanges the stored code for tokens; whether they were stored. A
    // failed exchange leaves no sign-in state behind, the code included.
    QCoro::Task<bool> getAccessToken();
    // Refreshes the access token when it expires within 15 minutes, or when
    // its expiry cannot be read. One refresh at a time: a caller that finds
    // one under way waits for it, since a refresh token may be good for one
    // use only.
    QCoro::Task<> refreshTokenIfNeeded();
    // The Web API refused the access token: refreshes it now, whatever its
    // expiry says, or waits for the refresh under way. Whether a new access
    // token was stored, so the refused request is worth sending again.
    QCoro::Task<bool> refreshAfterRefusal();
    // The bearer header of the stored access token; nothing without one.
    [[nodiscard]] std::optional<Headers> authorizationHeader() const;
    // Forgets the sign-in and the likes still waiting to be saved.
    void logout();

    // The clock the expiry is judged by (tests move it).
    void setClock(std::function<QDateTime()> now);

Q_SIGNALS:
    // The refresh token was refused for good: the sign-in state is gone and
    // the user must sign in again.
    void signedOut();
    // The refresh under way has ended; whether it stored a new access token.
    void refreshFinished(bool refreshed);

private:
    AuthManager() = default;

    void save(const AuthResponse &response);
    // Tokens, code, expiry and the signed-in flag.
    void forgetSignIn();
    QCoro::Task<bool> sharedRefresh();
    QCoro::Task<bool> refresh();
    [[nodiscard]] bool isRefreshDue() const;

    Injected<&InjectedValues::userDefaultsManager> m_userDefaultsManager;
    Injected<&InjectedValues::secretStore> m_secretStore;
    Injected<&InjectedValues::authClient> m_authClient;
    std::function<QDateTime()> m_now = &QDateTime::currentDateTimeUtc;
    QString m_state;
    QString m_codeVerifier;
    bool m_isRefreshing = false;
};

// QML reaches the one AuthManager as the singleton AuthManager.
struct AuthManagerForeign
{
    Q_GADGET
    QML_FOREIGN(AuthManager)
    QML_SINGLETON
    QML_NAMED_ELEMENT(AuthManager)

public:
    static AuthManager *create(QQmlEngine *, QJSEngine *);
};
