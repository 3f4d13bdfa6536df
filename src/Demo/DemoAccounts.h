#pragma once

#include "DemoUsers.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <expected>
#include <optional>

class QHttpServerRequest;
class QHttpServerResponse;

// The accounts side of the demo service: the consent page, the authorization
// code grant (with a client secret or PKCE), refresh, and the bearer tokens
// the Web API side checks. One registered app; every token stands for one
// account, and tokens refreshed from it stand for the same.
class DemoAccounts
{
public:
    [[nodiscard]] static QString clientId();
    [[nodiscard]] static QString clientSecret();
    [[nodiscard]] QUrl redirectURI() const { return m_redirectURI; }
    void setRedirectURI(const QUrl &uri) { m_redirectURI = uri; }
    void setAccessTokenLifetime(std::chrono::seconds lifetime) { m_accessTokenLifetime = lifetime; }
    void setRefreshRepliesIncludeRefreshToken(bool include) { m_refreshRepliesIncludeRefreshToken = include; }
    void revokeRefreshTokens() { m_refreshTokens.clear(); }
    // The account signed in to the browser: the one the consent page asks.
    void setSignInAccount(DemoAccount account) { m_signInAccount = account; }
    QString issueAccessToken(DemoAccount account);

    // GET /authorize
    QHttpServerResponse authorize(const QHttpServerRequest &request);
    // GET /authorize/decision: the consent page's Agree or Cancel.
    QHttpServerResponse decide(const QHttpServerRequest &request);
    // POST /api/token
    QHttpServerResponse token(const QHttpServerRequest &request);
    // The account of a request's valid bearer token, or else the Web API's 401 reply.
    [[nodiscard]] std::expected<DemoAccount, QHttpServerResponse> accountOf(const QHttpServerRequest &request) const;

private:
    // Whose tokens, for what.
    struct Session
    {
        DemoAccount account = DemoAccount::demoUser;
        QString scope;
    };
    // What the user agreed to at /authorize, kept until the code is redeemed.
    struct Grant
    {
        QUrl redirectURI;
        Session session;
        QString codeChallenge;
        std::optional<QString> state;
    };
    struct AccessToken
    {
        DemoAccount account = DemoAccount::demoUser;
        QDeadlineTimer expiry;
    };
    enum class Client { unknown, withSecret, publicClient };

    Client authenticate(const QHttpServerRequest &request, const QHash<QString, QString> &fields) const;
    QHttpServerResponse redeemCode(Client client, const QHash<QString, QString> &fields);
    QHttpServerResponse refresh(const QHash<QString, QString> &fields);
    QHttpServerResponse tokenReply(const Session &session, bool includeRefreshToken);
    static QHttpServerResponse redirectBack(const Grant &grant, const QString &name, const QString &value);

    DemoAccount m_signInAccount = DemoAccount::demoUser;
    QUrl m_redirectURI{QStringLiteral("http://127.0.0.1:43117/tunvex/callback")};
    std::chrono::seconds m_accessTokenLifetime{3600};
    bool m_refreshRepliesIncludeRefreshToken = true;
    QHash<QString, Grant> m_pendingConsents; // by request id
    QHash<QString, Grant> m_codes;
    QHash<QString, AccessToken> m_accessTokens;
    QHash<QString, Session> m_refreshTokens;
};
