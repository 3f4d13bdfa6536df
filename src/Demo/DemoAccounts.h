#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QHttpServerRequest;
class QHttpServerResponse;

// The accounts side of the demo service: the consent page, the authorization
// code grant (with a client secret or PKCE), refresh, and the bearer tokens
// the Web API side checks. One registered app, one user.
class DemoAccounts
{
public:
    explicit DemoAccounts(QString userName);

    [[nodiscard]] static QString clientId();
    [[nodiscard]] static QString clientSecret();
    [[nodiscard]] QUrl redirectUri() const { return m_redirectUri; }
    void setRedirectUri(const QUrl &uri) { m_redirectUri = uri; }
    void setAccessTokenLifetime(std::chrono::seconds lifetime) { m_accessTokenLifetime = lifetime; }
    void setRefreshRepliesIncludeRefreshToken(bool include) { m_refreshRepliesIncludeRefreshToken = include; }
    void revokeRefreshTokens() { m_refreshTokens.clear(); }
    QString issueAccessToken();

    // GET /authorize
    QHttpServerResponse authorize(const QHttpServerRequest &request);
    // GET /authorize/decision: the consent page's Agree or Cancel.
    QHttpServerResponse decide(const QHttpServerRequest &request);
    // POST /api/token
    QHttpServerResponse token(const QHttpServerRequest &request);
    // The Web API's 401 reply for a request without a valid bearer token; nothing when it has one.
    [[nodiscard]] std::optional<QHttpServerResponse> rejectUnauthorized(const QHttpServerRequest &request) const;

private:
    // What the user agreed to at /authorize, kept until the code is redeemed.
    struct Grant
    {
        QUrl redirectUri;
        QString scope;
        QString codeChallenge;
        std::optional<QString> state;
    };
    enum class Client { unknown, withSecret, publicClient };

    Client authenticate(const QHttpServerRequest &request, const QHash<QString, QString> &fields) const;
    QHttpServerResponse redeemCode(Client client, const QHash<QString, QString> &fields);
    QHttpServerResponse refresh(const QHash<QString, QString> &fields);
    QHttpServerResponse tokenReply(const QString &scope, bool includeRefreshToken);
    static QHttpServerResponse redirectBack(const Grant &grant, const QString &name, const QString &value);

    QString m_userName;
    QUrl m_redirectUri{QStringLiteral("http://127.0.0.1:43117/tunvex/callback")};
    std::chrono::seconds m_accessTokenLifetime{3600};
    bool m_refreshRepliesIncludeRefreshToken = true;
    QHash<QString, Grant> m_pendingConsents; // by request id
    QHash<QString, Grant> m_codes;
    QHash<QString, QDeadlineTimer> m_accessTokens;
    QHash<QString, QString> m_refreshTokens; // token -> scope
};
