/*
 * Acts as the accounts service of an OAuth authorization-code flow, keeping all of its state in
 * memory. authorize checks the client and redirect URI, parks the request as a pending consent and
 * shows a consent page. decide answers that consent once; on agreement it stores the grant under a
 * new code and redirects back with that code. token authenticates the caller, then either spends a
 * code through redeemCode or reissues tokens for a stored session through refresh. accountOf maps
 * a Bearer access token back to its account until the token's deadline passes.
 */
#include "DemoAccounts.h"

#include "DemoHttp.h"
#include "DemoPages.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QRandomGenerator>

#include <array>

namespace {

QString randomToken()
{
    // Eight 32-bit words from the system generator make 32 bytes, which base64url without padding
    // writes as 43 characters; codes, tokens and request ids all come from here.
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words.data()), sizeof words)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The PKCE S256 challenge of a verifier: base64url of its SHA-256, no padding.
QString challengeOf(const QString &verifier)
{
    // The verifier is hashed as UTF-8; the 32-byte digest also gives 43 characters.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QHttpServerResponse invalidGrant(const QString &description)
{
    return DemoHttp::accountsError(400, QStringLiteral("invalid_grant"), description);
}

QHttpServerResponse invalidClient(const QString &description)
{
    return DemoHttp::accountsError(401, QStringLiteral("invalid_client"), description);
}

} // namespace

QString DemoAccounts::clientId()
{
    return QStringLiteral("3f9a6c1e8b2d4075a1c6e9f0b7d3a582");
}

QString DemoAccounts::clientSecret()
{
    return QStringLiteral("c07e5b19d4a2f8e6b3910ad7e4f2c658");
}

QString DemoAccounts::issueAccessToken(DemoAccount account)
{
    const QString token = randomToken();
    // The token maps to its account and to a deadline that starts now and runs for the access
    // token lifetime.
    m_accessTokens.insert(token, {account, QDeadlineTimer(m_accessTokenLifetime)});
    return token;
}

QHttpServerResponse DemoAccounts::authorize(const QHttpServerRequest &request)
{
    const QHash<QString, QString> fields = DemoHttp::queryFields(request);
    // A request that does not name this app and its redirect URI must not be
    // sent anywhere: the error stays on the page.
    if (fields.value(QStringLiteral("client_id")) != clientId())
        return DemoHttp::html(DemoPages::error(QStringLiteral("INVALID_CLIENT: Invalid client")), 400);
    // The field is parsed as a URL and must equal the registered one exactly; an absent field
    // compares as an empty URL.
    if (QUrl(fields.value(QStringLiteral("redirect_uri"))) != m_redirectURI)
        return DemoHttp::html(DemoPages::error(QStringLiteral("INVALID_CLIENT: Invalid redirect URI")), 400);

    // state is kept only when the field is present, so an absent state is not echoed back, while a
    // present one is returned as given.
    const auto state = fields.constFind(QStringLiteral("state"));
    // The session records the sign-in account as it is now, not as it is when the user later
    // answers the consent page.
    const Grant grant{
        .redirectURI = m_redirectURI,
        .session = {m_signInAccount, fields.value(QStringLiteral("scope"))},
        .codeChallenge = fields.value(QStringLiteral("code_challenge")),
        .state = state == fields.cend() ? std::nullopt : std::optional(*state),
    };
    // Once the client and redirect URI are known to be good, errors go back through the redirect.
    // A code_challenge_method other than S256 is refused only when a challenge was sent.
    if (fields.value(QStringLiteral("response_type")) != u"code")
        return redirectBack(grant, QStringLiteral("error"), QStringLiteral("unsupported_response_type"));
    if (!grant.codeChallenge.isEmpty() && fields.value(QStringLiteral("code_challenge_method")) != u"S256")
        return redirectBack(grant, QStringLiteral("error"), QStringLiteral("invalid_request"));

    const QString requestId = randomToken();
    m_pendingConsents.insert(requestId, grant);
    return DemoHttp::html(DemoPages::consent(DemoUser::of(m_signInAccount).shownName(),
                                             grant.session.scope.split(u' ', Qt::SkipEmptyParts), requestId));
}

QHttpServerResponse DemoAccounts::decide(const QHttpServerRequest &request)
{
    const QHash<QString, QString> fields = DemoHttp::queryFields(request);
    const QString requestId = fields.value(QStringLiteral("request"));
    if (!m_pendingConsents.contains(requestId)) {
        return DemoHttp::html(
            DemoPages::error(QStringLiteral("This sign-in request is unknown or was already answered.")), 400);
    }
    // take removes the consent whatever the answer is, so each request id can be answered once.
    const Grant grant = m_pendingConsents.take(requestId);
    if (fields.value(QStringLiteral("choice")) != u"agree")
        return redirectBack(grant, QStringLiteral("error"), QStringLiteral("access_denied"));
    const QString code = randomToken();
    m_codes.insert(code, grant);
    return redirectBack(grant, QStringLiteral("code"), code);
}

QHttpServerResponse DemoAccounts::token(const QHttpServerRequest &request)
{
    // A case-insensitive prefix test, so a value such as application/x-www-form-urlencoded;
    // charset=UTF-8 is accepted.
    if (!DemoHttp::header(request, "Content-Type").toLower().startsWith("application/x-www-form-urlencoded")) {
        return DemoHttp::accountsError(400, QStringLiteral("invalid_request"),
                                       QStringLiteral("Parameters must be sent as application/x-www-form-urlencoded"));
    }
    const QHash<QString, QString> fields = DemoHttp::formFields(request.body());
    // The client is checked before the grant type, so an unknown client gets 401 invalid_client
    // even for an unsupported grant.
    const Client client = authenticate(request, fields);
    if (client == Client::unknown)
        return invalidClient(QStringLiteral("Invalid client"));
    const QString grantType = fields.value(QStringLiteral("grant_type"));
    if (grantType == u"authorization_code")
        return redeemCode(client, fields);
    if (grantType == u"refresh_token")
        return refresh(fields);
    return DemoHttp::accountsError(400, QStringLiteral("unsupported_grant_type"),
                                   QStringLiteral("grant_type must be authorization_code or refresh_token"));
}

std::expected<DemoAccount, QHttpServerResponse> DemoAccounts::accountOf(const QHttpServerRequest &request) const
{
    const QByteArray authorization = DemoHttp::header(request, "Authorization");
    if (authorization.isEmpty())
        return std::unexpected(DemoHttp::webAPIError(401, QStringLiteral("No token provided")));
    const QByteArray prefix = "Bearer ";
    // The Bearer prefix is matched case-sensitively; any other header ends up as an unknown token.
    const QString token =
        authorization.startsWith(prefix) ? QString::fromLatin1(authorization.mid(prefix.size())) : QString();
    const auto found = m_accessTokens.constFind(token);
    if (found == m_accessTokens.cend())
        return std::unexpected(DemoHttp::webAPIError(401, QStringLiteral("Invalid access token")));
    // Expired tokens stay in the table and are told apart from unknown ones by their message.
    if (found->expiry.hasExpired())
        return std::unexpected(DemoHttp::webAPIError(401, QStringLiteral("The access token expired")));
    return found->account;
}

DemoAccounts::Client DemoAccounts::authenticate(const QHttpServerRequest &request,
                                                const QHash<QString, QString> &fields) const
{
    const QByteArray authorization = DemoHttp::header(request, "Authorization");
    // Without an Authorization header, the caller counts as public when the form's client_id
    // matches. With a header, only exact Basic credentials count, and the form's client_id is
    // ignored.
    if (authorization.isEmpty())
        return fields.value(QStringLiteral("client_id")) == clientId() ? Client::publicClient : Client::unknown;
    // Standard base64 with padding, compared byte for byte, so a lowercase scheme or a different
    // encoding is refused.
    const QByteArray expected = "Basic " + (clientId() + u':' + clientSecret()).toUtf8().toBase64();
    return authorization == expected ? Client::withSecret : Client::unknown;
}

QHttpServerResponse DemoAccounts::redeemCode(Client client, const QHash<QString, QString> &fields)
{
    const QString code = fields.value(QStringLiteral("code"));
    if (!m_codes.contains(code))
        return invalidGrant(QStringLiteral("Invalid authorization code"));
    // Taken before the checks: a code is spent by its first redemption attempt.
    const Grant grant = m_codes.take(code);
    if (QUrl(fields.value(QStringLiteral("redirect_uri"))) != grant.redirectURI)
        return invalidGrant(QStringLiteral("Invalid redirect URI"));
    // With a challenge, every client must send the matching verifier; without one, only a client
    // that sent the secret may redeem.
    if (!grant.codeChallenge.isEmpty()) {
        if (challengeOf(fields.value(QStringLiteral("code_verifier"))) != grant.codeChallenge)
            return invalidGrant(QStringLiteral("code_verifier was incorrect"));
    } else if (client == Client::publicClient) {
        // Without a challenge nothing ties the code to this caller but the secret.
        return invalidClient(QStringLiteral("Invalid client secret"));
    }
    // A successful code redemption always issues a refresh token.
    return tokenReply(grant.session, true);
}

QHttpServerResponse DemoAccounts::refresh(const QHash<QString, QString> &fields)
{
    const QString refreshToken = fields.value(QStringLiteral("refresh_token"));
    if (!m_refreshTokens.contains(refreshToken))
        return invalidGrant(QStringLiteral("Invalid refresh token"));
    // The refresh token is not consumed and keeps its session and scope; whether the reply also
    // carries a new one depends on m_refreshRepliesIncludeRefreshToken.
    return tokenReply(m_refreshTokens.value(refreshToken), m_refreshRepliesIncludeRefreshToken);
}

QHttpServerResponse DemoAccounts::tokenReply(const Session &session, bool includeRefreshToken)
{
    // expires_in is the count of the same lifetime that sets the token's deadline.
    QJsonObject reply{
        {QStringLiteral("access_token"), issueAccessToken(session.account)},
        {QStringLiteral("token_type"), QStringLiteral("Bearer")},
        {QStringLiteral("scope"), session.scope},
        {QStringLiteral("expires_in"), qint64(m_accessTokenLifetime.count())},
    };
    if (includeRefreshToken) {
        const QString refreshToken = randomToken();
        m_refreshTokens.insert(refreshToken, session);
        reply.insert(QStringLiteral("refresh_token"), refreshToken);
    }
    return DemoHttp::json(reply);
}

QHttpServerResponse DemoAccounts::redirectBack(const Grant &grant, const QString &name, const QString &value)
{
    // Built by hand: QUrlQuery leaves a '+' in a value as it is, which reads back as a space.
    QByteArray query = grant.redirectURI.query(QUrl::FullyEncoded).toUtf8();
    const auto append = [&query](const QString &key, const QString &text) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(text);
    };
    append(name, value);
    if (grant.state)
        append(QStringLiteral("state"), *grant.state);
    QUrl location = grant.redirectURI;
    location.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return DemoHttp::redirect(location);
}
