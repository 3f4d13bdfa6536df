/*
 * Qt Test suite that drives APIRequestDispatcher against the local demo service owned by
 * DemoServiceFixture, then checks both the returned Result and the requests the service logged.
 * Each test starts from a freshly reset fixture. It may sign in, scripts refusals with failNext (a
 * path, a count and a Failure), and blocks on the dispatcher's asynchronous result through
 * DemoServiceFixture::wait. The data functions supply the rows. Together the tests cover the
 * Authorization header, query encoding, the debug log line, status handling, 429 retries, dropped
 * connections, the 401 refresh, redirects and a route that cannot form a URL.
 */
#include "App/InjectedValues.h"
#include "Auth/APIRouter.h"
#include "DemoServiceFixture.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/Records/UserProfile.h"
#include "Networking/TracksAPIRouter.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A route whose path lacks the leading "/": it cannot form a URL with a host.
class RelativePathRoute : public WebAPIRoute
{
public:
    QString path() const override { return QStringLiteral("v1/me"); }
    QByteArray method() const override { return QByteArrayLiteral("GET"); }
    // With no query items, the path alone decides whether a URL can be built.
    std::optional<QueryItems> queryItems() const override { return std::nullopt; }
};

// Collects every Authorization value, matching the name case-insensitively as HTTP header names
// are. Returning a list, not a flag, lets a caller see a duplicated header as well as a missing
// one; a request without the header gives an empty list.
QList<QByteArray> authorizationHeaders(const DemoService::ReceivedRequest &request)
{
    QList<QByteArray> values;
    for (const auto &[name, value] : request.headers) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

} // namespace

// Registers APIRouter so it can be a QTest data column and be read back with QFETCH in
// redirectsAreRefusedNotFollowed.
Q_DECLARE_METATYPE(APIRouter)

class DispatcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so stored tokens, scripted
    // failures and logged requests never leak from one row into the next.
    void init() { m_fixture.reset(); }

    void bearerHeaderOnlyWithAToken_data();
    void bearerHeaderOnlyWithAToken();
    void queryKeepsColonsAndCommas();
    void requestsAreLoggedWithoutTheirQuery_data();
    void requestsAreLoggedWithoutTheirQuery();
    void onlyA2xxReplySucceeds_data();
    void onlyA2xxReplySucceeds();
    void rateLimitedReadsWaitAndRetry_data();
    void rateLimitedReadsWaitAndRetry();
    void droppedConnectionIsATransportError();
    void refusedTokenIsRefreshedOnce_data();
    void refusedTokenIsRefreshedOnce();
    void redirectsAreRefusedNotFollowed_data();
    void redirectsAreRefusedNotFollowed();
    void relativePathIsABadURLAndSendsNothing();

private:
    DemoServiceFixture m_fixture;
};

void DispatcherTest::bearerHeaderOnlyWithAToken_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("no token") << false;
    QTest::newRow("token stored") << true;
}

void DispatcherTest::bearerHeaderOnlyWithAToken()
{
    QFETCH(bool, signedIn);
    if (signedIn)
        m_fixture.signIn();

    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    // The profile read succeeds only in the signed-in row; without a token the service refuses it.
    QCOMPARE(profile.has_value(), signedIn);

    // Exactly one request must reach /v1/me in both rows, so a refused read is not silently
    // retried.
    const auto sent = m_fixture.requestsTo(QStringLiteral("/v1/me"));
    QCOMPARE(sent.size(), 1);
    const QList<QByteArray> headers = authorizationHeaders(sent.first());
    if (signedIn) {
        // The expected value is built from whatever token the secret store holds now, so the check
        // does not depend on which token signIn stored.
        const auto token = InjectedValues::secretStore.currentValue()->secret(SecretStoring::Secret::accessToken);
        QCOMPARE(headers, QList<QByteArray>{"Bearer " + token->toUtf8()});
    } else {
        // No header at all, not an empty "Bearer " value, when no token is stored.
        QVERIFY(headers.isEmpty());
        QCOMPARE(profile.error().kind(), APIError::Kind::http);
        QCOMPARE(profile.error().code(), 401);
    }
}

void DispatcherTest::queryKeepsColonsAndCommas()
{
    m_fixture.signIn();
    DemoServiceFixture::wait(APIRequestDispatcher::requestWithoutResult(
        TracksAPIRouter::reommendedTracks(QStringLiteral("spotify:track:abc,def"))));
    const auto sent = m_fixture.requestsTo(QStringLiteral("/v1/recommendations"));
    QCOMPARE(sent.size(), 1);
    // rawQuery is the query as it arrived, so a byte-for-byte match shows ':' and ',' were sent
    // literally rather than percent-encoded; "limit=100" comes from the route and precedes the
    // seed.
    QCOMPARE(sent.first().rawQuery, QByteArray("limit=100&seed_tracks=spotify:track:abc,def"));
}

void DispatcherTest::requestsAreLoggedWithoutTheirQuery_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    // The expected prefix is the method, the path without its query, the status, then "in "; the
    // test below also requires the line to end with " ms".
    QTest::newRow("answered") << 200 << u"GET /v1/search 200 in "_s;
    QTest::newRow("refused") << 503 << u"GET /v1/search 503 in "_s;
}

// One debug line per request, which names no id nor anything else of the query.
void DispatcherTest::requestsAreLoggedWithoutTheirQuery()
{
    QFETCH(int, status);
    QFETCH(QString, line);
    m_fixture.signIn();
    // Only the "refused" row scripts a failure: a single 503 for the next /v1/search request.
    if (status != 200)
        m_fixture.service().failNext(u"/v1/search"_s, 1, DemoService::Failure{.status = status});
    // The handler must be a captureless lambda to convert to a QtMessageHandler function pointer,
    // so the list is static, and it is cleared because it survives from one data row to the next.
    static QStringList logged;
    logged.clear();
    // Turns on debug output for the tunvex.net category only for this request; the empty rule
    // string afterwards removes the override.
    QLoggingCategory::setFilterRules(u"tunvex.net.debug=true"_s);
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
            // Other categories are ignored so that unrelated output cannot break the one-line
            // count.
            if (QLatin1StringView(context.category) == "tunvex.net")
                logged.append(message);
        });
    DemoServiceFixture::wait(
        APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::searchTracks(u"secretish"_s, 0)));
    // The previous handler is restored before any QCOMPARE, because a failing check returns early
    // and would otherwise leave the capturing handler installed for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().startsWith(line), qPrintable(logged.first()));
    QVERIFY(logged.first().endsWith(u" ms"_s));
    // "secretish" is the search term sent in the query, so its absence shows the query part is not
    // logged.
    QVERIFY(!logged.first().contains(u"secretish"_s));
}

void DispatcherTest::onlyA2xxReplySucceeds_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The read's error kind; -1 when it succeeds.
    QTest::addColumn<int>("profileError");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<QString>("message");

    constexpr int ok = -1;
    // Error kinds are stored as ints so one column can also hold the -1 success marker.
    const int http = int(APIError::Kind::http);
    const int decoding = int(APIError::Kind::decoding);
    // A null body means "inject nothing, let the demo answer"; the later rows use "" (empty but
    // not null), which does inject a failure with an empty body.
    QTest::newRow("200 with a profile body") << 200 << QByteArray() << ok << true << QString();
    QTest::newRow("401 with an error object")
        << 401 << QByteArray(R"({"error":{"status":401,"message":"The access token expired"}})") << http << false
        << QStringLiteral("The access token expired");
    QTest::newRow("403 with an error object")
        << 403 << QByteArray(R"({"error":{"status":403,"message":"Insufficient client scope"}})") << http << false
        << QStringLiteral("Insufficient client scope");
    QTest::newRow("404 with an empty body") << 404 << QByteArray("") << http << false << QString();
    QTest::newRow("500 with an HTML page") << 500 << QByteArray("<html>oops</html>") << http << false << QString();
    // A 200 whose body is empty or malformed fails the read with a decoding error, yet the save
    // still succeeds, since requestWithoutResult decodes nothing.
    QTest::newRow("200 with an empty body") << 200 << QByteArray("") << decoding << true << QString();
    QTest::newRow("200 with malformed JSON") << 200 << QByteArray(R"({"id": "x",)") << decoding << true << QString();
}

// A refusal is never a success, neither for a read nor for a save; a 2xx
// body that does not decode fails only the read.
void DispatcherTest::onlyA2xxReplySucceeds()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, profileError);
    QFETCH(bool, saves);
    QFETCH(QString, message);
    m_fixture.signIn();
    // The demo's own reply unless a body is given; an empty error body on /v1 becomes the service's error object.
    const bool injectFailure = !(status == 200 && body.isNull());

    if (injectFailure)
        m_fixture.service().failNext(QStringLiteral("/v1/me"), 1, {status, body, false});
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    QCOMPARE(profile.has_value(), profileError < 0);
    if (profileError >= 0) {
        QCOMPARE(int(profile.error().kind()), profileError);
        if (profile.error().kind() == APIError::Kind::http) {
            QCOMPARE(profile.error().code(), status);
            // Only the tail of the reason is checked. For rows with an empty message, endsWith("")
            // always holds, so those rows check only the kind and the code.
            QVERIFY2(profile.error().reason().endsWith(message), qPrintable(profile.error().reason()));
        }
    }

    // The read consumed the first scripted failure (count 1), so the save route needs its own.
    if (injectFailure)
        m_fixture.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {status, body, false});
    const Result<void> saved = DemoServiceFixture::wait(APIRequestDispatcher::requestWithoutResult(
        TracksAPIRouter::saveTrackForCurrentUser(m_fixture.service().catalogueTrackIds().first())));
    QCOMPARE(saved.has_value(), saves);
    // Only refused rows reach this; for the 2xx decoding rows saves is true.
    if (!saves)
        QCOMPARE(saved.error().code(), status);
}

void DispatcherTest::rateLimitedReadsWaitAndRetry_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<bool>("isRead");
    QTest::addColumn<int>("expectedRequests");
    QTest::addColumn<bool>("succeeds");

    // A Retry-After of "0" asks for no wait. The rows allow three attempts in all: two refusals
    // still end served on the third request, three refusals give up after three.
    QTest::newRow("read: one 429, then served") << 1 << QByteArray("0") << true << 2 << true;
    QTest::newRow("read: two 429s, then served") << 2 << QByteArray("0") << true << 3 << true;
    QTest::newRow("read: three 429s, gives up") << 3 << QByteArray("0") << true << 3 << false;
    // A 31-second wait is beyond what the dispatcher will wait, so only one request is sent and
    // the 429 is returned with its retryAfter intact.
    QTest::newRow("read: a wait beyond the budget is not waited") << 1 << QByteArray("31") << true << 1 << false;
    // A save is sent once even with a zero wait; the 429 is handed straight back.
    QTest::newRow("save: never repeated here") << 1 << QByteArray("0") << false << 1 << false;
}

void DispatcherTest::rateLimitedReadsWaitAndRetry()
{
    QFETCH(int, refusals);
    QFETCH(QByteArray, retryAfter);
    QFETCH(bool, isRead);
    QFETCH(int, expectedRequests);
    QFETCH(bool, succeeds);
    m_fixture.signIn();
    const QString path = isRead ? QStringLiteral("/v1/me") : QStringLiteral("/v1/me/tracks");
    // The service answers 429 with the given Retry-After for the next `refusals` requests to this
    // path, then answers normally.
    m_fixture.service().failNext(path, refusals, {.status = 429, .headers = {{"Retry-After", retryAfter}}});

    std::optional<APIError> error;
    if (isRead) {
        const auto reply =
            DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
        if (!reply)
            error = reply.error();
    } else {
        const auto reply = DemoServiceFixture::wait(APIRequestDispatcher::requestWithoutResult(
            TracksAPIRouter::saveTrackForCurrentUser(m_fixture.service().catalogueTrackIds().first())));
        if (!reply)
            error = reply.error();
    }
    // Counts the attempts that actually reached the service, including the refused ones.
    QCOMPARE(m_fixture.requestsTo(path).size(), expectedRequests);
    QCOMPARE(!error.has_value(), succeeds);
    if (error) {
        QCOMPARE(error->code(), 429);
        // The header is read back as whole seconds, e.g. "31" gives 31s and "0" gives 0s.
        QCOMPARE(error->retryAfter(), std::chrono::seconds(retryAfter.toInt()));
    }
}

void DispatcherTest::droppedConnectionIsATransportError()
{
    m_fixture.signIn();
    // The status line is 200, but the connection drops before the reply completes, so the result
    // must be a transport error, not http and not decoding.
    m_fixture.service().failNext(QStringLiteral("/v1/me"), 1, {200, {}, true});
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    QVERIFY(!profile);
    QCOMPARE(profile.error().kind(), APIError::Kind::transport);

    m_fixture.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {200, {}, true});
    const Result<void> saved = DemoServiceFixture::wait(APIRequestDispatcher::requestWithoutResult(
        TracksAPIRouter::saveTrackForCurrentUser(m_fixture.service().catalogueTrackIds().first())));
    QVERIFY(!saved);
    QCOMPARE(saved.error().kind(), APIError::Kind::transport);
}

void DispatcherTest::refusedTokenIsRefreshedOnce_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("refreshTokenRevoked");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("reads");

    // Worked rows: one refusal gives read, refresh, second read served (2 reads). Two refusals
    // give a refused second read and no further refresh (2 reads). A revoked refresh token means
    // no second read (1 read). Every row expects exactly one /api/token request.
    QTest::newRow("refreshed, then taken") << 1 << false << true << 2;
    QTest::newRow("refused again after the refresh") << 2 << false << false << 2;
    QTest::newRow("refresh refused") << 1 << true << false << 1;
}

// A 401 to a bearer token: one refresh, one more try, whatever the stored expiry said.
void DispatcherTest::refusedTokenIsRefreshedOnce()
{
    QFETCH(int, refusals);
    QFETCH(bool, refreshTokenRevoked);
    QFETCH(bool, succeeds);
    m_fixture.signInThroughConsent();
    if (refreshTokenRevoked)
        m_fixture.service().revokeRefreshTokens();
    const QByteArray body = R"({"error":{"status":401,"message":"The access token expired"}})";
    m_fixture.service().failNext(u"/v1/me"_s, refusals, {.status = 401, .body = body});
    // Drops the requests made while signing in, so the /api/token count below covers only the
    // refresh.
    m_fixture.service().clearReceivedRequests();

    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));

    QCOMPARE(profile.has_value(), succeeds);
    if (!succeeds) {
        QCOMPARE(profile.error().code(), 401);
    }
    QCOMPARE(m_fixture.requestsTo(u"/api/token"_s).size(), 1);
    const auto reads = m_fixture.requestsTo(u"/v1/me"_s);
    // QTEST compares against the "reads" column directly, with no QFETCH.
    QTEST(int(reads.size()), "reads");
    if (reads.size() == 2) {
        const auto bearer = [](const DemoService::ReceivedRequest &request) {
            for (const auto &[name, value] : request.headers) {
                if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
                    return value;
            }
            return QByteArray();
        };
        // Different Authorization values show the second read carried the refreshed token, not the
        // refused one.
        QVERIFY(bearer(reads.first()) != bearer(reads.last()));
    }
}

void DispatcherTest::redirectsAreRefusedNotFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<APIRouter>("route");
    QTest::addColumn<QString>("path");

    // Each of the two statuses is applied to the Web API read and to both calls on the token
    // endpoint.
    for (const int status : {302, 307}) {
        QTest::addRow("%d, Web API read", status) << status << APIRouter::getUsersProfile() << u"/v1/me"_s;
        QTest::addRow("%d, code exchange", status) << status << APIRouter::getAccessToken() << u"/api/token"_s;
        QTest::addRow("%d, token refresh", status) << status << APIRouter::refreshToken() << u"/api/token"_s;
    }
}

// The bearer token, the client credential and the refresh token never reach
// the host a redirect names: the request fails without going there.
void DispatcherTest::redirectsAreRefusedNotFollowed()
{
    QFETCH(int, status);
    QFETCH(APIRouter, route);
    QFETCH(QString, path);
    m_fixture.signIn();
    SecretStoring &secrets = *InjectedValues::secretStore.currentValue();
    // An authorization code and a refresh token are stored so the code-exchange and refresh routes
    // have credentials to send.
    secrets.setSecret(SecretStoring::Secret::authorizationCode, u"code"_s);
    secrets.setSecret(SecretStoring::Secret::refreshToken, u"refresh"_s);
    // A second listener on an OS-chosen local port is the host the Location names; its connection
    // count shows whether anything followed the redirect.
    QTcpServer elsewhere;
    QVERIFY(elsewhere.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&elsewhere, &QTcpServer::newConnection, &elsewhere, [&] {
        ++connections;
        // Any connection is counted and closed at once; nothing is served to it.
        elsewhere.nextPendingConnection()->close();
    });
    // The Location keeps the same path and changes only the port, so only the host part differs
    // from the demo service.
    const QByteArray location = "http://127.0.0.1:" + QByteArray::number(elsewhere.serverPort()) + path.toLatin1();
    m_fixture.service().failNext(path, 1, {.status = status, .headers = {{"Location", location}}});

    const Result<APIRequestDispatcher::ReplyBody> reply = DemoServiceFixture::wait(APIRequestDispatcher::send(route));

    QVERIFY(!reply);
    QCOMPARE(reply.error().kind(), APIError::Kind::transport);
    QCOMPARE(reply.error().networkError(), QNetworkReply::InsecureRedirectError);
    QVERIFY(reply.error().description().contains(u"redirect"_s));
    QCOMPARE(connections, 0);
    // Also catches a connection queued but not yet signalled through newConnection.
    QVERIFY(!elsewhere.hasPendingConnections());
    // Exactly one request reached the demo service: the redirected one, with no re-send.
    QCOMPARE(m_fixture.requestsTo(path).size(), 1);
}

void DispatcherTest::relativePathIsABadURLAndSendsNothing()
{
    m_fixture.signIn();
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(RelativePathRoute()));
    QVERIFY(!profile);
    QCOMPARE(profile.error(), APIError::badURL());
    // The route fails before anything goes out, so the service logged no request at all.
    QVERIFY(m_fixture.service().receivedRequests().isEmpty());
}

// Runs the suite with a non-GUI application object, since nothing here draws.
QTEST_GUILESS_MAIN(DispatcherTest)
#include "DispatcherTest.moc"
