/*
 * Drives a DemoService over real HTTP on its loopback port and checks that it behaves like the
 * music Web API and its sign-in endpoints: authorization codes with PKCE or a client secret,
 * refresh, paging, track and playlist shapes, library writes, recommendations, search, the player,
 * injected failures, reply caching, and the generated covers and previews. init() gives each test
 * function a freshly started service and a default access token in m_token, which api() sends as
 * the bearer token. Tests switch accounts, API generations or library sizes by replacing m_token
 * or calling the service's setters. Every request goes through start(), which appends a path to
 * the service's base URL, and finish(), which waits on this thread's event loop and copies the
 * reply into an HttpReply. The free helpers above the class build form bodies, PKCE challenges and
 * Basic credentials for the token endpoint.
 */
#include "Demo/DemoService.h"

#include "Genres/Genre.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

using Form = QList<std::pair<QString, QString>>;
using Headers = QList<std::pair<QByteArray, QByteArray>>;

// Everything a test reads back from one exchange, copied out of the QNetworkReply by finish() so
// the reply object can be deleted. Holding plain values lets data-driven tests compare status,
// headers and body after the reply is gone.
struct HttpReply
{
    // Transport-level outcome; tests of dropped connections compare this with
    // RemoteHostClosedError, because such a reply has no HTTP status to check.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // HTTP status code, or 0 when no status line arrived, since the missing attribute converts to
    // 0.
    int status = 0;
    // Raw Content-Type header, compared by prefix for HTML pages and exactly for image/jpeg and
    // audio/wav.
    QByteArray contentType;
    // Parsed Location header; an empty QUrl when the reply had none, which is how a refused
    // authorize request shown as a page is told apart from an error redirect.
    QUrl location;
    // Every header in the order received, so a test can look for a pair such as Retry-After
    // without knowing where it sits.
    Headers headers;
    // The whole body, read only once the reply has finished.
    QByteArray body;

    // Parses the body as a JSON object; an empty or malformed body, or one holding a JSON array,
    // yields an empty object, so lookups give undefined values instead of failing.
    [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // The "error" object of a Web API error body.
    [[nodiscard]] QJsonObject webAPIError() const { return json().value(u"error").toObject(); }
};

// Builds an application/x-www-form-urlencoded string, keeping list order and repeated names. Only
// values are percent-encoded; names are the fixed ASCII parameter names used in this file. For
// example the pair state and "a b&c" becomes state=a%20b%26c, so spaces, ampersands, equals signs
// and non-ASCII letters in a value cannot split or corrupt a field.
QString encoded(const Form &form)
{
    QStringList pairs;
    for (const auto &[name, value] : form)
        pairs.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return pairs.join(u'&');
}

// Replaces the value of the first field named `name`, or appends the field when it is absent. An
// empty value is still sent, which is how authorizeRejects sends a present but empty redirect_uri
// instead of leaving the field out.
void setField(Form &form, const QString &name, const QString &value)
{
    const auto field = std::find_if(form.begin(), form.end(), [&](const auto &pair) { return pair.first == name; });
    if (field == form.end())
        form.append({name, value});
    else
        field->second = value;
}

// Derives the S256 PKCE challenge: SHA-256 of the verifier's UTF-8 bytes, in base64url without
// padding. The 32-byte digest always encodes to 43 characters, and the service's own derivation
// must give the same string for a redemption with the right verifier to succeed.
QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// HTTP Basic credentials for the token endpoint: standard base64 of id, a colon and the secret,
// UTF-8 encoded.
QByteArray basicAuthorization(const QString &id, const QString &secret)
{
    return "Basic " + (id + u':' + secret).toUtf8().toBase64();
}

// Collects the "id" of each object in order; an object without a string id contributes an empty
// string, so the result always has one entry per input object.
QStringList idsOf(const QJsonArray &objects)
{
    QStringList ids;
    for (const QJsonValue object : objects)
        ids.append(object[u"id"].toString());
    return ids;
}

// Turns an absolute URL from a reply (a "next" link, a cover or a preview URL) back into the path
// and query that start() appends to the base URL. The query stays fully encoded, so escaped
// characters reach the service exactly as it wrote them.
QString pathAndQueryOf(const QUrl &url)
{
    return url.path() + (url.hasQuery() ? u'?' + url.query(QUrl::FullyEncoded) : QString());
}

// Checks that `object` has every field of a space-separated list.
void verifyKeys(const QJsonObject &object, const char *names)
{
    // Splits on single spaces, so names in the list must be separated by exactly one space; a
    // missing key is reported by its name.
    for (const QString &key : QString::fromLatin1(names).split(u' '))
        QVERIFY2(object.contains(key), qPrintable(key));
}

// Reads an unsigned 32-bit little-endian field at byte offset `at`, with no bounds check of its
// own; the WAV test checks that the body is longer than the 44-byte header before reading any
// field.
quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// 16-bit counterpart of littleEndian32, with the same precondition that the two bytes from `at`
// lie inside `bytes`.
quint16 littleEndian16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The scopes every authorize request here asks for; codeFlow and refresh expect the token replies
// to echo back exactly this string.
const QString scope = QStringLiteral("user-read-private user-library-modify");
// The PKCE verifier whose challenge the tests send; the wrong-verifier case appends one character,
// so the two strings differ only at the end.
const QString verifier = QStringLiteral("a-verifier-long-enough-to-be-real-0123456789-abcdefghij");

} // namespace

// QTest fixture: each private slot is a test function, and each slot ending in _data supplies rows
// for the function of the same name. All helpers go through m_network and the current m_service.
class DemoServiceTest : public QObject
{
    Q_OBJECT

public:
    // How tokenErrors authenticates its token request: Basic credentials with the real or a wrong
    // secret, or a client_id in the form naming the app or an unknown client. Q_ENUM registers
    // each of these enums with the meta-object system, so it can serve as a test data column and
    // prints by name when a check fails.
    enum class ClientAuth { secret, wrongSecret, publicId, unknownPublicId };
    Q_ENUM(ClientAuth)
    enum class Verifier { none, right, wrong };
    Q_ENUM(Verifier)
    enum class Token { none, unknown, wrongScheme, expired };
    Q_ENUM(Token)
    enum class Target { own, followed, unknown };
    Q_ENUM(Target)
    enum class Picture { album, artist, user, unknown };
    Q_ENUM(Picture)
    enum class SignIn { issuedToken, consentThenRefresh };
    Q_ENUM(SignIn)
    enum class Change {
        save,
        saveByURI,
        addToPlaylist,
        savedTracksCount,
        localFilesCount,
        playlistsCount,
        development,
        otherAccount,
        // Injects one failure on the read path and consumes it at once, so the following read must
        // still give the unchanged data.
        failNext,
    };
    Q_ENUM(Change)

private Q_SLOTS:
    // Runs before every test function and each of its data rows: a new service started on its own
    // port with a fresh default token, so no test sees another's saves, counts, failures or player
    // state.
    void init();
    // Destroys the service after each run, so the next init() always starts from the service's
    // initial state.
    void cleanup();

    // Sign-in: the authorize page, consent decisions, the token endpoint and bearer-token checks.
    void listensOnLoopback();
    void codeFlow_data();
    void codeFlow();
    void consentPageNamesUserAndScopesEscaped();
    void authorizeRejects_data();
    void authorizeRejects();
    void cancelRedirectsWithAccessDenied();
    void tokenErrors_data();
    void tokenErrors();
    void codeIsSingleUse();
    void tokenIgnoresQueryParameters();
    void refresh_data();
    void refresh();
    void revokedRefreshTokenIsInvalidGrant();
    void unauthorized_data();
    void unauthorized();
    void profileIsTheTokensAccount_data();
    void profileIsTheTokensAccount();

    // Web API resources: paging, object shapes, library writes, recommendations, search, the
    // player and routing by API generation.
    void paging_data();
    void paging();
    void pagingRejectsBadParameters_data();
    void pagingRejectsBadParameters();
    void tracksHaveTheWebAPIShape();
    void trackListsLeaveOutMarkets_data();
    void trackListsLeaveOutMarkets();
    void savedTracksListLocalFiles_data();
    void savedTracksListLocalFiles();
    void playlistsHaveTheWebAPIShape();
    void playlistListingHasNullAndItemsSummary_data();
    void playlistListingHasNullAndItemsSummary();
    void saveThenReadBack_data();
    void saveThenReadBack();
    void addToPlaylist_data();
    void addToPlaylist();
    void recommendationSeeds_data();
    void recommendationSeeds();
    void recommendationsComeFromTheSeedGenres();
    void topTracksDifferByTimeRange();
    void followedArtistsPageByCursor();
    void routesByGeneration_data();
    void routesByGeneration();
    void developmentTracksHaveNoPreview_data();
    void developmentTracksHaveNoPreview();
    void developmentPlaylistsSummariseAsItems();
    void libraryRoundTrip_data();
    void libraryRoundTrip();
    void libraryRejects_data();
    void libraryRejects();
    void searchByGenre_data();
    void searchByGenre();
    void searchMatchesArtistsAndWords();
    void searchParameters_data();
    void searchParameters();
    void topArtistsFollowTopTracks();
    void playerPlaysPausesAndResumes();
    void playerRefuses_data();
    void playerRefuses();
    void audibleDeviceSoundsWhilePlaying();
    void tokensNeverReachTheLog();
    void unknownRoutes_data();
    void unknownRoutes();

    // Injected failures, added latency and the log of received requests.
    void failNext_data();
    void failNext();
    void latencyKeepsTheLoopRunningAndRequestsAreLogged();

    // Reply caching and connection settings.
    void repliesFollowChanges_data();
    void repliesFollowChanges();
    void repliesKeepRequestsApart_data();
    void repliesKeepRequestsApart();
    void connectionsSendWithoutDelay();

    // Generated pictures and audio previews.
    void cover_data();
    void cover();
    void coversAreStableAndDistinct();
    void previewIsWavMatchingItsLength();

private:
    // Starts a request without waiting. `pathAndQuery` must begin with a slash and already be
    // percent-encoded, because it is appended byte for byte to the base URL and parsed in strict
    // mode. Redirects are not followed, so a 302 reaches the test with its Location intact.
    QNetworkReply *start(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body = {},
                         const Headers &headers = {});
    // Waits on this thread's loop, which the service serves on too.
    static HttpReply finish(QNetworkReply *reply);
    // Starts and waits in one call; tests use start() and finish() separately only when something
    // must happen while a reply is still pending.
    HttpReply send(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body = {},
                   const Headers &headers = {});
    // Sends as the account of m_token, with a JSON Content-Type on every request, GET included;
    // tests replace m_token to act as another account.
    HttpReply api(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body = {});
    // The items of every page of a paging object, from `path` on through each "next".
    QJsonArray everyItem(const QString &path);

    // Authorize query for this app with show_dialog=true; a non-empty challenge adds the S256 PKCE
    // fields, an empty one leaves PKCE out entirely.
    Form authorizeParameters(const QString &state, const QString &challenge = {}) const;
    // Opens the consent page; the pending request id its buttons carry.
    QString openConsent(const Form &parameters);
    // Answers a pending consent request with "agree" or "cancel"; the reply is the service's
    // redirect or error page, returned unfollowed.
    HttpReply decide(const QString &requestId, const QString &choice);
    // Runs authorize, consent and agreement with state "st" and returns the code from the
    // redirect, or an empty string when the redirect carries none.
    QString codeFor(const QString &challenge = {});
    // The token request body that redeems `code` for this app's redirect URI.
    Form redeemForm(const QString &code) const;
    // POSTs a form to /api/token; an empty `authorization` sends no Authorization header at all,
    // which is how public clients go, naming themselves by client_id in the form.
    HttpReply requestToken(const Form &form, const QByteArray &authorization);
    // Basic credentials made from the app's real id and secret.
    QByteArray secretAuthorization() const;
    // The registered redirect URI as text, for form fields.
    QString redirectURI() const { return m_service->redirectURI().toString(); }

    // Shared by every request of the fixture; connections it keeps alive are reused for later
    // requests to the same service, which is the case failNext sets up on purpose.
    QNetworkAccessManager m_network;
    // Replaced by init() and destroyed by cleanup(); every helper dereferences it, so they may
    // only run between the two.
    std::unique_ptr<DemoService> m_service;
    // The bearer token api() sends; set by init() and replaced by tests that sign in, refresh or
    // switch accounts.
    QString m_token;
};

void DemoServiceTest::init()
{
    m_service = std::make_unique<DemoService>();
    // A service that cannot start listening fails the run before any request is made.
    QVERIFY(m_service->start());
    // Issued without naming an account, so it stands for the default account used by most tests.
    m_token = m_service->issueAccessToken();
}

void DemoServiceTest::cleanup()
{
    m_service.reset();
}

QNetworkReply *DemoServiceTest::start(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body,
                                      const Headers &headers)
{
    // The base URL has an empty path (listensOnLoopback checks this), so appending "/v1/me" gives
    // a well-formed URL; strict mode makes a malformed path produce an invalid URL instead of a
    // silently corrected one.
    QNetworkRequest request(
        QUrl::fromEncoded(m_service->baseURL().toEncoded() + pathAndQuery.toUtf8(), QUrl::StrictMode));
    // Authorize and decision replies are 302s whose Location the tests inspect; following them
    // would instead request the redirect URI.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // sendCustomRequest accepts any verb and a body with any of them, which unknownRoutes (DELETE)
    // and repliesKeepRequestsApart (a GET with a body) rely on.
    return m_network.sendCustomRequest(request, verb, body);
}

HttpReply DemoServiceTest::finish(QNetworkReply *reply)
{
    // Owns the reply for the rest of this call and hands it to deleteLater on return, after every
    // field below has been read.
    const std::unique_ptr<QNetworkReply, QScopedPointerDeleteLater> owned(reply);
    // Checked first because a finished reply will not emit finished again and the spy would wait
    // out the full ten seconds. The wait spins this thread's event loop, which is also what lets
    // the in-process service accept and answer the request.
    if (!reply->isFinished())
        QSignalSpy(reply, &QNetworkReply::finished).wait(10'000);
    // Status comes out as 0 when no HTTP status arrived, as after a dropped connection.
    return {
        .error = reply->error(),
        .status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        .contentType = reply->rawHeader("Content-Type"),
        .location = reply->header(QNetworkRequest::LocationHeader).toUrl(),
        .headers = reply->rawHeaderPairs(),
        .body = reply->readAll(),
    };
}

HttpReply DemoServiceTest::send(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body,
                                const Headers &headers)
{
    return finish(start(verb, pathAndQuery, body, headers));
}

HttpReply DemoServiceTest::api(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body)
{
    // Every call carries the bearer header; requests that must go without it use send() directly.
    return send(verb, pathAndQuery, body,
                {{"Authorization", "Bearer " + m_token.toLatin1()}, {"Content-Type", "application/json"}});
}

QJsonArray DemoServiceTest::everyItem(const QString &path)
{
    QJsonArray items;
    QString next = path;
    // Follows "next" until a page has none. Each absolute next URL is cut back to path and query
    // so it goes through start() again with the same headers.
    while (!next.isEmpty()) {
        const HttpReply page = api("GET", next);
        // A failed page ends the walk with an empty array, so the caller's size or content
        // comparisons fail instead of working on a partial list.
        if (page.status != 200)
            return {};
        for (const QJsonValue item : page.json()[u"items"].toArray())
            items.append(item);
        // A null or missing "next" stops the loop; for example 45 tracks at limit 20 take three
        // requests, at offsets 0, 20 and 40.
        next = page.json()[u"next"].isString() ? pathAndQueryOf(QUrl(page.json()[u"next"].toString())) : QString();
    }
    return items;
}

Form DemoServiceTest::authorizeParameters(const QString &state, const QString &challenge) const
{
    // Field order follows this list; show_dialog=true goes on every authorize request the tests
    // make.
    Form parameters{
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), m_service->clientId()},
        {QStringLiteral("scope"), scope},
        {QStringLiteral("redirect_uri"), redirectURI()},
        {QStringLiteral("state"), state},
        {QStringLiteral("show_dialog"), QStringLiteral("true")},
    };
    // Without a challenge the request is a plain secret-client flow; tokenErrors uses that to test
    // a public client redeeming a code that had no challenge.
    if (!challenge.isEmpty()) {
        parameters.append({QStringLiteral("code_challenge"), challenge});
        parameters.append({QStringLiteral("code_challenge_method"), QStringLiteral("S256")});
    }
    return parameters;
}

QString DemoServiceTest::openConsent(const Form &parameters)
{
    // Static so the pattern compiles once; it finds the hidden request id in the consent form,
    // depending on the exact attribute order and quoting.
    static const QRegularExpression requestField(QStringLiteral("name=\"request\" value=\"([^\"]+)\""));
    // On a page without the field, as for a refused authorize request, captured(1) gives an empty
    // string, which codeFlow checks for.
    return requestField.match(QString::fromUtf8(send("GET", QStringLiteral("/authorize?") + encoded(parameters)).body))
        .captured(1);
}

HttpReply DemoServiceTest::decide(const QString &requestId, const QString &choice)
{
    // Sends the decision as a GET whose query carries the pending request id and the choice.
    return send("GET",
                QStringLiteral("/authorize/decision?")
                    + encoded({{QStringLiteral("request"), requestId}, {QStringLiteral("choice"), choice}}));
}

QString DemoServiceTest::codeFor(const QString &challenge)
{
    // State is fixed to "st"; tests that need to compare the state build the request with
    // authorizeParameters themselves.
    const HttpReply agreed =
        decide(openConsent(authorizeParameters(QStringLiteral("st"), challenge)), QStringLiteral("agree"));
    // FullyDecoded undoes the redirect's percent-encoding, so the code can go back into a form and
    // be encoded exactly once by encoded().
    return QUrlQuery(agreed.location).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
}

Form DemoServiceTest::redeemForm(const QString &code) const
{
    // Carries no client credentials; callers add a Basic header or a client_id field, and PKCE
    // callers a code_verifier. The redirect URI must be the one used at authorize time, which
    // tokenErrors breaks on purpose.
    return {
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), code},
        {QStringLiteral("redirect_uri"), redirectURI()},
    };
}

HttpReply DemoServiceTest::requestToken(const Form &form, const QByteArray &authorization)
{
    Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    if (!authorization.isEmpty())
        headers += Headers{{"Authorization", authorization}};
    // After percent-encoding the form is plain ASCII, so the Latin-1 conversion loses nothing.
    return send("POST", QStringLiteral("/api/token"), encoded(form).toLatin1(), headers);
}

QByteArray DemoServiceTest::secretAuthorization() const
{
    return basicAuthorization(m_service->clientId(), m_service->clientSecret());
}

void DemoServiceTest::listensOnLoopback()
{
    const QUrl base = m_service->baseURL();
    QCOMPARE(base.scheme(), QStringLiteral("http"));
    QCOMPARE(base.host(), QStringLiteral("127.0.0.1"));
    QVERIFY(base.port() > 0);
    QVERIFY(base.path().isEmpty());
    // Client id and secret are each 32 lowercase hex characters; tokenErrors builds its wrong
    // secret and unknown id with the same length, so only their content differs.
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    QVERIFY(hex32.match(m_service->clientId()).hasMatch());
    QVERIFY(hex32.match(m_service->clientSecret()).hasMatch());
}

void DemoServiceTest::codeFlow_data()
{
    QTest::addColumn<bool>("pkce");
    QTest::addColumn<bool>("withSecret");

    // Three ways to redeem: secret only, PKCE with the client id in the form instead of a secret,
    // and both together.
    QTest::newRow("client secret") << false << true;
    QTest::newRow("PKCE, public client") << true << false;
    QTest::newRow("PKCE and client secret") << true << true;
}

void DemoServiceTest::codeFlow()
{
    QFETCH(bool, pkce);
    QFETCH(bool, withSecret);

    // A state with a space, plus, ampersand, equals sign, slash and a non-ASCII letter must come
    // back unchanged, which only holds if the service encodes it into the redirect rather than
    // copying it raw.
    const QString state = QStringLiteral("s p+a&c=e/\u00e9");
    const QString requestId = openConsent(authorizeParameters(state, pkce ? challengeOf(verifier) : QString()));
    QVERIFY(!requestId.isEmpty());
    const HttpReply agreed = decide(requestId, QStringLiteral("agree"));
    QCOMPARE(agreed.status, 302);
    // Removing the query leaves exactly the registered redirect URI, so the code and state travel
    // only as query items.
    QCOMPARE(agreed.location.adjusted(QUrl::RemoveQuery), m_service->redirectURI());
    const QUrlQuery redirect(agreed.location);
    QCOMPARE(redirect.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded), state);
    const QString code = redirect.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    QVERIFY(!code.isEmpty());

    Form form = redeemForm(code);
    // The verifier is sent only when the authorize request carried its challenge.
    if (pkce)
        form.append({QStringLiteral("code_verifier"), verifier});
    // A public client names itself in the form, having no secret to send.
    if (!withSecret)
        form.append({QStringLiteral("client_id"), m_service->clientId()});
    const HttpReply token = requestToken(form, withSecret ? secretAuthorization() : QByteArray());
    QCOMPARE(token.status, 200);
    const QJsonObject tokens = token.json();
    QCOMPARE(tokens[u"token_type"].toString(), QStringLiteral("Bearer"));
    QCOMPARE(tokens[u"scope"].toString(), scope);
    // The access token lasts one hour, given in seconds.
    QCOMPARE(tokens[u"expires_in"].toInt(), 3600);
    QVERIFY(!tokens[u"refresh_token"].toString().isEmpty());

    // Using the new token shows it is accepted and belongs to the account that signed in.
    m_token = tokens[u"access_token"].toString();
    const HttpReply me = api("GET", QStringLiteral("/v1/me"));
    QCOMPARE(me.status, 200);
    QCOMPARE(me.json()[u"id"].toString(), m_service->userId());
}

void DemoServiceTest::consentPageNamesUserAndScopesEscaped()
{
    // Replaces the scope with a known scope plus markup, to see both how known scopes are
    // described and how unknown text is escaped.
    Form parameters = authorizeParameters(QStringLiteral("st"));
    setField(parameters, QStringLiteral("scope"), QStringLiteral("user-library-modify <b>odd</b>"));
    const HttpReply page = send("GET", QStringLiteral("/authorize?") + encoded(parameters));
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));

    const QString html = QString::fromUtf8(page.body);
    // The page must show the signed-in user's display name, read from the profile with the default
    // token.
    QVERIFY(html.contains(api("GET", QStringLiteral("/v1/me")).json()[u"display_name"].toString()));
    QVERIFY2(!html.contains(u"user-library-modify"), "a known scope is described, not named");
    // The unknown scope text appears only in HTML-escaped form, never as live markup.
    QVERIFY(html.contains(u"&lt;b&gt;odd&lt;/b&gt;"));
    QVERIFY(!html.contains(u"<b>odd</b>"));
    QVERIFY(html.contains(u">Agree</button>"));
    QVERIFY(html.contains(u">Cancel</button>"));
}

void DemoServiceTest::authorizeRejects_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");
    // Empty means the error is shown as a page with no redirect; otherwise the service redirects
    // back with this OAuth error code.
    QTest::addColumn<QString>("redirectError");

    // A request not naming this app and its redirect URI is never sent anywhere.
    QTest::newRow("unknown client") << "client_id"
                                    << "0123456789abcdef0123456789abcdef" << 400 << "";
    QTest::newRow("other redirect URI") << "redirect_uri"
                                        << "http://127.0.0.1:1/elsewhere" << 400 << "";
    QTest::newRow("no redirect URI") << "redirect_uri"
                                     << "" << 400 << "";
    // With a known client and redirect URI, an unsupported response type or the plain PKCE method
    // is refused by redirecting back with the error and the state.
    QTest::newRow("implicit grant") << "response_type"
                                    << "token" << 302 << "unsupported_response_type";
    QTest::newRow("plain challenge") << "code_challenge_method"
                                     << "plain" << 302 << "invalid_request";
}

void DemoServiceTest::authorizeRejects()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    QFETCH(QString, redirectError);

    // Starts from a valid PKCE request and changes one field per row, so each failure is due to
    // that field alone.
    Form parameters = authorizeParameters(QStringLiteral("st"), challengeOf(verifier));
    setField(parameters, field, value);
    const HttpReply reply = send("GET", QStringLiteral("/authorize?") + encoded(parameters));
    QCOMPARE(reply.status, status);
    // A refusal shown as a page must not redirect: no Location and an HTML body.
    if (redirectError.isEmpty()) {
        QVERIFY(reply.location.isEmpty());
        QVERIFY(reply.contentType.startsWith("text/html"));
    } else {
        const QUrlQuery redirect(reply.location);
        QCOMPARE(redirect.queryItemValue(QStringLiteral("error")), redirectError);
        // The state survives into error redirects too, so a client can match the error to its
        // request.
        QCOMPARE(redirect.queryItemValue(QStringLiteral("state")), QStringLiteral("st"));
    }
}

void DemoServiceTest::cancelRedirectsWithAccessDenied()
{
    const QString requestId = openConsent(authorizeParameters(QStringLiteral("st")));
    const HttpReply cancelled = decide(requestId, QStringLiteral("cancel"));
    QCOMPARE(cancelled.status, 302);
    const QUrlQuery redirect(cancelled.location);
    QCOMPARE(redirect.queryItemValue(QStringLiteral("error")), QStringLiteral("access_denied"));
    QCOMPARE(redirect.queryItemValue(QStringLiteral("state")), QStringLiteral("st"));
    QVERIFY(!redirect.hasQueryItem(QStringLiteral("code")));

    // A consent request is answered only once; a second answer to the same id gets a 400 page, not
    // a redirect carrying a code.
    const HttpReply answeredAgain = decide(requestId, QStringLiteral("agree"));
    QCOMPARE(answeredAgain.status, 400);
    QVERIFY(answeredAgain.location.isEmpty());
}

void DemoServiceTest::tokenErrors_data()
{
    QTest::addColumn<bool>("challenged");
    QTest::addColumn<ClientAuth>("client");
    QTest::addColumn<Verifier>("sentVerifier");
    QTest::addColumn<bool>("sameRedirect");
    QTest::addColumn<bool>("issuedCode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    // Each row changes one thing from a redemption that would succeed: verifier, redirect URI,
    // code, secret or client id. Grant problems answer 400 invalid_grant; client authentication
    // problems answer 401 invalid_client.
    QTest::newRow("wrong verifier") << true << ClientAuth::publicId << Verifier::wrong << true << true << 400
                                    << "invalid_grant";
    QTest::newRow("challenge but no verifier")
        << true << ClientAuth::secret << Verifier::none << true << true << 400 << "invalid_grant";
    QTest::newRow("other redirect URI") << false << ClientAuth::secret << Verifier::none << false << true << 400
                                        << "invalid_grant";
    QTest::newRow("unknown code") << false << ClientAuth::secret << Verifier::none << true << false << 400
                                  << "invalid_grant";
    QTest::newRow("wrong secret") << false << ClientAuth::wrongSecret << Verifier::none << true << true << 401
                                  << "invalid_client";
    // Here code and verifier are right, so only the unknown client id can cause the 401.
    QTest::newRow("unknown public client")
        << true << ClientAuth::unknownPublicId << Verifier::right << true << true << 401 << "invalid_client";
    // A public client must have used PKCE: a code issued without a challenge and redeemed with
    // only a client_id fails client authentication.
    QTest::newRow("public client, code without challenge")
        << false << ClientAuth::publicId << Verifier::none << true << true << 401 << "invalid_client";
}

void DemoServiceTest::tokenErrors()
{
    QFETCH(bool, challenged);
    QFETCH(ClientAuth, client);
    QFETCH(Verifier, sentVerifier);
    QFETCH(bool, sameRedirect);
    QFETCH(bool, issuedCode);
    QFETCH(int, status);
    QFETCH(QString, error);

    // A real code is obtained even for the unknown-code row, so the service holds a pending code
    // that the row then does not send.
    const QString code = codeFor(challenged ? challengeOf(verifier) : QString());
    Form form = redeemForm(issuedCode ? code : QStringLiteral("not-a-code"));
    if (!sameRedirect)
        setField(form, QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:1/other"));
    if (sentVerifier != Verifier::none)
        form.append({QStringLiteral("code_verifier"), sentVerifier == Verifier::right ? verifier : verifier + u'x'});
    QByteArray authorization;
    switch (client) {
    case ClientAuth::secret:
        authorization = secretAuthorization();
        break;
    case ClientAuth::wrongSecret:
        authorization = basicAuthorization(m_service->clientId(), QString(32, u'0'));
        break;
    case ClientAuth::publicId:
        form.append({QStringLiteral("client_id"), m_service->clientId()});
        break;
    case ClientAuth::unknownPublicId:
        form.append({QStringLiteral("client_id"), QString(32, u'f')});
        break;
    }

    const HttpReply reply = requestToken(form, authorization);
    QCOMPARE(reply.status, status);
    // Every refusal carries an OAuth error code and a description, and never an access token.
    QCOMPARE(reply.json()[u"error"].toString(), error);
    QVERIFY(!reply.json()[u"error_description"].toString().isEmpty());
    QVERIFY(!reply.json().contains(u"access_token"));
}

void DemoServiceTest::codeIsSingleUse()
{
    const Form form = redeemForm(codeFor());
    // The first redemption succeeds; sending the identical form again must fail as invalid_grant
    // because the code was consumed.
    QCOMPARE(requestToken(form, secretAuthorization()).status, 200);
    const HttpReply reused = requestToken(form, secretAuthorization());
    QCOMPARE(reused.status, 400);
    QCOMPARE(reused.json()[u"error"].toString(), QStringLiteral("invalid_grant"));
}

void DemoServiceTest::tokenIgnoresQueryParameters()
{
    const Form form = redeemForm(codeFor());
    // The same fields in the query string with an empty body: the token endpoint reads only the
    // body, so it finds no grant_type.
    const HttpReply inQuery =
        send("POST", QStringLiteral("/api/token?") + encoded(form), {},
             {{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", secretAuthorization()}});
    QCOMPARE(inQuery.status, 400);
    QCOMPARE(inQuery.json()[u"error"].toString(), QStringLiteral("unsupported_grant_type"));
    // Nothing was redeemed: the same code still works from the body.
    QCOMPARE(requestToken(form, secretAuthorization()).status, 200);
}

void DemoServiceTest::refresh_data()
{
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("publicClient");

    // Rows: rotation on with a confidential client, rotation off, and a public client refreshing
    // with only its client_id.
    QTest::newRow("new refresh token each time") << true << false;
    QTest::newRow("refresh token kept") << false << false;
    QTest::newRow("public client") << true << true;
}

void DemoServiceTest::refresh()
{
    QFETCH(bool, rotate);
    QFETCH(bool, publicClient);

    // Decides whether refresh replies carry a new refresh token; it must be set before the refresh
    // below is served.
    m_service->setRefreshRepliesIncludeRefreshToken(rotate);
    const HttpReply signedIn = requestToken(redeemForm(codeFor()), secretAuthorization());
    const QString refreshToken = signedIn.json()[u"refresh_token"].toString();
    QVERIFY(!refreshToken.isEmpty());

    Form form{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
              {QStringLiteral("refresh_token"), refreshToken}};
    if (publicClient)
        form.append({QStringLiteral("client_id"), m_service->clientId()});
    // A public client sends no Authorization header, only client_id in the form.
    const HttpReply refreshed = requestToken(form, publicClient ? QByteArray() : secretAuthorization());
    QCOMPARE(refreshed.status, 200);
    const QJsonObject tokens = refreshed.json();
    // With rotation off the refresh reply leaves refresh_token out entirely rather than repeating
    // the old one.
    QCOMPARE(tokens.contains(u"refresh_token"), rotate);
    if (rotate)
        QVERIFY(tokens[u"refresh_token"].toString() != refreshToken);
    QCOMPARE(tokens[u"scope"].toString(), scope);
    // Each refresh mints a new access token, and the scope stays the one originally granted.
    QVERIFY(tokens[u"access_token"].toString() != signedIn.json()[u"access_token"].toString());

    m_token = tokens[u"access_token"].toString();
    QCOMPARE(api("GET", QStringLiteral("/v1/me")).status, 200);
}

void DemoServiceTest::revokedRefreshTokenIsInvalidGrant()
{
    const HttpReply signedIn = requestToken(redeemForm(codeFor()), secretAuthorization());
    // Revoking after sign-in invalidates the refresh token just issued, so the refresh must be
    // refused as invalid_grant rather than as a client error.
    m_service->revokeRefreshTokens();

    const HttpReply refreshed =
        requestToken({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                      {QStringLiteral("refresh_token"), signedIn.json()[u"refresh_token"].toString()}},
                     secretAuthorization());
    QCOMPARE(refreshed.status, 400);
    QCOMPARE(refreshed.json()[u"error"].toString(), QStringLiteral("invalid_grant"));
}

void DemoServiceTest::unauthorized_data()
{
    QTest::addColumn<Token>("token");
    QTest::addColumn<QString>("message");

    // The message depends on the cause: no header, a value not accepted as a bearer token (an
    // unknown token, or a valid token under another scheme), or an expired token.
    QTest::newRow("no token") << Token::none << "No token provided";
    QTest::newRow("unknown token") << Token::unknown << "Invalid access token";
    QTest::newRow("not a bearer token") << Token::wrongScheme << "Invalid access token";
    QTest::newRow("expired token") << Token::expired << "The access token expired";
}

void DemoServiceTest::unauthorized()
{
    QFETCH(Token, token);
    QFETCH(QString, message);

    QByteArray authorization;
    switch (token) {
    case Token::none:
        break;
    case Token::unknown:
        authorization = "Bearer not-a-token";
        break;
    case Token::wrongScheme:
        // The valid token under another scheme name is still refused, so the service checks the
        // scheme as well as the token.
        authorization = "Token " + m_token.toLatin1();
        break;
    case Token::expired:
        // A zero lifetime makes the token issued next already expired when it is used.
        m_service->setAccessTokenLifetime(0s);
        authorization = "Bearer " + m_service->issueAccessToken().toLatin1();
        break;
    }
    const Headers headers = authorization.isEmpty() ? Headers() : Headers{{"Authorization", authorization}};
    // Both the profile and a library route must answer the same 401 body, so the check is not tied
    // to one route.
    for (const QString &path : {QStringLiteral("/v1/me"), QStringLiteral("/v1/me/tracks?limit=1")}) {
        const HttpReply reply = send("GET", path, {}, headers);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.webAPIError()[u"status"].toInt(), 401);
        QCOMPARE(reply.webAPIError()[u"message"].toString(), message);
    }
}

void DemoServiceTest::profileIsTheTokensAccount_data()
{
    QTest::addColumn<DemoService::Account>("account");
    QTest::addColumn<SignIn>("signIn");
    QTest::addColumn<DemoService::APIGeneration>("generation");

    const auto extended = DemoService::APIGeneration::extended;
    const auto development = DemoService::APIGeneration::development;
    // Rows cover both accounts under both API generations, plus the unnamed account reached
    // through sign-in and refresh, showing the account follows the token across a refresh.
    QTest::newRow("demo user") << DemoService::Account::demoUser << SignIn::issuedToken << extended;
    QTest::newRow("unnamed user") << DemoService::Account::unnamedUser << SignIn::issuedToken << extended;
    QTest::newRow("unnamed user, after sign-in and refresh")
        << DemoService::Account::unnamedUser << SignIn::consentThenRefresh << extended;
    QTest::newRow("demo user, development") << DemoService::Account::demoUser << SignIn::issuedToken << development;
    QTest::newRow("unnamed user, development")
        << DemoService::Account::unnamedUser << SignIn::issuedToken << development;
}

void DemoServiceTest::profileIsTheTokensAccount()
{
    QFETCH(DemoService::Account, account);
    QFETCH(SignIn, signIn);
    QFETCH(DemoService::APIGeneration, generation);

    // Set first, since which profile fields appear depends on the generation in force when the
    // request is served.
    m_service->setAPIGeneration(generation);
    if (signIn == SignIn::issuedToken) {
        m_token = m_service->issueAccessToken(account);
    } else {
        // The account chosen here is the one the consent flow signs in; the refreshed token must
        // stay on it.
        m_service->setSignInAccount(account);
        const HttpReply signedIn = requestToken(redeemForm(codeFor()), secretAuthorization());
        const HttpReply refreshed =
            requestToken({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                          {QStringLiteral("refresh_token"), signedIn.json()[u"refresh_token"].toString()}},
                         secretAuthorization());
        QCOMPARE(refreshed.status, 200);
        m_token = refreshed.json()[u"access_token"].toString();
    }
    const HttpReply reply = api("GET", QStringLiteral("/v1/me"));
    QCOMPARE(reply.status, 200);
    const QJsonObject profile = reply.json();
    // Fields every profile has in both generations.
    verifyKeys(profile, "display_name external_urls href id images type uri");
    // Development mode apps are not told the account's country, followers or plan.
    for (const char *key : {"country", "followers", "product"})
        QVERIFY2(profile.contains(QLatin1String(key)) == (generation == DemoService::APIGeneration::extended), key);
    // email is absent in every row.
    QVERIFY(!profile.contains(u"email"));
    QCOMPARE(profile[u"id"].toString(), m_service->userId(account));
    QCOMPARE(profile[u"type"].toString(), QStringLiteral("user"));
    const QJsonArray images = profile[u"images"].toArray();
    QVERIFY(profile[u"images"].isArray());
    // The demo account has a name and a picture; the unnamed one has a null display_name, an empty
    // image list and an id different from the default account's.
    if (account == DemoService::Account::demoUser) {
        QVERIFY(!profile[u"display_name"].toString().isEmpty());
        QVERIFY(!images.isEmpty());
        QVERIFY(images.first()[u"url"].isString());
    } else {
        QVERIFY(profile[u"display_name"].isNull());
        QVERIFY(images.isEmpty());
        QVERIFY(m_service->userId(account) != m_service->userId());
    }
}

void DemoServiceTest::paging_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit"); // 0: not sent
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<bool>("hasPrevious");

    const QString tracks = QStringLiteral("/v1/me/tracks");
    const QString playlists = QStringLiteral("/v1/me/playlists");
    // Worked example: 45 saved tracks at limit 20 give pages at offsets 0, 20 and 40 holding 20,
    // 20 and 5 items; offset 60 lies past the end and gets no items but still a previous link.
    QTest::newRow("empty library") << tracks << 0 << 20 << 0 << 0 << false << false;
    QTest::newRow("exactly one page") << tracks << 20 << 20 << 0 << 20 << false << false;
    QTest::newRow("first of three") << tracks << 45 << 20 << 0 << 20 << true << false;
    QTest::newRow("middle") << tracks << 45 << 20 << 20 << 20 << true << true;
    QTest::newRow("last, partial") << tracks << 45 << 20 << 40 << 5 << false << true;
    QTest::newRow("past the end") << tracks << 45 << 20 << 60 << 0 << false << true;
    QTest::newRow("defaults") << tracks << 45 << 0 << 0 << 20 << true << false;
    // 120 tracks at limit 50 and offset 50 give a full middle page, 50 being the largest limit
    // accepted.
    QTest::newRow("largest page") << tracks << 120 << 50 << 50 << 50 << true << true;
    // Listed entries: the playlists and the null entry among them.
    QTest::newRow("playlists, small pages") << playlists << 7 << 3 << 3 << 3 << true << true;
    // Seven listed entries at limit 3 and offset 6 leave one item, the last, and no next link.
    QTest::newRow("playlists, last") << playlists << 7 << 3 << 6 << 1 << false << true;
}

void DemoServiceTest::paging()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(int, offset);
    QFETCH(int, items);
    QFETCH(bool, hasNext);
    QFETCH(bool, hasPrevious);

    // Track rows remove local files so total and items count only catalogue tracks. Playlist rows
    // set one playlist fewer than the size, because the listing's null entry counts in the total:
    // a size of 7 means 6 playlists.
    if (path.endsWith(u"/tracks")) {
        m_service->setLocalFilesCount(0);
        m_service->setSavedTracksCount(size);
    } else {
        m_service->setPlaylistsCount(size - 1);
    }
    // When no limit is sent, the page must report the default of 20 and offset 0.
    const int sentLimit = limit == 0 ? 20 : limit;
    const HttpReply reply =
        api("GET", limit == 0 ? path : path + QStringLiteral("?limit=%1&offset=%2").arg(limit).arg(offset));
    QCOMPARE(reply.status, 200);
    const QJsonObject page = reply.json();
    QCOMPARE(page[u"total"].toInt(), size);
    QCOMPARE(page[u"limit"].toInt(), sentLimit);
    QCOMPARE(page[u"offset"].toInt(), offset);
    QCOMPARE(page[u"items"].toArray().size(), items);
    QCOMPARE(QUrl(page[u"href"].toString()).path(), path);
    QCOMPARE(page[u"next"].isString(), hasNext);
    QCOMPARE(page[u"previous"].isString(), hasPrevious);
    // next and previous are present as null when there is no such page, never left out.
    QVERIFY(page[u"next"].isString() || page[u"next"].isNull());
    QVERIFY(page[u"previous"].isString() || page[u"previous"].isNull());

    // Saved-track pages hold the saved ids in order, starting at the offset.
    if (path.endsWith(u"/tracks")) {
        const QStringList saved = m_service->savedTrackIds();
        const QJsonArray pageItems = page[u"items"].toArray();
        for (qsizetype i = 0; i < pageItems.size(); ++i)
            QCOMPARE(pageItems.at(i)[u"track"][u"id"].toString(), saved.at(offset + i));
    }
    if (hasPrevious) {
        const QUrlQuery previous(QUrl(page[u"previous"].toString()));
        // previous points one limit back, clamped at 0: offset 20 at limit 20 gives 0, and offset
        // 60 gives 40.
        QCOMPARE(previous.queryItemValue(QStringLiteral("offset")).toInt(), std::max(0, offset - sentLimit));
    }
    // Following next lands exactly one limit further on, with the same total.
    if (hasNext) {
        const HttpReply next = api("GET", pathAndQueryOf(QUrl(page[u"next"].toString())));
        QCOMPARE(next.status, 200);
        QCOMPARE(next.json()[u"offset"].toInt(), offset + sentLimit);
        QCOMPARE(next.json()[u"total"].toInt(), size);
    }
}

void DemoServiceTest::pagingRejectsBadParameters_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message");

    // Limits must be whole numbers from 1 to 50 and offsets must not be negative; each kind of bad
    // value has its own message.
    QTest::newRow("zero limit") << "limit=0"
                                << "Invalid limit";
    QTest::newRow("limit over 50") << "limit=51"
                                   << "Invalid limit";
    QTest::newRow("limit not a number") << "limit=ten"
                                        << "Invalid limit";
    QTest::newRow("negative offset") << "offset=-1"
                                     << "Invalid offset";
}

void DemoServiceTest::pagingRejectsBadParameters()
{
    QFETCH(QString, query);
    QFETCH(QString, message);

    // Both paged routes share the same parameter checks.
    for (const QString &path : {QStringLiteral("/v1/me/tracks"), QStringLiteral("/v1/me/playlists")}) {
        const HttpReply reply = api("GET", path + u'?' + query);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.webAPIError()[u"status"].toInt(), 400);
        QCOMPARE(reply.webAPIError()[u"message"].toString(), message);
    }
}

void DemoServiceTest::tracksHaveTheWebAPIShape()
{
    // At least 600 catalogue tracks; all are saved below so every generated track is inspected.
    const QStringList catalogue = m_service->catalogueTrackIds();
    QVERIFY(catalogue.size() >= 600);
    m_service->setLocalFilesCount(0);
    m_service->setSavedTracksCount(int(catalogue.size()));

    // Pages of 50 through every next link, so the whole catalogue is read.
    const QJsonArray items = everyItem(QStringLiteral("/v1/me/tracks?limit=50"));
    QCOMPARE(items.size(), catalogue.size());

    // Track ids are 22 letters and digits, and the URI is the track prefix followed by the id.
    static const QRegularExpression base62Id(QStringLiteral("^[0-9A-Za-z]{22}$"));
    QSet<QString> precisions;
    QSet<QString> names;
    QSet<QString> albums;
    QSet<QString> undatedAlbums;
    QSet<QString> unmeasuredCovers;
    int explicitTracks = 0;
    int withoutPreview = 0;
    int withSeveralArtists = 0;
    for (const QJsonValue item : items) {
        QVERIFY(QDateTime::fromString(item[u"added_at"].toString(), Qt::ISODate).isValid());
        const QJsonObject track = item[u"track"].toObject();
        const QJsonObject album = track[u"album"].toObject();
        verifyKeys(track,
                   "album artists disc_number duration_ms explicit external_ids external_urls href id is_local name "
                   "popularity preview_url track_number type uri");
        verifyKeys(album, "album_type artists external_urls href id images name total_tracks type uri");
        const QString id = track[u"id"].toString();
        QVERIFY2(base62Id.match(id).hasMatch(), qPrintable(id));
        QCOMPARE(track[u"uri"].toString(), QStringLiteral("spotify:track:") + id);
        QCOMPARE(track[u"type"].toString(), QStringLiteral("track"));
        // toBool(true) turns a missing is_local into true, so only a present false passes.
        QCOMPARE(track[u"is_local"].toBool(true), false);
        QVERIFY(track[u"preview_url"].isString() || track[u"preview_url"].isNull());

        const QString albumId = album[u"id"].toString();
        albums.insert(albumId);
        // An album has both release fields or neither.
        QCOMPARE(album.contains(u"release_date_precision"), album.contains(u"release_date"));
        // The release date's length follows its precision: day gives 10 characters (year, month
        // and day), month 7 and year 4.
        if (album.contains(u"release_date")) {
            const QString precision = album[u"release_date_precision"].toString();
            QCOMPARE(album[u"release_date"].toString().size(),
                     precision == u"day"         ? 10
                         : precision == u"month" ? 7
                                                 : 4);
            precisions.insert(precision);
        } else {
            undatedAlbums.insert(albumId);
        }

        // Three images per album from large to small; the large one may have null width and
        // height, while the medium one is 300 wide and the small one 64 high.
        const QJsonArray images = album[u"images"].toArray();
        QCOMPARE(images.size(), 3);
        QVERIFY(images[0][u"url"].toString().endsWith(u"/640.jpg"));
        if (images[0][u"width"].isNull()) {
            QVERIFY(images[0][u"height"].isNull());
            unmeasuredCovers.insert(albumId);
        } else {
            QCOMPARE(images[0][u"width"].toInt(), 640);
        }
        // A measured picture large enough for a card is always there.
        QCOMPARE(images[1][u"width"].toInt(), 300);
        QCOMPARE(images[2][u"height"].toInt(), 64);

        QVERIFY(!track[u"artists"].toArray().isEmpty());
        QVERIFY(!track[u"artists"][0][u"name"].toString().isEmpty());
        names.insert(track[u"name"].toString());
        // Booleans add as 0 or 1, counting tracks for the proportion checks below.
        explicitTracks += track[u"explicit"].toBool();
        withoutPreview += track[u"preview_url"].isNull();
        withSeveralArtists += track[u"artists"].toArray().size() > 1;
    }
    // All three date precisions occur across the catalogue.
    QCOMPARE(precisions, (QSet<QString>{QStringLiteral("day"), QStringLiteral("month"), QStringLiteral("year")}));
    // The proportions use integer division; with 600 items, for instance, previews must be missing
    // from more than 30 and fewer than 120 tracks.
    QVERIFY(names.size() > items.size() / 2);
    QVERIFY(explicitTracks > 0 && explicitTracks < items.size() / 2);
    QVERIFY(withoutPreview > items.size() / 20 && withoutPreview < items.size() / 5);
    QVERIFY(withSeveralArtists > 0);
    // Between a tenth and a fifth of distinct albums are undated, and between an eighth and a
    // third have an unmeasured large cover.
    QVERIFY2(undatedAlbums.size() > albums.size() / 10 && undatedAlbums.size() < albums.size() / 5,
             qPrintable(QString::number(undatedAlbums.size())));
    QVERIFY2(unmeasuredCovers.size() > albums.size() / 8 && unmeasuredCovers.size() < albums.size() / 3,
             qPrintable(QString::number(unmeasuredCovers.size())));

    // Every selectable genre has at least one catalogue track, so any of them can seed
    // recommendations or a genre search.
    const QList<Genre> genres = Genre::selectableGenres();
    QCOMPARE(genres.size(), 126);
    for (const Genre genre : genres)
        QVERIFY2(!m_service->genreTrackIds(genre.seedValue()).isEmpty(), qPrintable(genre.seedValue()));
}

void DemoServiceTest::trackListsLeaveOutMarkets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("wrapper"); // empty: the list holds the tracks themselves

    QTest::newRow("saved tracks") << "/v1/me/tracks?limit=50"
                                  << "items"
                                  << "track";
    QTest::newRow("top tracks") << "/v1/me/top/tracks?limit=50"
                                << "items"
                                << "";
    // Recommendations list tracks directly under "tracks"; limit 100 leaves room for the 50
    // entries required below.
    QTest::newRow("recommendations") << "/v1/recommendations?seed_genres=jazz,rock&limit=100"
                                     << "tracks"
                                     << "";
}

// Spotify leaves available_markets out when the request carries a user's token.
void DemoServiceTest::trackListsLeaveOutMarkets()
{
    QFETCH(QString, path);
    QFETCH(QString, list);
    QFETCH(QString, wrapper);

    const HttpReply reply = api("GET", path);
    QCOMPARE(reply.status, 200);
    const QJsonArray entries = reply.json()[list].toArray();
    // At least 50 entries, so the absence is checked on many tracks.
    QVERIFY(entries.size() >= 50);
    for (const QJsonValue entry : entries) {
        // Saved-track items wrap the track in "track"; the other lists hold tracks directly.
        const QJsonObject track = wrapper.isEmpty() ? entry.toObject() : entry[wrapper].toObject();
        QVERIFY(track.contains(u"album"));
        QVERIFY(!track.contains(u"available_markets"));
        QVERIFY(!track[u"album"].toObject().contains(u"available_markets"));
    }
}

void DemoServiceTest::savedTracksListLocalFiles_data()
{
    QTest::addColumn<int>("savedCount"); // -1: as the service starts
    QTest::addColumn<int>("localCount");
    QTest::addColumn<QList<int>>("positions");

    // Positions among all listed items: at start the three local files sit at 1, 7 and 20. With 3
    // catalogue tracks and 3 local files the file at 1 keeps its place and the two that would fall
    // past the end go last, at 4 and 5 of six items. With no catalogue tracks the files fill 0, 1
    // and 2.
    QTest::newRow("as the service starts") << -1 << 3 << QList<int>{1, 7, 20};
    QTest::newRow("more files than the fixed places") << 60 << 5 << QList<int>{1, 7, 20, 33, 46};
    QTest::newRow("short list: the rest go last") << 3 << 3 << QList<int>{1, 4, 5};
    QTest::newRow("no catalogue tracks") << 0 << 3 << QList<int>{0, 1, 2};
    QTest::newRow("turned off") << 10 << 0 << QList<int>{};
}

void DemoServiceTest::savedTracksListLocalFiles()
{
    QFETCH(int, savedCount);
    QFETCH(int, localCount);
    QFETCH(QList<int>, positions);

    // -1 keeps the starting library; the expected total then adds the row's local count of 3 to
    // the starting saved count.
    if (savedCount < 0) {
        savedCount = int(m_service->savedTrackIds().size());
    } else {
        m_service->setLocalFilesCount(localCount);
        m_service->setSavedTracksCount(savedCount);
    }
    // A one-item page is enough to read the total, which counts catalogue tracks and local files
    // together.
    const HttpReply first = api("GET", QStringLiteral("/v1/me/tracks?limit=1"));
    QCOMPARE(first.json()[u"total"].toInt(), savedCount + localCount);
    const QJsonArray items = everyItem(QStringLiteral("/v1/me/tracks?limit=50"));
    QCOMPARE(items.size(), savedCount + localCount);

    // Local URIs have four colon-separated fields after the prefix; the last is a whole number.
    static const QRegularExpression localURI(QStringLiteral("^spotify:local:[^:]+:[^:]+:[^:]+:(\\d+)$"));
    QList<int> localPositions;
    QStringList catalogueIds;
    for (qsizetype position = 0; position < items.size(); ++position) {
        const QJsonObject track = items.at(position)[u"track"].toObject();
        // Catalogue tracks are collected in listing order for the comparison at the end.
        if (!track[u"is_local"].toBool()) {
            catalogueIds.append(track[u"id"].toString());
            continue;
        }
        localPositions.append(int(position));
        QVERIFY(QDateTime::fromString(items.at(position)[u"added_at"].toString(), Qt::ISODate).isValid());
        // A local track has id, href and preview_url present as null, is never explicit and has no
        // external links, but keeps a name.
        QVERIFY(track.contains(u"id") && track[u"id"].isNull());
        QVERIFY(track[u"href"].isNull());
        QVERIFY(track[u"preview_url"].isNull());
        QCOMPARE(track[u"explicit"].toBool(true), false);
        QVERIFY(track[u"external_urls"].toObject().isEmpty());
        QVERIFY(!track[u"name"].toString().isEmpty());
        const QRegularExpressionMatch uri = localURI.match(track[u"uri"].toString());
        QVERIFY2(uri.hasMatch(), qPrintable(track[u"uri"].toString()));
        // The last URI field is in seconds and duration_ms in milliseconds: 215 in the URI must go
        // with 215000.
        QCOMPARE(uri.captured(1).toInt() * 1000, track[u"duration_ms"].toInt());

        // Its album and single artist have null ids, a null album type and date and no images, but
        // real names.
        const QJsonObject album = track[u"album"].toObject();
        QVERIFY(album.contains(u"id") && album[u"id"].isNull());
        QVERIFY(album.contains(u"album_type") && album[u"album_type"].isNull());
        QVERIFY(album.contains(u"release_date") && album[u"release_date"].isNull());
        QVERIFY(album[u"images"].isArray() && album[u"images"].toArray().isEmpty());
        QVERIFY(!album[u"name"].toString().isEmpty());
        const QJsonArray artists = track[u"artists"].toArray();
        QCOMPARE(artists.size(), 1);
        QVERIFY(artists[0].toObject().contains(u"id") && artists[0][u"id"].isNull());
        QVERIFY(!artists[0][u"name"].toString().isEmpty());
    }
    QCOMPARE(localPositions, positions);
    // The local files are no catalogue tracks: the saved ids stay the catalogue's, in order.
    QCOMPARE(catalogueIds, m_service->savedTrackIds());
    // Saved catalogue tracks are the first savedCount catalogue tracks, in catalogue order.
    QCOMPARE(catalogueIds, m_service->catalogueTrackIds().first(savedCount));
}

void DemoServiceTest::playlistsHaveTheWebAPIShape()
{
    // Offset 10 starts past the listing's null entry at position 2, so each of the 50 entries is a
    // playlist object.
    const HttpReply reply = api("GET", QStringLiteral("/v1/me/playlists?limit=50&offset=10"));
    QCOMPARE(reply.status, 200);
    const QJsonArray playlists = reply.json()[u"items"].toArray();
    QCOMPARE(playlists.size(), 50);

    int withoutImages = 0;
    int withEmptyImages = 0;
    int withUnmeasuredImage = 0;
    int followed = 0;
    for (const QJsonValue playlist : playlists) {
        verifyKeys(
            playlist.toObject(),
            "collaborative description external_urls href id images name owner public snapshot_id tracks type uri");
        const QJsonObject owner = playlist[u"owner"].toObject();
        verifyKeys(owner, "display_name external_urls href id type uri");
        QVERIFY(playlist[u"tracks"][u"total"].isDouble());
        const QJsonArray images = playlist[u"images"].toArray();
        // Playlist images come three ways: null, an empty array, or pictures, some of which have
        // neither width nor height.
        withoutImages += playlist[u"images"].isNull();
        withEmptyImages += playlist[u"images"].isArray() && images.isEmpty();
        withUnmeasuredImage += std::any_of(images.begin(), images.end(), [](const QJsonValue &image) {
            return image[u"width"].isNull() && image[u"height"].isNull();
        });
        // Whatever else there is, a cover comes with one measured picture large enough for a card.
        if (!images.isEmpty()) {
            QVERIFY(std::any_of(images.begin(), images.end(),
                                [](const QJsonValue &image) { return image[u"width"].toInt() >= 300; }));
        }
        // Playlists owned by another id are followed ones; a page of 50 must hold between 6 and 19
        // of them.
        followed += owner[u"id"].toString() != m_service->userId();
    }
    QVERIFY(withoutImages > 0);
    QVERIFY(withEmptyImages > 0);
    QVERIFY(withUnmeasuredImage > 5);
    QVERIFY(followed > 5 && followed < 20);

    QVERIFY(!m_service->ownedPlaylistId(0).isEmpty());
    QVERIFY(!m_service->followedPlaylistId(0).isEmpty());
    // Ids are looked up by index; an index past the owned playlists gives an empty string.
    QVERIFY(m_service->ownedPlaylistId(1000).isEmpty());
}

void DemoServiceTest::playlistListingHasNullAndItemsSummary_data()
{
    QTest::addColumn<int>("count"); // -1: as the service starts
    QTest::addColumn<int>("nullPosition");
    QTest::addColumn<int>("summaryPosition"); // -1: none

    // At start the null entry is third and the summary-shaped playlist second; with fewer
    // playlists the null entry goes after the last one, and a single playlist has no summary
    // entry.
    QTest::newRow("as the service starts") << -1 << 2 << 1;
    QTest::newRow("two playlists: null last") << 2 << 2 << 1;
    QTest::newRow("one playlist") << 1 << 1 << -1;
    QTest::newRow("no playlists") << 0 << 0 << -1;
}

void DemoServiceTest::playlistListingHasNullAndItemsSummary()
{
    QFETCH(int, count);
    QFETCH(int, nullPosition);
    QFETCH(int, summaryPosition);

    if (count >= 0)
        m_service->setPlaylistsCount(count);
    const QJsonArray listed = everyItem(QStringLiteral("/v1/me/playlists?limit=50"));
    // The total, read from a separate first page, includes the null entry.
    const int total = api("GET", QStringLiteral("/v1/me/playlists")).json()[u"total"].toInt();
    QCOMPARE(listed.size(), total);
    if (count >= 0)
        QCOMPARE(total, count + 1);

    for (qsizetype position = 0; position < listed.size(); ++position) {
        const QJsonValue playlist = listed.at(position);
        // Exactly one position holds null.
        QCOMPARE(playlist.isNull(), position == nullPosition);
        if (playlist.isNull())
            continue;
        // Other playlists summarise their tracks under "tracks" with a numeric total and have no
        // "items" key.
        if (position != summaryPosition) {
            QVERIFY(playlist[u"tracks"][u"total"].isDouble());
            QVERIFY(!playlist.toObject().contains(u"items"));
            continue;
        }
        const QJsonObject playlistObject = playlist.toObject();
        // The summary entry has "tracks" present as null and an "items" object with a positive
        // total and an href to the playlist's items route, and the user owns it.
        QVERIFY(playlistObject.contains(u"tracks") && playlist[u"tracks"].isNull());
        QVERIFY(playlist[u"items"][u"total"].toInt() > 0);
        QCOMPARE(QUrl(playlist[u"items"][u"href"].toString()).path(),
                 QStringLiteral("/v1/playlists/%1/items").arg(playlist[u"id"].toString()));
        QCOMPARE(playlist[u"owner"][u"id"].toString(), m_service->userId());
    }
    // The test ids skip the null entry.
    if (listed.size() > 1)
        QCOMPARE(listed.at(0)[u"id"].toString(), m_service->ownedPlaylistId(0));
    // Position 1 holds the second owned playlist.
    if (summaryPosition >= 0)
        QCOMPARE(listed.at(summaryPosition)[u"id"].toString(), m_service->ownedPlaylistId(1));
}

void DemoServiceTest::saveThenReadBack_data()
{
    QTest::addColumn<bool>("inBody");

    QTest::newRow("ids in the query") << false;
    QTest::newRow("ids in a JSON body") << true;
}

void DemoServiceTest::saveThenReadBack()
{
    QFETCH(bool, inBody);

    const QStringList catalogue = m_service->catalogueTrackIds();
    // Three saved tracks: catalogue 0, 1 and 2.
    m_service->setSavedTracksCount(3);
    // Two new tracks and one already saved, in that order.
    const QStringList toSave{catalogue.at(10), catalogue.at(11), catalogue.at(1)};
    const HttpReply saved = inBody
        ? api("PUT", QStringLiteral("/v1/me/tracks"),
              QJsonDocument(QJsonObject{{QStringLiteral("ids"), QJsonArray::fromStringList(toSave)}}).toJson())
        : api("PUT", QStringLiteral("/v1/me/tracks?ids=") + toSave.join(u','));
    QCOMPARE(saved.status, 200);
    // A successful save answers 200 with an empty body.
    QVERIFY(saved.body.isEmpty());
    // New saves go to the front in the order sent, while the already-saved catalogue track 1 is
    // neither moved nor duplicated, giving 10, 11, 0, 1, 2.
    const QStringList expected{catalogue.at(10), catalogue.at(11), catalogue.at(0), catalogue.at(1), catalogue.at(2)};
    QCOMPARE(m_service->savedTrackIds(), expected);

    const HttpReply page = api("GET", QStringLiteral("/v1/me/tracks?limit=3"));
    // The three local files stay listed.
    QCOMPARE(page.json()[u"total"].toInt(), 5 + 3);
    QStringList readBack;
    for (const QJsonValue item : page.json()[u"items"].toArray())
        readBack.append(item[u"track"][u"id"].toString());
    QCOMPARE(readBack, expected.first(3));

    // The unknown id fails the whole request with 400 and leaves the saved list untouched.
    const HttpReply unknown = api("PUT", QStringLiteral("/v1/me/tracks?ids=0000000000000000000000"));
    QCOMPARE(unknown.status, 400);
    QCOMPARE(unknown.webAPIError()[u"status"].toInt(), 400);
    QCOMPARE(m_service->savedTrackIds(), expected);
}

void DemoServiceTest::addToPlaylist_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<DemoService::Account>("account");
    QTest::addColumn<QString>("route"); // what follows /v1/playlists/{id}/
    QTest::addColumn<DemoService::APIGeneration>("generation");
    QTest::addColumn<bool>("inBody"); // uris and position in a JSON body rather than the query
    QTest::addColumn<int>("status");

    const auto demoUser = DemoService::Account::demoUser;
    const auto extended = DemoService::APIGeneration::extended;
    const auto development = DemoService::APIGeneration::development;
    // The old tracks route writes only in the extended generation, items in both. Writing to a
    // playlist the token's account does not own gives 403, to an unknown id 404.
    QTest::newRow("own playlist") << Target::own << demoUser << "tracks" << extended << false << 201;
    QTest::newRow("someone else's playlist") << Target::followed << demoUser << "tracks" << extended << false << 403;
    QTest::newRow("unknown playlist") << Target::unknown << demoUser << "tracks" << extended << false << 404;
    QTest::newRow("the demo user's playlist, as another user")
        << Target::own << DemoService::Account::unnamedUser << "tracks" << extended << false << 403;
    QTest::newRow("items: own playlist") << Target::own << demoUser << "items" << extended << false << 201;
    QTest::newRow("items: own playlist, JSON body") << Target::own << demoUser << "items" << extended << true << 201;
    QTest::newRow("items: own playlist, development")
        << Target::own << demoUser << "items" << development << true << 201;
    QTest::newRow("items: someone else's playlist")
        << Target::followed << demoUser << "items" << development << false << 403;
    QTest::newRow("items: unknown playlist") << Target::unknown << demoUser << "items" << extended << false << 404;
}

void DemoServiceTest::addToPlaylist()
{
    QFETCH(Target, target);
    QFETCH(DemoService::Account, account);
    QFETCH(QString, route);
    QFETCH(DemoService::APIGeneration, generation);
    QFETCH(bool, inBody);
    QFETCH(int, status);

    m_service->setAPIGeneration(generation);
    // The row's account acts from here on, after the generation is set.
    m_token = m_service->issueAccessToken(account);
    const QString id = target == Target::own ? m_service->ownedPlaylistId(0)
        : target == Target::followed         ? m_service->followedPlaylistId(0)
                                             : QStringLiteral("0000000000000000000000");
    // Recorded before the request to show that a refused write changes nothing.
    const QStringList before = m_service->playlistTrackURIs(id);
    const QString uri = QStringLiteral("spotify:track:") + m_service->catalogueTrackIds().at(5);

    const QString path = QStringLiteral("/v1/playlists/%1/%2").arg(id, route);
    // The same uri and position 0 go either as a JSON body or percent-encoded into the query.
    const HttpReply reply = inBody
        ? api("POST", path,
              QJsonDocument(QJsonObject{{QStringLiteral("uris"), QJsonArray{uri}}, {QStringLiteral("position"), 0}})
                  .toJson())
        : api("POST", path + QStringLiteral("?position=0&uris=") + QString::fromLatin1(QUrl::toPercentEncoding(uri)));
    QCOMPARE(reply.status, status);
    if (status != 201) {
        QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
        QVERIFY(!reply.webAPIError()[u"message"].toString().isEmpty());
        QCOMPARE(m_service->playlistTrackURIs(id), before);
        return;
    }
    const QString snapshot = reply.json()[u"snapshot_id"].toString();
    QVERIFY(!snapshot.isEmpty());
    // Position 0 puts the new track first, ahead of the existing ones.
    QCOMPARE(m_service->playlistTrackURIs(id), QStringList{uri} + before);

    const QJsonArray playlists = api("GET", QStringLiteral("/v1/me/playlists?limit=50")).json()[u"items"].toArray();
    const auto listed = std::find_if(playlists.begin(), playlists.end(),
                                     [&](const QJsonValue &playlist) { return playlist[u"id"].toString() == id; });
    QVERIFY(listed != playlists.end());
    // The listing reports the snapshot returned by the write; its summary key is items in
    // development and tracks in extended, with a total one higher than before.
    QCOMPARE((*listed)[u"snapshot_id"].toString(), snapshot);
    const QString summary =
        generation == DemoService::APIGeneration::development ? QStringLiteral("items") : QStringLiteral("tracks");
    QCOMPARE((*listed)[summary][u"total"].toInt(), before.size() + 1);
}

void DemoServiceTest::recommendationSeeds_data()
{
    QTest::addColumn<QString>("query"); // %1: a catalogue track id
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("seeds");

    // Seeds count genres and tracks together, five at most: four genres and one track make exactly
    // five. No seed, six seeds, an unknown seed or a limit above 100 is a 400.
    QTest::newRow("one genre") << "seed_genres=jazz&limit=7" << 200 << 1;
    QTest::newRow("one track") << "seed_tracks=%1" << 200 << 1;
    QTest::newRow("five seeds") << "seed_genres=jazz,rock,pop,funk&seed_tracks=%1" << 200 << 5;
    QTest::newRow("no seeds") << "limit=5" << 400 << 0;
    QTest::newRow("six seeds") << "seed_genres=jazz,rock,pop,funk,soul,blues" << 400 << 0;
    QTest::newRow("unknown genre") << "seed_genres=not-a-genre" << 400 << 0;
    QTest::newRow("unknown track") << "seed_tracks=0000000000000000000000" << 400 << 0;
    QTest::newRow("limit over 100") << "seed_genres=jazz&limit=101" << 400 << 0;
}

void DemoServiceTest::recommendationSeeds()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(int, seeds);

    const QString seedTrack = m_service->catalogueTrackIds().at(7);
    const HttpReply reply =
        api("GET", QStringLiteral("/v1/recommendations?") + QString(query).replace(QStringLiteral("%1"), seedTrack));
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
        QVERIFY(!reply.webAPIError()[u"message"].toString().isEmpty());
        return;
    }
    // One seed object per seed sent.
    QCOMPARE(reply.json()[u"seeds"].toArray().size(), seeds);
    const QStringList tracks = idsOf(reply.json()[u"tracks"].toArray());
    // The limit is read from the row text; without one, at most 20 tracks come back.
    const int limit = QUrlQuery(query).hasQueryItem(QStringLiteral("limit"))
        ? QUrlQuery(query).queryItemValue(QStringLiteral("limit")).toInt()
        : 20;
    QVERIFY(!tracks.isEmpty());
    QVERIFY(tracks.size() <= limit);
    // No track is dealt twice, and the seed track itself is never recommended.
    QCOMPARE(QSet<QString>(tracks.begin(), tracks.end()).size(), tracks.size());
    QVERIFY(!tracks.contains(seedTrack));
}

void DemoServiceTest::recommendationsComeFromTheSeedGenres()
{
    const QString path = QStringLiteral("/v1/recommendations?seed_genres=jazz,k-pop&limit=10");
    const QStringList first = idsOf(api("GET", path).json()[u"tracks"].toArray());
    QCOMPARE(first.size(), 10);
    // Every dealt track belongs to one of the seed genres.
    const QStringList pool =
        m_service->genreTrackIds(QStringLiteral("jazz")) + m_service->genreTrackIds(QStringLiteral("k-pop"));
    for (const QString &id : first)
        QVERIFY2(pool.contains(id), qPrintable(id));

    QVERIFY2(idsOf(api("GET", path).json()[u"tracks"].toArray()) != first, "asking again deals other tracks");

    // A genre with fewer tracks than asked for deals just those.
    QString smallest;
    // Finds the selectable genre with the fewest tracks; ties keep the earlier genre.
    for (const Genre genre : Genre::selectableGenres()) {
        if (smallest.isEmpty()
            || m_service->genreTrackIds(genre.seedValue()).size() < m_service->genreTrackIds(smallest).size())
            smallest = genre.seedValue();
    }
    const QStringList own = m_service->genreTrackIds(smallest);
    // It must hold fewer than 100 tracks, so a limit of 100 asks for more than exist and gets each
    // of them once.
    QVERIFY(own.size() < 100);
    const QStringList dealt = idsOf(api("GET", QStringLiteral("/v1/recommendations?limit=100&seed_genres=") + smallest)
                                        .json()[u"tracks"]
                                        .toArray());
    QCOMPARE(QSet<QString>(dealt.begin(), dealt.end()), QSet<QString>(own.begin(), own.end()));

    // A new service deals the same first hand.
    init();
    // init() has replaced m_service and m_token; the new service's first request must deal the
    // same ten tracks, so dealing depends only on what happened since the service started.
    QCOMPARE(idsOf(api("GET", path).json()[u"tracks"].toArray()), first);
}

void DemoServiceTest::topTracksDifferByTimeRange()
{
    QHash<QString, QStringList> top;
    for (const QString &range :
         {QStringLiteral("short_term"), QStringLiteral("medium_term"), QStringLiteral("long_term")}) {
        // Each range lists exactly 50 top tracks.
        const HttpReply reply = api("GET", QStringLiteral("/v1/me/top/tracks?limit=50&time_range=") + range);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json()[u"total"].toInt(), 50);
        top.insert(range, idsOf(reply.json()[u"items"].toArray()));
    }
    const auto overlap = [](const QStringList &a, const QStringList &b) {
        return QSet<QString>(a.begin(), a.end()).intersect(QSet<QString>(b.begin(), b.end())).size();
    };
    // Neighbouring ranges share some, but fewer than half, of their 50 tracks.
    for (const auto &[a, b] : {std::pair(QStringLiteral("short_term"), QStringLiteral("medium_term")),
                               std::pair(QStringLiteral("medium_term"), QStringLiteral("long_term"))}) {
        QVERIFY(overlap(top[a], top[b]) > 0);
        QVERIFY(overlap(top[a], top[b]) < 25);
    }
    // Without time_range the medium range is used.
    QCOMPARE(idsOf(api("GET", QStringLiteral("/v1/me/top/tracks?limit=50")).json()[u"items"].toArray()),
             top[QStringLiteral("medium_term")]);
    QCOMPARE(api("GET", QStringLiteral("/v1/me/top/tracks?time_range=forever")).status, 400);
}

void DemoServiceTest::followedArtistsPageByCursor()
{
    // A page of five followed artists, under an "artists" wrapper.
    const QJsonObject first =
        api("GET", QStringLiteral("/v1/me/following?type=artist&limit=5")).json()[u"artists"].toObject();
    const QStringList firstIds = idsOf(first[u"items"].toArray());
    QCOMPARE(firstIds.size(), 5);
    QVERIFY(first[u"total"].toInt() > 5);
    // The after cursor is the id of the page's last artist, and the next page holds none of the
    // first five.
    QCOMPARE(first[u"cursors"][u"after"].toString(), firstIds.last());
    QVERIFY(!first[u"items"][0][u"genres"].toArray().isEmpty());

    const HttpReply next = api("GET", pathAndQueryOf(QUrl(first[u"next"].toString())));
    QCOMPARE(next.status, 200);
    const QStringList nextIds = idsOf(next.json()[u"artists"][u"items"].toArray());
    QVERIFY(!nextIds.isEmpty());
    for (const QString &id : nextIds)
        QVERIFY(!firstIds.contains(id));

    // type=artist is required.
    QCOMPARE(api("GET", QStringLiteral("/v1/me/following")).status, 400);
}

void DemoServiceTest::routesByGeneration_data()
{
    QTest::addColumn<QByteArray>("verb");
    // {id} and {uri}: a catalogue track not saved yet; {playlist}: the demo user's first playlist.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<DemoService::APIGeneration>("generation");
    QTest::addColumn<int>("status");

    // One route with its expected status in each generation; each becomes two rows.
    struct Route
    {
        const char *name;
        QByteArray verb;
        const char *path;
        QByteArray body;
        int extended;
        int development;
    };
    // In the development generation recommendations answer 404 and the id-based saves and checks
    // and the playlist tracks route answer 403; the items and library routes work in both.
    const Route routes[]{
        {"recommendations", "GET", "/v1/recommendations?seed_genres=jazz", {}, 200, 404},
        {"save by id", "PUT", "/v1/me/tracks?ids={id}", {}, 200, 403},
        {"saved by id", "GET", "/v1/me/tracks/contains?ids={id}", {}, 200, 403},
        {"add to playlist's tracks", "POST", "/v1/playlists/{playlist}/tracks?uris={uri}", {}, 201, 403},
        {"add to playlist's items", "POST", "/v1/playlists/{playlist}/items?uris={uri}", {}, 201, 201},
        {"save to library", "PUT", "/v1/me/library?uris={uri}", {}, 200, 200},
        {"in library", "GET", "/v1/me/library/contains?uris={uri}", {}, 200, 200},
        {"search", "GET", "/v1/search?q=genre:jazz&type=track", {}, 200, 200},
        {"top artists", "GET", "/v1/me/top/artists", {}, 200, 200},
        {"top tracks", "GET", "/v1/me/top/tracks", {}, 200, 200},
        {"saved tracks", "GET", "/v1/me/tracks", {}, 200, 200},
        {"followed artists", "GET", "/v1/me/following?type=artist", {}, 200, 200},
        {"playlists", "GET", "/v1/me/playlists", {}, 200, 200},
        {"profile", "GET", "/v1/me", {}, 200, 200},
        {"devices", "GET", "/v1/me/player/devices", {}, 200, 200},
        {"playback before playing", "GET", "/v1/me/player", {}, 204, 204},
        {"play", "PUT", "/v1/me/player/play", R"({"uris":["{uri}"],"position_ms":0})", 204, 204},
        {"pause", "PUT", "/v1/me/player/pause", {}, 204, 204},
    };
    for (const Route &route : routes) {
        QTest::addRow("%s, extended", route.name) << route.verb << QString::fromLatin1(route.path) << route.body
                                                  << DemoService::APIGeneration::extended << route.extended;
        QTest::addRow("%s, development", route.name) << route.verb << QString::fromLatin1(route.path) << route.body
                                                     << DemoService::APIGeneration::development << route.development;
    }
}

void DemoServiceTest::routesByGeneration()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(DemoService::APIGeneration, generation);
    QFETCH(int, status);

    m_service->setAPIGeneration(generation);
    // Placeholders are filled in both path and body; the body is Latin-1 in the table and sent as
    // UTF-8.
    const QString id = m_service->catalogueTrackIds().at(300);
    const QString playlist = m_service->ownedPlaylistId(0);
    const auto filledIn = [&](QString text) {
        return text.replace(QStringLiteral("{id}"), id)
            .replace(QStringLiteral("{uri}"), QStringLiteral("spotify:track:") + id)
            .replace(QStringLiteral("{playlist}"), playlist);
    };
    // Snapshots to compare after a refused request.
    const QStringList saved = m_service->savedTrackIds();
    const QStringList playlistTracks = m_service->playlistTrackURIs(playlist);

    const HttpReply reply = api(verb, filledIn(path), filledIn(QString::fromLatin1(body)).toUtf8());
    QCOMPARE(reply.status, status);
    // Successful rows only check the status; the state comparisons below apply to refusals.
    if (status < 400)
        return;
    QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
    // A 403 for a route the generation lacks carries the message "Forbidden".
    if (status == 403)
        QCOMPARE(reply.webAPIError()[u"message"].toString(), QStringLiteral("Forbidden"));
    // A refused request changes nothing.
    QCOMPARE(m_service->savedTrackIds(), saved);
    QCOMPARE(m_service->playlistTrackURIs(playlist), playlistTracks);
}

void DemoServiceTest::developmentTracksHaveNoPreview_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("list"); // the keys leading to the list
    QTest::addColumn<QString>("wrapper");  // empty: the list holds the tracks themselves

    QTest::newRow("saved tracks") << "/v1/me/tracks?limit=50" << QStringList{"items"} << "track";
    QTest::newRow("top tracks") << "/v1/me/top/tracks?limit=50" << QStringList{"items"} << "";
    // Search nests its list under tracks, then items.
    QTest::newRow("search") << "/v1/search?q=genre:jazz&type=track&limit=10" << QStringList{"tracks", "items"} << "";
}

void DemoServiceTest::developmentTracksHaveNoPreview()
{
    QFETCH(QString, path);
    QFETCH(QStringList, list);
    QFETCH(QString, wrapper);

    // Walks the keys down to the list and collects each track's preview_url as is, undefined when
    // missing.
    const auto previews = [&] {
        QJsonValue entries = api("GET", path).json();
        for (const QString &key : list)
            entries = entries[key];
        QList<QJsonValue> found;
        for (const QJsonValue entry : entries.toArray()) {
            const QJsonObject track = wrapper.isEmpty() ? entry.toObject() : entry[wrapper].toObject();
            found.append(track.value(u"preview_url"));
        }
        return found;
    };
    const QList<QJsonValue> extended = previews();
    // The extended generation gives at least one real preview, so the development check below
    // cannot pass on an empty list.
    QVERIFY(std::any_of(extended.cbegin(), extended.cend(), [](const QJsonValue &url) { return url.isString(); }));

    m_service->setAPIGeneration(DemoService::APIGeneration::development);
    const QList<QJsonValue> development = previews();
    // The same number of tracks comes back; only the previews are taken away.
    QCOMPARE(development.size(), extended.size());
    for (const QJsonValue &url : development)
        QVERIFY(url.isNull());
}

void DemoServiceTest::developmentPlaylistsSummariseAsItems()
{
    // More than 50 listed entries means several pages are read.
    m_service->setAPIGeneration(DemoService::APIGeneration::development);
    const QJsonArray listed = everyItem(QStringLiteral("/v1/me/playlists?limit=50"));
    QVERIFY(listed.size() > 50);
    for (const QJsonValue playlist : listed) {
        // The listing's null entry is skipped.
        if (playlist.isNull())
            continue;
        const QString id = playlist[u"id"].toString();
        // In development every playlist summarises as items: tracks null, items with the true
        // track count and the playlist's items href.
        QVERIFY(playlist.toObject().contains(u"tracks") && playlist[u"tracks"].isNull());
        QCOMPARE(playlist[u"items"][u"total"].toInt(), m_service->playlistTrackURIs(id).size());
        QCOMPARE(QUrl(playlist[u"items"][u"href"].toString()).path(), QStringLiteral("/v1/playlists/%1/items").arg(id));
    }
}

void DemoServiceTest::libraryRoundTrip_data()
{
    QTest::addColumn<DemoService::APIGeneration>("generation");
    QTest::addColumn<bool>("inBody");

    // The development row uses the query only; the JSON body is tried in extended.
    QTest::newRow("uris in the query") << DemoService::APIGeneration::extended << false;
    QTest::newRow("uris in a JSON body") << DemoService::APIGeneration::extended << true;
    QTest::newRow("development") << DemoService::APIGeneration::development << false;
}

void DemoServiceTest::libraryRoundTrip()
{
    QFETCH(DemoService::APIGeneration, generation);
    QFETCH(bool, inBody);

    m_service->setAPIGeneration(generation);
    const QStringList catalogue = m_service->catalogueTrackIds();
    // Turns ids into track URIs, the form the library routes take.
    const auto uris = [](const QStringList &ids) {
        QStringList uris;
        for (const QString &id : ids)
            uris.append(QStringLiteral("spotify:track:") + id);
        return uris;
    };
    const QStringList toSave{catalogue.at(300), catalogue.at(301)};
    const HttpReply saved = inBody
        ? api("PUT", QStringLiteral("/v1/me/library"),
              QJsonDocument(QJsonObject{{QStringLiteral("uris"), QJsonArray::fromStringList(uris(toSave))}}).toJson())
        : api("PUT", QStringLiteral("/v1/me/library?uris=") + uris(toSave).join(u','));
    QCOMPARE(saved.status, 200);
    QVERIFY(saved.body.isEmpty());
    // The two saved go first, in the order sent.
    QCOMPARE(m_service->savedTrackIds().first(2), toSave);

    // Asked in an order of its own, with a track never saved and one saved from the start.
    const QStringList asked{catalogue.at(301), catalogue.at(302), catalogue.at(0), catalogue.at(300)};
    const HttpReply contains = api("GET", QStringLiteral("/v1/me/library/contains?uris=") + uris(asked).join(u','));
    QCOMPARE(contains.status, 200);
    // The answer is a bare JSON array of booleans, one per URI in the order asked.
    QCOMPARE(QJsonDocument::fromJson(contains.body).array(), (QJsonArray{true, false, true, true}));
    // The older id-based check exists only in extended, and must agree.
    if (generation == DemoService::APIGeneration::extended) {
        QCOMPARE(
            QJsonDocument::fromJson(api("GET", QStringLiteral("/v1/me/tracks/contains?ids=") + asked.join(u',')).body)
                .array(),
            (QJsonArray{true, false, true, true}));
    }
}

void DemoServiceTest::libraryRejects_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("tracks");    // how many catalogue track uris are sent
    QTest::addColumn<QString>("extra"); // sent after them
    QTest::addColumn<int>("status");

    const QString save = QStringLiteral("/v1/me/library");
    const QString contains = QStringLiteral("/v1/me/library/contains");
    // A request may name up to 40 URIs and 41 is refused, for saves and checks alike. A bare id,
    // an unknown track's URI, a malformed URI or no URI at all is a 400.
    QTest::newRow("save 40") << QByteArray("PUT") << save << 40 << "" << 200;
    QTest::newRow("save 41") << QByteArray("PUT") << save << 41 << "" << 400;
    QTest::newRow("ask about 40") << QByteArray("GET") << contains << 40 << "" << 200;
    QTest::newRow("ask about 41") << QByteArray("GET") << contains << 41 << "" << 400;
    QTest::newRow("save an unknown track")
        << QByteArray("PUT") << save << 1 << "spotify:track:0000000000000000000000" << 400;
    QTest::newRow("save a bare id") << QByteArray("PUT") << save << 1 << "0000000000000000000000" << 400;
    QTest::newRow("save nothing") << QByteArray("PUT") << save << 0 << "" << 400;
    QTest::newRow("ask about a malformed uri") << QByteArray("GET") << contains << 1 << "spotify:track" << 400;
}

void DemoServiceTest::libraryRejects()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, tracks);
    QFETCH(QString, extra);
    QFETCH(int, status);

    QStringList uris;
    // Catalogue track URIs taken from index 500 on.
    for (const QString &id : m_service->catalogueTrackIds().mid(500, tracks))
        uris.append(QStringLiteral("spotify:track:") + id);
    if (!extra.isEmpty())
        uris.append(extra);
    const QStringList saved = m_service->savedTrackIds();

    const HttpReply reply = api(verb, path + QStringLiteral("?uris=") + uris.join(u','));
    QCOMPARE(reply.status, status);
    if (status == 200)
        return;
    QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
    QVERIFY(!reply.webAPIError()[u"message"].toString().isEmpty());
    // A refused save stores nothing, not even its valid URIs.
    QCOMPARE(m_service->savedTrackIds(), saved);
}

void DemoServiceTest::searchByGenre_data()
{
    QTest::addColumn<DemoService::APIGeneration>("generation");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<int>("limit"); // 0: not sent
    QTest::addColumn<int>("offset");

    const auto extended = DemoService::APIGeneration::extended;
    const auto development = DemoService::APIGeneration::development;
    // Page size is the limit sent, else 20 in extended and 5 in development. Past the end the page
    // is empty with a previous link, and the total still counts every genre track.
    QTest::newRow("quoted, first page") << extended << "hip-hop" << true << 5 << 0;
    QTest::newRow("unquoted, later page") << extended << "hip-hop" << false << 7 << 9;
    QTest::newRow("default limit") << extended << "jazz" << false << 0 << 0;
    QTest::newRow("largest page") << extended << "rock" << true << 50 << 0;
    QTest::newRow("development, largest page") << development << "hip-hop" << true << 10 << 10;
    QTest::newRow("development, default limit") << development << "jazz" << true << 0 << 0;
    QTest::newRow("past the end") << extended << "jazz" << false << 10 << 1000;
    QTest::newRow("unknown genre") << extended << "not-a-genre" << true << 10 << 0;
}

void DemoServiceTest::searchByGenre()
{
    QFETCH(DemoService::APIGeneration, generation);
    QFETCH(QString, seed);
    QFETCH(bool, quoted);
    QFETCH(int, limit);
    QFETCH(int, offset);

    m_service->setAPIGeneration(generation);
    const QStringList genreTracks = m_service->genreTrackIds(seed);
    // The genre may be quoted or bare; both name the same genre.
    const QString query = QStringLiteral("genre:") + (quoted ? u'"' + seed + u'"' : seed);
    QString path = QStringLiteral("/v1/search?type=track&q=") + QString::fromLatin1(QUrl::toPercentEncoding(query))
        + QStringLiteral("&offset=%1").arg(offset);
    if (limit != 0)
        path += QStringLiteral("&limit=%1").arg(limit);
    // Worked example: unquoted hip-hop with limit 7 and offset 9 must list genre tracks 9 to 15.
    const int pageSize = limit != 0 ? limit : generation == DemoService::APIGeneration::development ? 5 : 20;

    const HttpReply reply = api("GET", path);
    QCOMPARE(reply.status, 200);
    const QJsonObject page = reply.json()[u"tracks"].toObject();
    verifyKeys(page, "href items limit next offset previous total");
    QCOMPARE(page[u"total"].toInt(), genreTracks.size());
    QCOMPARE(page[u"limit"].toInt(), pageSize);
    QCOMPARE(page[u"offset"].toInt(), offset);
    // Results follow the genre's track order exactly; mid() gives an empty list past the end.
    QCOMPARE(idsOf(page[u"items"].toArray()), genreTracks.mid(offset, pageSize));
    QCOMPARE(page[u"previous"].isString(), offset > 0);
    // next exists only while tracks remain after this page.
    QCOMPARE(page[u"next"].isString(), offset + pageSize < genreTracks.size());
    if (page[u"next"].isString()) {
        const HttpReply next = api("GET", pathAndQueryOf(QUrl(page[u"next"].toString())));
        QCOMPARE(next.status, 200);
        QCOMPARE(idsOf(next.json()[u"tracks"][u"items"].toArray()), genreTracks.mid(offset + pageSize, pageSize));
    }
}

void DemoServiceTest::searchMatchesArtistsAndWords()
{
    // Searches tracks, up to 50 results, for a percent-encoded free-text query.
    const auto search = [&](const QString &query) {
        const HttpReply reply = api("GET",
                                    QStringLiteral("/v1/search?type=track&limit=50&q=")
                                        + QString::fromLatin1(QUrl::toPercentEncoding(query)));
        return reply.json()[u"tracks"][u"items"].toArray();
    };
    const auto artistNames = [](const QJsonValue &track) {
        QStringList names;
        for (const QJsonValue artist : track[u"artists"].toArray())
            names.append(artist[u"name"].toString());
        return names;
    };

    // A track with a featured artist, so the filter is seen to look past the first one.
    const QJsonArray saved = everyItem(QStringLiteral("/v1/me/tracks?limit=50"));
    const auto featuring = std::find_if(saved.begin(), saved.end(), [](const QJsonValue &item) {
        return item[u"track"][u"artists"].toArray().size() > 1;
    });
    QVERIFY(featuring != saved.end());
    const QJsonValue track = (*featuring)[u"track"];
    const QString featured = track[u"artists"][1][u"name"].toString();

    // The featured artist's name in capitals and quoted: the artist filter ignores case, and every
    // result credits that artist in any position.
    const QJsonArray byArtist = search(QStringLiteral("artist:\"%1\"").arg(featured.toUpper()));
    QVERIFY(idsOf(byArtist).contains(track[u"id"].toString()));
    for (const QJsonValue found : byArtist)
        QVERIFY(artistNames(found).contains(featured));
    // Dropping the last character finds nothing, so the filter matches whole names, not prefixes.
    QVERIFY(search(QStringLiteral("artist:\"%1\"").arg(featured.chopped(1))).isEmpty());

    // Plain words match track or artist names, in any case; with a filter, both must match.
    const QString word = track[u"name"].toString().split(u' ').first().toLower();
    const QJsonArray byWord = search(word);
    QVERIFY(!byWord.isEmpty());
    for (const QJsonValue found : byWord) {
        QVERIFY(found[u"name"].toString().contains(word, Qt::CaseInsensitive)
                || artistNames(found).join(u' ').contains(word, Qt::CaseInsensitive));
    }
    // A word plus an artist filter returns no more than the filter alone, and still includes the
    // track.
    const QJsonArray both = search(QStringLiteral("%1 artist:\"%2\"").arg(word, featured));
    QVERIFY(idsOf(both).contains(track[u"id"].toString()));
    QVERIFY(both.size() <= byArtist.size());
    // A word matching nothing empties the result even with a matching artist filter.
    QVERIFY(search(QStringLiteral("zzqx artist:\"%1\"").arg(featured)).isEmpty());
}

void DemoServiceTest::searchParameters_data()
{
    QTest::addColumn<DemoService::APIGeneration>("generation");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // empty: any

    const auto extended = DemoService::APIGeneration::extended;
    const auto development = DemoService::APIGeneration::development;
    // Limits go up to 10 in development and 50 in extended, never 0; offsets up to 1000. type must
    // include track, and both q and type are required.
    QTest::newRow("development, limit 10") << development << "q=jazz&type=track&limit=10" << 200 << "";
    QTest::newRow("development, limit 11") << development << "q=jazz&type=track&limit=11" << 400 << "Invalid limit";
    QTest::newRow("extended, limit 11") << extended << "q=jazz&type=track&limit=11" << 200 << "";
    QTest::newRow("extended, limit 51") << extended << "q=jazz&type=track&limit=51" << 400 << "Invalid limit";
    QTest::newRow("zero limit") << extended << "q=jazz&type=track&limit=0" << 400 << "Invalid limit";
    QTest::newRow("offset 1000") << development << "q=jazz&type=track&offset=1000" << 200 << "";
    QTest::newRow("offset 1001") << extended << "q=jazz&type=track&offset=1001" << 400 << "Invalid offset";
    QTest::newRow("tracks among other types") << extended << "q=jazz&type=artist,track" << 200 << "";
    QTest::newRow("no track type") << extended << "q=jazz&type=artist" << 400 << "";
    QTest::newRow("no type") << extended << "q=jazz" << 400 << "";
    QTest::newRow("no query") << extended << "type=track" << 400 << "";
}

void DemoServiceTest::searchParameters()
{
    QFETCH(DemoService::APIGeneration, generation);
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, message);

    m_service->setAPIGeneration(generation);
    const HttpReply reply = api("GET", QStringLiteral("/v1/search?") + query);
    QCOMPARE(reply.status, status);
    // Success needs only a track list; failures need the Web API error object, and the message
    // when the row names one.
    if (status == 200) {
        QVERIFY(reply.json()[u"tracks"][u"items"].isArray());
        return;
    }
    QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
    if (!message.isEmpty())
        QCOMPARE(reply.webAPIError()[u"message"].toString(), message);
}

void DemoServiceTest::topArtistsFollowTopTracks()
{
    // Expected artists: each artist of the short-term top tracks, in order of first appearance
    // across every page.
    QStringList expected;
    for (const QJsonValue track : everyItem(QStringLiteral("/v1/me/top/tracks?limit=50&time_range=short_term"))) {
        for (const QString &id : idsOf(track[u"artists"].toArray())) {
            if (!expected.contains(id))
                expected.append(id);
        }
    }
    // Small pages, so the time range is seen to carry over to the next ones.
    const QJsonArray artists = everyItem(QStringLiteral("/v1/me/top/artists?limit=7&time_range=short_term"));
    QCOMPARE(idsOf(artists), expected);
    for (const QJsonValue artist : artists) {
        verifyKeys(artist.toObject(), "external_urls followers genres href id images name popularity type uri");
        QCOMPARE(artist[u"type"].toString(), QStringLiteral("artist"));
    }
    // Without time_range the list differs from the short-term one.
    QVERIFY(idsOf(everyItem(QStringLiteral("/v1/me/top/artists?limit=50"))) != expected);
    QCOMPARE(api("GET", QStringLiteral("/v1/me/top/artists?time_range=forever")).status, 400);
    QCOMPARE(api("GET", QStringLiteral("/v1/me/top/artists?limit=51")).status, 400);
}

namespace {

// Messages captured while tokensNeverReachTheLog's handler is installed; cleared before each use.
QStringList loggedMessages;

// Keeps the text only; type and context are not needed to search for the token.
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedMessages.append(message);
}

} // namespace

// Even with every server category turned on, as someone debugging the demo would.
void DemoServiceTest::tokensNeverReachTheLog()
{
    // Turns on every category under qt.httpserver so the server's debug output is produced at all.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.httpserver*=true"));
    loggedMessages.clear();
    // Installed only around the one request, and the previous handler restored right after, so
    // other tests log as usual.
    const QtMessageHandler previous = qInstallMessageHandler(&recordMessage);
    const HttpReply profile = api("GET", QStringLiteral("/v1/me"));
    qInstallMessageHandler(previous);
    // Clears the filter rules set above before the checks.
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(profile.status, 200);
    // No captured message may contain the bearer token that was sent.
    for (const QString &message : std::as_const(loggedMessages))
        QVERIFY2(!message.contains(m_token), qPrintable(message));
}

// The interactive demo's device plays the track's tune; a pause silences it and the next track replaces it.
void DemoServiceTest::audibleDeviceSoundsWhilePlaying()
{
    // Audible output is off unless turned on; the test turns it on and off itself.
    m_service->setDeviceAudible(true);
    const QString uri = QStringLiteral("spotify:track:") + m_service->catalogueTrackIds().at(43);
    const QByteArray body = QStringLiteral(R"({"uris":["%1"],"position_ms":0})").arg(uri).toUtf8();
    QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/play"), body).status, 204);
    // Sound starts asynchronously, so this check retries until it holds; pausing and resuming take
    // effect at once.
    QTRY_VERIFY(m_service->isDeviceSounding());
    QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/pause")).status, 204);
    QVERIFY(!m_service->isDeviceSounding());
    QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/play")).status, 204);
    QVERIFY(m_service->isDeviceSounding());
    // Turning audio off silences a device that is playing.
    m_service->setDeviceAudible(false);
    QVERIFY(!m_service->isDeviceSounding());
}

void DemoServiceTest::playerPlaysPausesAndResumes()
{
    const QString id = m_service->catalogueTrackIds().at(42);
    const QString uri = QStringLiteral("spotify:track:") + id;
    // Before anything plays, the player answers 204 with no body and holds no URI.
    const HttpReply idle = api("GET", QStringLiteral("/v1/me/player"));
    QCOMPARE(idle.status, 204);
    QVERIFY(idle.body.isEmpty());
    QVERIFY(m_service->playerState().uri.isEmpty());

    const QJsonArray devices = api("GET", QStringLiteral("/v1/me/player/devices")).json()[u"devices"].toArray();
    // One device, active, with the listed fields.
    QCOMPARE(devices.size(), 1);
    const QJsonObject device = devices.first().toObject();
    verifyKeys(device, "id is_active name type volume_percent");
    QVERIFY(device[u"is_active"].toBool());
    const QString deviceId = device[u"id"].toString();

    // Play names that device and starts at 1.5 seconds.
    const HttpReply played = api("PUT", QStringLiteral("/v1/me/player/play?device_id=") + deviceId,
                                 QStringLiteral(R"({"uris":["%1"],"position_ms":1500})").arg(uri).toUtf8());
    QCOMPARE(played.status, 204);
    QVERIFY(played.body.isEmpty());
    QCOMPARE(m_service->playerState().uri, uri);
    QCOMPARE(m_service->playerState().positionMs, 1500);
    QVERIFY(m_service->playerState().isPlaying);
    const QJsonObject playing = api("GET", QStringLiteral("/v1/me/player")).json();
    QCOMPARE(playing[u"item"][u"id"].toString(), id);
    QCOMPARE(playing[u"progress_ms"].toInt(), 1500);
    QCOMPARE(playing[u"is_playing"].toBool(), true);
    QCOMPARE(playing[u"device"][u"id"].toString(), deviceId);

    QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/pause")).status, 204);
    QVERIFY(!m_service->playerState().isPlaying);
    QCOMPARE(api("GET", QStringLiteral("/v1/me/player")).json()[u"is_playing"].toBool(true), false);

    QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/play")).status, 204);
    QVERIFY(m_service->playerState().isPlaying);
    QCOMPARE(m_service->playerState().uri, uri);
    // The service logs each command as text: play with URI and position, then pause, then resume.
    QCOMPARE(m_service->playerCommands(),
             (QStringList{QStringLiteral("play %1 1500").arg(uri), QStringLiteral("pause"), QStringLiteral("resume")}));

    // With the device gone the device list is empty and the player answers 204 again.
    m_service->setDeviceAvailable(false);
    QVERIFY(api("GET", QStringLiteral("/v1/me/player/devices")).json()[u"devices"].toArray().isEmpty());
    QCOMPARE(api("GET", QStringLiteral("/v1/me/player")).status, 204);
}

void DemoServiceTest::playerRefuses_data()
{
    QTest::addColumn<QString>("command"); // play or pause, with any query
    QTest::addColumn<QByteArray>("body"); // {uri}: a catalogue track
    QTest::addColumn<DemoService::Account>("account");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("playedBefore");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason"); // empty: none

    // The demo account stands for the premium account here and the unnamed account for the free
    // one.
    const auto premium = DemoService::Account::demoUser;
    const auto free = DemoService::Account::unnamedUser;
    const QByteArray track = R"({"uris":["{uri}"]})";
    // No device or an unknown device gives 404 NO_ACTIVE_DEVICE; a free account 403
    // PREMIUM_REQUIRED; bad input 400 with no reason; resuming when nothing was played 403
    // UNKNOWN.
    QTest::newRow("play, no device") << "play" << track << premium << false << false << 404 << "NO_ACTIVE_DEVICE";
    QTest::newRow("resume, no device") << "play" << QByteArray() << premium << false << true << 404
                                       << "NO_ACTIVE_DEVICE";
    QTest::newRow("pause, no device") << "pause" << QByteArray() << premium << false << true << 404
                                      << "NO_ACTIVE_DEVICE";
    QTest::newRow("play, unknown device")
        << "play?device_id=elsewhere" << track << premium << true << false << 404 << "NO_ACTIVE_DEVICE";
    QTest::newRow("play, free account") << "play" << track << free << true << false << 403 << "PREMIUM_REQUIRED";
    QTest::newRow("pause, free account") << "pause" << QByteArray() << free << true << true << 403
                                         << "PREMIUM_REQUIRED";
    QTest::newRow("malformed body") << "play" << QByteArray(R"({"uris":[)") << premium << true << true << 400 << "";
    QTest::newRow("unknown track") << "play" << QByteArray(R"({"uris":["spotify:track:0000000000000000000000"]})")
                                   << premium << true << true << 400 << "";
    QTest::newRow("negative position") << "play" << QByteArray(R"({"uris":["{uri}"],"position_ms":-1})") << premium
                                       << true << true << 400 << "";
    QTest::newRow("resume, nothing played") << "play" << QByteArray() << premium << true << false << 403 << "UNKNOWN";
}

void DemoServiceTest::playerRefuses()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, body);
    QFETCH(DemoService::Account, account);
    QFETCH(bool, device);
    QFETCH(bool, playedBefore);
    QFETCH(int, status);
    QFETCH(QString, reason);

    const QString uri = QStringLiteral("spotify:track:") + m_service->catalogueTrackIds().at(42);
    // Plays first with the default token and a device, at 700 ms, so refusals can be seen to leave
    // that state alone.
    if (playedBefore) {
        QCOMPARE(api("PUT", QStringLiteral("/v1/me/player/play"),
                     QStringLiteral(R"({"uris":["%1"],"position_ms":700})").arg(uri).toUtf8())
                     .status,
                 204);
    }
    const QStringList commands = m_service->playerCommands();
    // Device and account change only after that play.
    m_service->setDeviceAvailable(device);
    m_token = m_service->issueAccessToken(account);

    const HttpReply reply = api("PUT", QStringLiteral("/v1/me/player/") + command,
                                QString::fromUtf8(body).replace(QStringLiteral("{uri}"), uri).toUtf8());
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.webAPIError()[u"status"].toInt(), status);
    QCOMPARE(reply.webAPIError()[u"reason"].toString(), reason);
    const QString message = reply.webAPIError()[u"message"].toString();
    QVERIFY(!message.isEmpty());
    if (reason == u"NO_ACTIVE_DEVICE")
        QCOMPARE(message, QStringLiteral("Player command failed: No active device found"));
    if (reason == u"PREMIUM_REQUIRED")
        QCOMPARE(message, QStringLiteral("Player command failed: Premium required"));
    // A refused command is not logged, and playback stays as before: playing at 700 ms, or idle at
    // 0.
    QCOMPARE(m_service->playerCommands(), commands);
    QCOMPARE(m_service->playerState().isPlaying, playedBefore);
    QCOMPARE(m_service->playerState().positionMs, playedBefore ? 700 : 0);
}

void DemoServiceTest::unknownRoutes_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");

    // Unknown Web API paths, paths outside the API, a known path under another method and a cover
    // of an unknown id all get the Web API 404 body.
    QTest::newRow("Web API") << QByteArray("GET") << "/v1/albums";
    QTest::newRow("elsewhere") << QByteArray("GET") << "/favicon.ico";
    QTest::newRow("known path, other method") << QByteArray("DELETE") << "/v1/me/tracks";
    QTest::newRow("cover of nothing") << QByteArray("GET") << "/covers/0000000000000000000000/300.jpg";
}

void DemoServiceTest::unknownRoutes()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);

    // Sent with a valid token, so the 404 is about the route, not authorization.
    const HttpReply reply = api(verb, path);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.webAPIError()[u"status"].toInt(), 404);
    QVERIFY(!reply.webAPIError()[u"message"].toString().isEmpty());
}

void DemoServiceTest::failNext_data()
{
    QTest::addColumn<QString>("path"); // %1: the demo user's id
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("errorObject"); // the reply has the Web API's error object instead of the body

    const QString me = QStringLiteral("/v1/me");
    // Given bodies are sent as they are, malformed JSON included; an empty body becomes a Web API
    // error object on API paths but stays empty for a cover. A count of 2 fails two requests in a
    // row.
    QTest::newRow("malformed JSON") << me << 503 << QByteArray(R"({"error": {"status": 5)") << Headers() << false << 1
                                    << false;
    QTest::newRow("empty body, twice") << me << 500 << QByteArray() << Headers() << false << 2 << true;
    QTest::newRow("rate limited") << me << 429 << QByteArray() << Headers{{"Retry-After", "1"}} << false << 1 << true;
    QTest::newRow("cover, empty body stays empty")
        << "/covers/%1/300.jpg" << 500 << QByteArray() << Headers() << false << 1 << false;
    QTest::newRow("dropped connection") << me << 0 << QByteArray() << Headers() << true << 1 << false;
    QTest::newRow("dropped twice") << me << 0 << QByteArray() << Headers() << true << 2 << false;
}

void DemoServiceTest::failNext()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Headers, headers);
    QFETCH(bool, drop);
    QFETCH(int, count);
    QFETCH(bool, errorObject);

    // Cover rows target the demo user's picture.
    path.replace(QStringLiteral("%1"), m_service->userId());
    // A first reply leaves a kept-alive connection, the case where a dropped
    // one could be resent unseen.
    QCOMPARE(api("GET", QStringLiteral("/v1/me/playlists")).status, 200);
    // Fails the next `count` requests to `path` only.
    m_service->failNext(path, count, {.status = status, .body = body, .dropConnection = drop, .headers = headers});
    // Cleared so only the requests made below are counted.
    m_service->clearReceivedRequests();

    // Another path is unaffected by the pending failure.
    QCOMPARE(api("GET", QStringLiteral("/v1/me/playlists")).status, 200);
    for (int i = 0; i < count; ++i) {
        const HttpReply failed = api("GET", path);
        if (drop) {
            // A dropped connection reaches the client as a closed connection, not as an HTTP
            // status.
            QCOMPARE(failed.error, QNetworkReply::RemoteHostClosedError);
            continue;
        }
        QCOMPARE(failed.status, status);
        for (const auto &header : headers)
            QVERIFY2(failed.headers.contains(header), header.first.constData());
        if (errorObject) {
            QCOMPARE(failed.webAPIError()[u"status"].toInt(), status);
            QVERIFY(!failed.webAPIError()[u"message"].toString().isEmpty());
        } else {
            QCOMPARE(failed.body, body);
        }
    }
    // One playlists request plus one per failure: no dropped request was resent unseen.
    QCOMPARE(m_service->receivedRequests().size(), 1 + count);
    // After `count` failures the path answers normally again.
    QCOMPARE(api("GET", path).status, 200);
}

void DemoServiceTest::latencyKeepsTheLoopRunningAndRequestsAreLogged()
{
    const QStringList catalogue = m_service->catalogueTrackIds();
    // The comma stays percent-encoded as %2C, to check that the request log keeps the query
    // undecoded.
    const QString rawQuery = QStringLiteral("ids=") + catalogue.at(300) + QStringLiteral("%2C") + catalogue.at(301);
    const QByteArray body = R"({"unused":true})";
    // Every reply is delayed 1.5 seconds until latency is set back to 0.
    m_service->setLatency(1500ms);
    m_service->clearReceivedRequests();

    QNetworkReply *slow = start(
        "PUT", QStringLiteral("/v1/me/tracks?") + rawQuery, body,
        {{"Authorization", "Bearer " + m_token.toLatin1()}, {"Content-Type", "application/json"}, {"X-Probe", "42"}});
    // Waits until the service has logged the request, so it is pending before latency is lowered.
    QTRY_COMPARE(m_service->receivedRequests().size(), 1);
    // While that reply waits, the loop serves other requests.
    m_service->setLatency(0ms);
    // This request gets its reply while the slow one still waits, so the delay does not block the
    // event loop.
    QCOMPARE(api("GET", QStringLiteral("/v1/me")).status, 200);
    QVERIFY(!slow->isFinished());
    QCOMPARE(finish(slow).status, 200);
    // The delayed save still completes, with the ids from the query.
    QCOMPARE(m_service->savedTrackIds().first(2), (QStringList{catalogue.at(300), catalogue.at(301)}));

    // The log keeps method, path without query, raw query bytes, body and every header, including
    // ones the service does not use.
    const DemoService::ReceivedRequest received = m_service->receivedRequests().first();
    QCOMPARE(received.method, QByteArray("PUT"));
    QCOMPARE(received.path, QStringLiteral("/v1/me/tracks"));
    QCOMPARE(received.rawQuery, rawQuery.toLatin1());
    QCOMPARE(received.body, body);
    QVERIFY(received.headers.contains(std::pair(QByteArray("X-Probe"), QByteArray("42"))));
}

void DemoServiceTest::repliesFollowChanges_data()
{
    QTest::addColumn<QString>("read"); // %1: a catalogue track not saved yet
    QTest::addColumn<Change>("change");

    const QString savedTracks = QStringLiteral("/v1/me/tracks?limit=5");
    const QString savedCheck = QStringLiteral("/v1/me/tracks/contains?ids=%1");
    const QString playlists = QStringLiteral("/v1/me/playlists?limit=50");
    const QString search = QStringLiteral("/v1/search?type=track&q=genre:rock");
    const QString profile = QStringLiteral("/v1/me");
    // Each row pairs a read with a change that must show in it, except the failure rows, which
    // must not change the data.
    QTest::newRow("saved tracks, a save") << savedTracks << Change::save;
    QTest::newRow("saved tracks, a save by uri") << savedTracks << Change::saveByURI;
    QTest::newRow("saved check, a save") << savedCheck << Change::save;
    QTest::newRow("library check, a save by uri")
        << QStringLiteral("/v1/me/library/contains?uris=spotify:track:%1") << Change::saveByURI;
    QTest::newRow("playlists, an added item") << playlists << Change::addToPlaylist;
    QTest::newRow("saved tracks, another count") << savedTracks << Change::savedTracksCount;
    QTest::newRow("saved tracks, no local files") << savedTracks << Change::localFilesCount;
    QTest::newRow("playlists, another count") << playlists << Change::playlistsCount;
    QTest::newRow("profile, development") << profile << Change::development;
    QTest::newRow("search, development") << search << Change::development;
    QTest::newRow("saved check, development") << savedCheck << Change::development;
    QTest::newRow("playlists, development") << playlists << Change::development;
    QTest::newRow("profile, another account") << profile << Change::otherAccount;
    QTest::newRow("search, a failure") << search << Change::failNext;
    QTest::newRow("saved tracks, a failure") << savedTracks << Change::failNext;
}

// A reply asked twice comes from the cache; after a change it must be what
// the service builds anew, which an unknown parameter forces (the handlers
// ignore it, the cache does not).
void DemoServiceTest::repliesFollowChanges()
{
    QFETCH(QString, read);
    QFETCH(Change, change);

    // Catalogue track 500 is the one the save and add cases write.
    const QString track = m_service->catalogueTrackIds().at(500);
    read.replace(QStringLiteral("%1"), track);
    const HttpReply before = api("GET", read);
    QCOMPARE(before.status, 200);
    // The second identical read must match the first byte for byte.
    QCOMPARE(api("GET", read).body, before.body);

    const QString uri = QStringLiteral("spotify:track:") + track;
    switch (change) {
    case Change::save:
        QCOMPARE(api("PUT", QStringLiteral("/v1/me/tracks?ids=") + track).status, 200);
        break;
    case Change::saveByURI:
        QCOMPARE(api("PUT", QStringLiteral("/v1/me/library?uris=") + uri).status, 200);
        break;
    case Change::addToPlaylist:
        QCOMPARE(api("POST", QStringLiteral("/v1/playlists/%1/items?uris=%2").arg(m_service->ownedPlaylistId(0), uri))
                     .status,
                 201);
        break;
    case Change::savedTracksCount:
        m_service->setSavedTracksCount(2);
        break;
    case Change::localFilesCount:
        m_service->setLocalFilesCount(0);
        break;
    case Change::playlistsCount:
        m_service->setPlaylistsCount(3);
        break;
    case Change::development:
        m_service->setAPIGeneration(DemoService::APIGeneration::development);
        break;
    case Change::otherAccount:
        m_token = m_service->issueAccessToken(DemoService::Account::unnamedUser);
        break;
    case Change::failNext:
        // The injected 503 is consumed by the read right after it, and the cache must not have
        // kept it.
        m_service->failNext(QUrl(read).path(), 1, {.status = 503});
        QCOMPARE(api("GET", read).status, 503);
        break;
    }

    const HttpReply after = api("GET", read);
    // The extra parameter bypasses the cache, so `built` is what the service would answer now.
    const HttpReply built = api("GET", read + (read.contains(u'?') ? u'&' : u'?') + QStringLiteral("unused=1"));
    QCOMPARE(after.status, built.status);
    QCOMPARE(after.body, built.body);
    // A consumed failure leaves the data as it was, so the reply equals the first one; every other
    // change must alter it.
    if (change == Change::failNext)
        QCOMPARE(after.body, before.body);
    else
        QVERIFY(after.body != before.body);
}

void DemoServiceTest::repliesKeepRequestsApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QByteArray>("firstBody");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QByteArray>("secondBody");

    const QString search = QStringLiteral("/v1/search");
    // Rows differ only in offset, or only in the JSON body of a GET.
    QTest::newRow("another offset") << QStringLiteral("/v1/me/tracks?limit=5&offset=0") << QByteArray()
                                    << QStringLiteral("/v1/me/tracks?limit=5&offset=5") << QByteArray();
    QTest::newRow("another body") << search << QByteArray(R"({"q":"genre:rock","type":"track"})") << search
                                  << QByteArray(R"({"q":"genre:jazz","type":"track"})");
}

void DemoServiceTest::repliesKeepRequestsApart()
{
    QFETCH(QString, first);
    QFETCH(QByteArray, firstBody);
    QFETCH(QString, second);
    QFETCH(QByteArray, secondBody);

    // api() passes the body of a GET through sendCustomRequest.
    const HttpReply one = api("GET", first, firstBody);
    const HttpReply other = api("GET", second, secondBody);
    QCOMPARE(one.status, 200);
    QCOMPARE(other.status, 200);
    QVERIFY(other.body != one.body);
    // Repeating the first request still gets its own reply, not the second's.
    QCOMPARE(api("GET", first, firstBody).body, one.body);
}

// A reply's head and body go out in two writes: with Nagle's algorithm on,
// the body would wait for the client's delayed ACK.
void DemoServiceTest::connectionsSendWithoutDelay()
{
    // One request makes the service accept a connection.
    QCOMPARE(api("GET", QStringLiteral("/v1/me")).status, 200);
    // The connection stays open for the next request.
    const QList<QTcpSocket *> accepted = m_service->findChildren<QTcpSocket *>();
    QVERIFY(!accepted.isEmpty());
    // LowDelayOption is TCP_NODELAY; each accepted socket must have it set.
    for (QTcpSocket *socket : accepted)
        QCOMPARE(socket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

void DemoServiceTest::cover_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");

    // Album pictures come at 640, 300 and 64, user pictures at 300 and 64 only; any other size is
    // a 404.
    QTest::newRow("album, large") << Picture::album << 640 << 200;
    QTest::newRow("album, medium") << Picture::album << 300 << 200;
    QTest::newRow("album, small") << Picture::album << 64 << 200;
    QTest::newRow("artist") << Picture::artist << 300 << 200;
    QTest::newRow("user") << Picture::user << 300 << 200;
    QTest::newRow("user, small") << Picture::user << 64 << 200;
    QTest::newRow("user, no large picture") << Picture::user << 640 << 404;
    QTest::newRow("album, size not offered") << Picture::album << 100 << 404;
    QTest::newRow("unknown id") << Picture::unknown << 300 << 404;
}

void DemoServiceTest::cover()
{
    QFETCH(Picture, picture);
    QFETCH(int, size);
    QFETCH(int, status);

    // The first saved track supplies album and artist ids; it is a catalogue track, since at start
    // local files begin at position 1.
    const QJsonObject track =
        api("GET", QStringLiteral("/v1/me/tracks?limit=1")).json()[u"items"][0][u"track"].toObject();
    const QString id = picture == Picture::album ? track[u"album"][u"id"].toString()
        : picture == Picture::artist             ? track[u"artists"][0][u"id"].toString()
        : picture == Picture::user               ? m_service->userId()
                                                 : QStringLiteral("0000000000000000000000");
    // Sent without a token, as covers are fetched.
    const HttpReply reply = send("GET", QStringLiteral("/covers/%1/%2.jpg").arg(id).arg(size));
    QCOMPARE(reply.status, status);
    if (status != 200)
        return;
    QCOMPARE(reply.contentType, QByteArray("image/jpeg"));
    const QImage image = QImage::fromData(reply.body, "JPG");
    // A square JPEG with the requested edge length.
    QCOMPARE(image.size(), QSize(size, size));
}

void DemoServiceTest::coversAreStableAndDistinct()
{
    const QJsonArray items = api("GET", QStringLiteral("/v1/me/tracks?limit=50")).json()[u"items"].toArray();
    // The 300-pixel image of the first track's album.
    const QString firstURL = items.first()[u"track"][u"album"][u"images"][1][u"url"].toString();
    // Local tracks have no images and are skipped; any other album with a different URL will do.
    const auto other = std::find_if(items.begin(), items.end(), [&](const QJsonValue &item) {
        return !item[u"track"][u"is_local"].toBool()
            && item[u"track"][u"album"][u"images"][1][u"url"].toString() != firstURL;
    });
    QVERIFY(other != items.end());
    const QString otherURL = (*other)[u"track"][u"album"][u"images"][1][u"url"].toString();

    const QByteArray first = send("GET", pathAndQueryOf(QUrl(firstURL))).body;
    QVERIFY(!first.isEmpty());
    // The same URL gives identical bytes twice, and another album's cover differs.
    QCOMPARE(send("GET", pathAndQueryOf(QUrl(firstURL))).body, first);
    QVERIFY(send("GET", pathAndQueryOf(QUrl(otherURL))).body != first);
}

void DemoServiceTest::previewIsWavMatchingItsLength()
{
    const QJsonArray items = api("GET", QStringLiteral("/v1/me/tracks?limit=50")).json()[u"items"].toArray();
    QString previewURL;
    QString silentTrack;
    // Finds the first track with a preview and the first catalogue track without one among the
    // first 50.
    for (const QJsonValue item : items) {
        if (item[u"track"][u"is_local"].toBool())
            continue;
        const QJsonValue preview = item[u"track"][u"preview_url"];
        if (preview.isString() && previewURL.isEmpty())
            previewURL = preview.toString();
        if (preview.isNull() && silentTrack.isEmpty())
            silentTrack = item[u"track"][u"id"].toString();
    }
    QVERIFY(!previewURL.isEmpty());
    QVERIFY(!silentTrack.isEmpty());

    // Previews are fetched without a token.
    const HttpReply reply = send("GET", pathAndQueryOf(QUrl(previewURL)));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("audio/wav"));
    const QByteArray &wav = reply.body;
    // Longer than the 44-byte header, so every field read below lies inside the body.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.first(4), QByteArray("RIFF"));
    // The RIFF size counts everything after its first 8 bytes.
    QCOMPARE(littleEndian32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(littleEndian32(wav, 16), 16u);        // format chunk size
    QCOMPARE(littleEndian16(wav, 20), quint16(1)); // PCM
    QCOMPARE(littleEndian16(wav, 22), quint16(1)); // mono
    QCOMPARE(littleEndian32(wav, 24), 22050u);
    // 22050 samples per second of 16-bit mono makes 44100 bytes per second, in 2-byte blocks.
    QCOMPARE(littleEndian32(wav, 28), 44100u); // bytes per second
    QCOMPARE(littleEndian16(wav, 32), quint16(2));
    QCOMPARE(littleEndian16(wav, 34), quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const quint32 dataSize = littleEndian32(wav, 40);
    // The data chunk runs to the end of the body.
    QCOMPARE(dataSize, quint32(wav.size() - 44));
    // Worked example: 352800 data bytes is 8 seconds, inside the required 6 to 10.
    const double seconds = dataSize / 44100.0;
    QVERIFY2(seconds >= 6 && seconds <= 10, qPrintable(QString::number(seconds)));
    qint16 loudest = 0;
    // Scans every 16-bit sample for the loudest magnitude; a peak above 3000 means the preview is
    // audible, not silence.
    for (qsizetype at = 44; at < wav.size(); at += 2)
        loudest = std::max<qint16>(loudest, qAbs(qFromLittleEndian<qint16>(wav.constData() + at)));
    QVERIFY(loudest > 3000);

    // A track whose preview_url is null has no preview file either.
    QCOMPARE(send("GET", QStringLiteral("/previews/%1.wav").arg(silentTrack)).status, 404);
}

// Provides main(): creates the application object the network and the service need, then runs
// every test slot.
QTEST_MAIN(DemoServiceTest)
#include "DemoServiceTest.moc"
