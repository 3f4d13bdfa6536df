/*
 * Checks AuthManager's sign-in, token storage, refresh timing and sign-out against the fixture's
 * demo service. init resets the fixture, clears the captured log and pins AuthManager's clock to a
 * fixed start moment, so moveClock can jump it forward and stored expiries compare exactly against
 * m_start plus seconds; cleanup puts back the real clock and the one-hour token lifetime. Most
 * tests sign in through the consent page, move the clock and send one profile request. They then
 * count the /api/token requests it caused and read the secret store, the stored expiry and the
 * recorded requests. Timers and service latency put a sign-in, a logout or a second request inside
 * a refresh that is still in flight.
 */
#include "Auth/AuthManager.h"
#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/APIRouter.h"
#include "DemoServiceFixture.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/Records/UserProfile.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSave.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsKey.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using Secret = SecretStoring::Secret;

// A column type in refusedTokenIsRefreshedWhateverItsExpiry_data, so it must be a registered
// metatype for QFETCH.
Q_DECLARE_METATYPE(std::optional<DemoService::Failure>)

namespace {

// Everything the app logs while a test runs, to check what it says and what it never says.
QStringList logged;

// Installed once in initTestCase and cleared in init; every message type ends up here, the
// helper's own warnings included, and none is passed on to the default output.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged.append(message);
}

std::optional<QString> stored(Secret which)
{
    // Reads the injected secret store, not the settings file; an absent secret is nullopt, which
    // the tests take as removed.
    return InjectedValues::secretStore.currentValue()->secret(which);
}

std::optional<QDateTime> storedExpiry()
{
    // Reads the stored expiry moment; nullopt stands for removed or unreadable in the checks.
    return InjectedValues::userDefaultsManager.currentValue()->getValue<QDateTime>(UserDefaultsKey::expiresIn);
}

// The paths the service was asked for, in order.
QStringList requestedPaths(const DemoService &service)
{
    // Kept in order, so a token request ahead of a profile request shows the refresh came first.
    QStringList paths;
    for (const DemoService::ReceivedRequest &request : service.receivedRequests())
        paths.append(request.path);
    return paths;
}

QByteArray headerValue(const DemoService::ReceivedRequest &request, const QByteArray &name)
{
    // Header names compare case-insensitively; a missing header yields an empty array, so prefix
    // and equality checks fail plainly instead of crashing.
    for (const auto &[key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

class AuthManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(captureMessage); }
    void init();
    void cleanup();

    void signInKeepsSecretsOutOfURLsAndSettings_data();
    void signInKeepsSecretsOutOfURLsAndSettings();
    void eachAttemptHasItsOwnState();
    void cancelledConsentRedirectsWithAnError();
    void exchangeWithoutACodeStoresNothing();
    void refreshIsDueFifteenMinutesBeforeExpiry_data();
    void refreshIsDueFifteenMinutesBeforeExpiry();
    void refreshWithoutANewRefreshTokenKeepsTheOld();
    void failedRefreshKeepsTokensAndLogsNoSecret();
    void refusedRefreshTokenSignsOut();
    void concurrentRequestsShareOneRefresh();
    void refusalOfAReplacedTokenKeepsTheNewSession();
    void logoutDuringARefreshStoresNoToken();
    void logoutRemovesOnlyTheSignInState();
    void unreadableOrLongExpiryRefreshesFirst_data();
    void unreadableOrLongExpiryRefreshesFirst();
    void storedLifetimeIsAtMostADay_data();
    void storedLifetimeIsAtMostADay();
    void refusedTokenIsRefreshedWhateverItsExpiry_data();
    void refusedTokenIsRefreshedWhateverItsExpiry();
    void refusalsShareOneRefresh();

private:
    void moveClock(qint64 seconds);
    // Clears the recorded requests, sends one profile request and returns how many token requests
    // it caused: 0 means the stored token was used, 1 means a refresh came first.
    int refreshesAfterOneRequest();

    DemoServiceFixture m_fixture;
    // Taken in init; every moveClock offset counts from it.
    QDateTime m_start;
};

void AuthManagerTest::init()
{
    m_fixture.reset();
    logged.clear();
    m_start = QDateTime::currentDateTimeUtc();
    // The clock is frozen at the start instead of left running, so expiries land exactly on
    // m_start plus the lifetime.
    moveClock(0);
}

void AuthManagerTest::cleanup()
{
    // AuthManager::shared() outlives each test, so the test clock must not leak into the next one.
    AuthManager::shared().setClock(&QDateTime::currentDateTimeUtc);
    // Some tests set other lifetimes on the service.
    m_fixture.service().setAccessTokenLifetime(std::chrono::hours(1));
}

void AuthManagerTest::moveClock(qint64 seconds)
{
    // Each call captures one fixed moment; time stands still until moveClock is called again.
    AuthManager::shared().setClock([now = m_start.addSecs(seconds)] { return now; });
}

int AuthManagerTest::refreshesAfterOneRequest()
{
    m_fixture.service().clearReceivedRequests();
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    // Only a warning, not a test failure, so failed-refresh tests can still check what was left
    // behind.
    if (!profile)
        qWarning() << "profile request failed:" << profile.error().description();
    return int(m_fixture.requestsTo(QStringLiteral("/api/token")).size());
}

void AuthManagerTest::signInKeepsSecretsOutOfURLsAndSettings_data()
{
    QTest::addColumn<DemoServiceFixture::Client>("client");
    QTest::newRow("with a client secret") << DemoServiceFixture::Client::confidential;
    QTest::newRow("public client with PKCE") << DemoServiceFixture::Client::publicClient;
}

void AuthManagerTest::signInKeepsSecretsOutOfURLsAndSettings()
{
    QFETCH(DemoServiceFixture::Client, client);
    m_fixture.reset(client);
    const bool isPublic = client == DemoServiceFixture::Client::publicClient;

    // Dereferenced because the reset fixture is expected to yield a URL.
    const QUrl authorization = *AuthManager::shared().authorizationURL();
    const QUrlQuery authorizationQuery(authorization);
    // A public client sends an S256 PKCE challenge; the confidential one sends no method at all,
    // so the value is empty.
    QCOMPARE(authorizationQuery.queryItemValue(QStringLiteral("code_challenge_method")),
             isPublic ? QStringLiteral("S256") : QString());
    // Compared fully decoded, so percent-encoding in the URL does not affect the match.
    QCOMPARE(authorizationQuery.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), APIRouter::scope);

    // true approves the consent; the redirect's state must be the one the manager is waiting for.
    const QUrl redirect = m_fixture.answerConsent(authorization, true);
    const QUrlQuery redirectQuery(redirect);
    QVERIFY(AuthManager::shared().isExpectedState(redirectQuery.queryItemValue(QStringLiteral("state"))));
    const QString code = redirectQuery.queryItemValue(QStringLiteral("code"));
    QVERIFY(!code.isEmpty());
    AuthManager::shared().saveAuthorizationCode(code);
    DemoServiceFixture::wait(AuthManager::shared().getAccessToken());

    QVERIFY(stored(Secret::accessToken).has_value());
    QVERIFY(stored(Secret::refreshToken).has_value());
    // The frozen clock and the one-hour default lifetime put the expiry at exactly start plus 3600
    // seconds.
    QCOMPARE(storedExpiry(), m_start.addSecs(3600));

    const auto exchanges = m_fixture.requestsTo(QStringLiteral("/api/token"));
    QCOMPARE(exchanges.size(), 1);
    const DemoService::ReceivedRequest &exchange = exchanges.first();
    QCOMPARE(exchange.method, QByteArray("POST"));
    // The code travels in the POST body; the query stays empty so no secret appears in the URL.
    QVERIFY(exchange.rawQuery.isEmpty());
    QVERIFY(exchange.body.contains("code=" + code.toUtf8()));
    // The verifier goes only with a public client, and the Basic credential header only with the
    // confidential one.
    QCOMPARE(exchange.body.contains("code_verifier="), isPublic);
    QCOMPARE(headerValue(exchange, "Authorization").startsWith("Basic "), !isPublic);

    // Nothing secret lands in the plain settings file.
    QFile settingsFile(IsolatedStorage::fileName());
    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settings = settingsFile.readAll();
    // The raw bytes of the settings file are searched for each stored secret; the dereference
    // expects all three to be in the secret store.
    for (const Secret secret : {Secret::accessToken, Secret::refreshToken, Secret::authorizationCode})
        QVERIFY(!settings.contains(stored(secret)->toUtf8()));
    QVERIFY(!settings.contains(m_fixture.service().clientSecret().toUtf8()));
}

void AuthManagerTest::eachAttemptHasItsOwnState()
{
    // Each authorizationURL call starts a new attempt with a fresh state, so only the latest is
    // accepted, and an empty state never is.
    const QString first = QUrlQuery(*AuthManager::shared().authorizationURL()).queryItemValue(QStringLiteral("state"));
    const QString second = QUrlQuery(*AuthManager::shared().authorizationURL()).queryItemValue(QStringLiteral("state"));
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);
    QVERIFY(!AuthManager::shared().isExpectedState(first));
    QVERIFY(AuthManager::shared().isExpectedState(second));
    QVERIFY(!AuthManager::shared().isExpectedState(QString()));
}

void AuthManagerTest::cancelledConsentRedirectsWithAnError()
{
    // false declines the consent.
    const QUrl redirect = m_fixture.answerConsent(*AuthManager::shared().authorizationURL(), false);
    const QUrlQuery query(redirect);
    QCOMPARE(query.queryItemValue(QStringLiteral("error")), QStringLiteral("access_denied"));
    QVERIFY(!query.hasQueryItem(QStringLiteral("code")));
    // The denial still carries the pending state, so the app can match it to its attempt.
    QVERIFY(AuthManager::shared().isExpectedState(query.queryItemValue(QStringLiteral("state"))));
}

void AuthManagerTest::exchangeWithoutACodeStoresNothing()
{
    // With no saved code the exchange is still sent, with an empty body; exactly one message is
    // logged and no token is stored.
    DemoServiceFixture::wait(AuthManager::shared().getAccessToken());
    QVERIFY(!stored(Secret::accessToken));
    const auto exchanges = m_fixture.requestsTo(QStringLiteral("/api/token"));
    QCOMPARE(exchanges.size(), 1);
    QVERIFY(exchanges.first().body.isEmpty());
    QCOMPARE(logged.size(), 1);
}

void AuthManagerTest::refreshIsDueFifteenMinutesBeforeExpiry_data()
{
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<int>("refreshes");

    // Refresh is due 900 seconds before expiry: 3600 − 900 = 2700, so 2699 seconds later keeps the
    // stored token, 2700 refreshes, and 5000 is past expiry and refreshes once.
    QTest::newRow("right after sign-in") << qint64(0) << 0;
    QTest::newRow("a second before 45 minutes") << qint64(2699) << 0;
    QTest::newRow("at 45 minutes") << qint64(2700) << 1;
    QTest::newRow("after expiry") << qint64(5000) << 1;
}

void AuthManagerTest::refreshIsDueFifteenMinutesBeforeExpiry()
{
    QFETCH(qint64, secondsLater);
    QFETCH(int, refreshes);
    m_fixture.signInThroughConsent();
    const QString oldToken = *stored(Secret::accessToken);

    moveClock(secondsLater);
    QCOMPARE(refreshesAfterOneRequest(), refreshes);
    QCOMPARE(*stored(Secret::accessToken) != oldToken, refreshes == 1);
    // The profile request after a refresh carries the new token.
    const auto profileRequests = m_fixture.requestsTo(QStringLiteral("/v1/me"));
    // Holds with or without a refresh: the last profile request carries whatever token is stored
    // now.
    QCOMPARE(headerValue(profileRequests.last(), "Authorization"), "Bearer " + stored(Secret::accessToken)->toUtf8());
    if (refreshes == 1)
        QCOMPARE(storedExpiry(), m_start.addSecs(secondsLater + 3600));
}

void AuthManagerTest::refreshWithoutANewRefreshTokenKeepsTheOld()
{
    m_fixture.signInThroughConsent();
    const QString refreshToken = *stored(Secret::refreshToken);
    // The service's refresh reply leaves out refresh_token.
    m_fixture.service().setRefreshRepliesIncludeRefreshToken(false);
    // 3000 seconds is past the 2700-second due point.
    moveClock(3000);
    QCOMPARE(refreshesAfterOneRequest(), 1);
    // Switched back before the checks, since a failed check ends the test at once.
    m_fixture.service().setRefreshRepliesIncludeRefreshToken(true);
    QCOMPARE(*stored(Secret::refreshToken), refreshToken);
    // The expiry still moves, to 3000 + 3600 = 6600 seconds after start.
    QCOMPARE(storedExpiry(), m_start.addSecs(3000 + 3600));
}

void AuthManagerTest::failedRefreshKeepsTokensAndLogsNoSecret()
{
    m_fixture.signInThroughConsent();
    const QString accessToken = *stored(Secret::accessToken);
    const QString refreshToken = *stored(Secret::refreshToken);
    const QString code = *stored(Secret::authorizationCode);
    const std::optional<QDateTime> expiry = storedExpiry();

    // The next token request only is answered with a 500 and a server_error body.
    m_fixture.service().failNext(QStringLiteral("/api/token"), 1, {500, R"({"error":"server_error"})", false});
    moveClock(3000);
    // Cleared after sign-in, so only the failed refresh's lines are checked.
    logged.clear();
    QCOMPARE(refreshesAfterOneRequest(), 1);

    QCOMPARE(*stored(Secret::accessToken), accessToken);
    QCOMPARE(*stored(Secret::refreshToken), refreshToken);
    QCOMPARE(storedExpiry(), expiry);
    QVERIFY(logged.size() >= 1);
    // The app's own error line comes first; any warning the helper adds about the profile request
    // is searched for secrets too.
    QVERIFY(logged.first().startsWith(QStringLiteral("Error occured: ")));
    for (const QString &line : std::as_const(logged)) {
        for (const QString &secret : {accessToken, refreshToken, code, m_fixture.service().clientSecret()})
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    // The next request tries again, and succeeds.
    QCOMPARE(refreshesAfterOneRequest(), 1);
    // The expiry was left due, so the next request refreshes again; the failure was armed for one
    // request, so this one gets new tokens.
    QVERIFY(*stored(Secret::accessToken) != accessToken);
}

void AuthManagerTest::refusedRefreshTokenSignsOut()
{
    m_fixture.signInThroughConsent();
    // Marked signed in so the sign-out below can be seen.
    AuthManager::shared().setUserSignedIn();
    QVERIFY(AuthManager::shared().isUserSignedIn());
    QSignalSpy signedOut(&AuthManager::shared(), &AuthManager::signedOut);

    // From here on the service refuses every refresh token.
    m_fixture.service().revokeRefreshTokens();
    moveClock(3000);
    QCOMPARE(refreshesAfterOneRequest(), 1);

    QCOMPARE(signedOut.size(), 1);
    QVERIFY(!AuthManager::shared().isUserSignedIn());
    QVERIFY(!stored(Secret::accessToken));
    QVERIFY(!stored(Secret::refreshToken));
    // A refused refresh token clears both tokens and the expiry, besides emitting signedOut once.
    QVERIFY(!storedExpiry());
}

// Spotify may rotate the refresh token on every refresh: a second refresh
// with the old token would be refused and sign a valid session out.
void AuthManagerTest::concurrentRequestsShareOneRefresh()
{
    m_fixture.signInThroughConsent();
    AuthManager::shared().setUserSignedIn();
    QSignalSpy signedOut(&AuthManager::shared(), &AuthManager::signedOut);
    // With 100 ms of latency the first refresh is still in flight while the other two requests
    // want a token.
    m_fixture.service().setLatency(std::chrono::milliseconds(100));
    m_fixture.service().clearReceivedRequests();
    moveClock(3000);

    std::vector<QCoro::Task<Result<UserProfile>>> requests;
    // All three requests are created before any is awaited, so they overlap.
    for (int i = 0; i < 3; ++i)
        requests.push_back(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    for (auto &request : requests)
        QVERIFY(DemoServiceFixture::wait(std::move(request)).has_value());

    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);
    QCOMPARE(signedOut.size(), 0);
    QVERIFY(AuthManager::shared().isUserSignedIn());
    // Every profile request, sent after the one shared refresh, carries the token stored now.
    for (const auto &request : m_fixture.requestsTo(QStringLiteral("/v1/me")))
        QCOMPARE(headerValue(request, "Authorization"), "Bearer " + stored(Secret::accessToken)->toUtf8());
}

// A sign-in that lands while a refresh is out replaces the refused token:
// that new session stays.
void AuthManagerTest::refusalOfAReplacedTokenKeepsTheNewSession()
{
    m_fixture.signInThroughConsent();
    AuthManager::shared().setUserSignedIn();
    QSignalSpy signedOut(&AuthManager::shared(), &AuthManager::signedOut);
    m_fixture.service().revokeRefreshTokens();
    m_fixture.service().setLatency(std::chrono::milliseconds(200));
    m_fixture.service().clearReceivedRequests();
    moveClock(3000);

    // Fires at 50 ms, inside the 200 ms the refused refresh takes to answer, and stores a refresh
    // token as a new sign-in would.
    QTimer::singleShot(50, [] {
        InjectedValues::secretStore.currentValue()->setSecret(Secret::refreshToken,
                                                              QStringLiteral("from-a-new-sign-in"));
    });
    DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));

    // The single refresh was refused, yet no sign-out follows, because the refusal was for the
    // token spent, not the one now stored.
    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);
    QCOMPARE(signedOut.size(), 0);
    QVERIFY(AuthManager::shared().isUserSignedIn());
    QCOMPARE(stored(Secret::refreshToken), QStringLiteral("from-a-new-sign-in"));
}

// The refresh answers after the user has left: its tokens must not come back.
void AuthManagerTest::logoutDuringARefreshStoresNoToken()
{
    m_fixture.signInThroughConsent();
    AuthManager::shared().setUserSignedIn();
    m_fixture.service().setLatency(std::chrono::milliseconds(200));
    m_fixture.service().clearReceivedRequests();
    moveClock(3000);

    // The logout lands at 50 ms, before the refresh reply due at 200 ms.
    QTimer::singleShot(50, [] { AuthManager::shared().logout(); });
    DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));

    // The refresh did go out; its reply must still leave no token behind.
    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);
    QVERIFY(!stored(Secret::accessToken));
    QVERIFY(!stored(Secret::refreshToken));
    QVERIFY(!storedExpiry());
}

void AuthManagerTest::logoutRemovesOnlyTheSignInState()
{
    m_fixture.signInThroughConsent();
    AuthManager::shared().setUserSignedIn();
    auto settings = InjectedValues::userDefaultsManager.currentValue();
    // A swiped id, the opened-before flag and one queued like are stored so the logout's reach can
    // be measured.
    InjectedValues::tracksStorageManager.currentValue()->saveTrackID(QStringLiteral("a"));
    settings->setValue(true, UserDefaultsKey::hasOpenedAppBefore);
    settings->setValue(QList<PendingSave>{{QStringLiteral("b"), std::nullopt}}, UserDefaultsKey::pendingSaves);

    AuthManager::shared().logout();

    for (const Secret secret : {Secret::accessToken, Secret::refreshToken, Secret::authorizationCode})
        QVERIFY(!stored(secret));
    QVERIFY(!settings->getValue<bool>(UserDefaultsKey::userSignedIn));
    QVERIFY(!storedExpiry());
    // After logout there is no header to attach to requests.
    QVERIFY(!AuthManager::shared().authorizationHeader());
    // A fresh TracksStorageManager reads from storage, so the swiped id really persisted.
    QCOMPARE(TracksStorageManager().trackIDs(), QList<QString>{QStringLiteral("a")});
    QCOMPARE(settings->getValue<bool>(UserDefaultsKey::hasOpenedAppBefore), true);
    // Queued likes belong to the account that signed out.
    QVERIFY(!settings->getValue<QList<PendingSave>>(UserDefaultsKey::pendingSaves));
}

void AuthManagerTest::unreadableOrLongExpiryRefreshesFirst_data()
{
    QTest::addColumn<qint64>("lifetime");
    // Written over the stored expiry when valid; an invalid one removes it.
    QTest::addColumn<bool>("overwritesExpiry");
    QTest::addColumn<QVariant>("rawExpiry");
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<int>("refreshes");

    // The first three rows replace a valid expiry with nothing, with bytes, or with an int, and
    // each must refresh before its first request.
    QTest::newRow("expiry gone") << qint64(3600) << true << QVariant() << qint64(0) << 1;
    QTest::newRow("expiry garbled") << qint64(3600) << true << QVariant(QByteArray("soon")) << qint64(0) << 1;
    QTest::newRow("expiry of another type") << qint64(3600) << true << QVariant(12) << qint64(0) << 1;
    // The stored expiry is capped at a day, so refresh is due at 86,400 − 900 = 85,500 seconds:
    // none 82,800 seconds later, one at 86,400.
    QTest::newRow("ten-year token, 23 hours later")
        << qint64(315'360'000) << false << QVariant() << qint64(82'800) << 0;
    QTest::newRow("ten-year token, a day later") << qint64(315'360'000) << false << QVariant() << qint64(86'400) << 1;
}

void AuthManagerTest::unreadableOrLongExpiryRefreshesFirst()
{
    QFETCH(qint64, lifetime);
    QFETCH(bool, overwritesExpiry);
    QFETCH(QVariant, rawExpiry);
    QFETCH(qint64, secondsLater);
    QFETCH(int, refreshes);
    m_fixture.service().setAccessTokenLifetime(std::chrono::seconds(lifetime));
    m_fixture.signInThroughConsent();
    const QString oldToken = *stored(Secret::accessToken);
    if (overwritesExpiry)
        IsolatedStorage::writeRaw(keyString(UserDefaultsKey::expiresIn), rawExpiry);

    moveClock(secondsLater);
    QCOMPARE(refreshesAfterOneRequest(), refreshes);

    const QStringList expectedPaths =
        refreshes == 1 ? QStringList{u"/api/token"_s, u"/v1/me"_s} : QStringList{u"/v1/me"_s};
    // The exact path list: a refresh, when there is one, precedes the profile request, and nothing
    // else is sent.
    QCOMPARE(requestedPaths(m_fixture.service()), expectedPaths);
    QCOMPARE(*stored(Secret::accessToken) != oldToken, refreshes == 1);
    if (refreshes == 1)
        QVERIFY(storedExpiry());
}

// The token endpoint's expires_in, as the next refresh is judged by it.
void AuthManagerTest::storedLifetimeIsAtMostADay_data()
{
    QTest::addColumn<QByteArray>("expiresIn");
    QTest::addColumn<qint64>("storedSeconds");

    // The stored lifetime is clamped to between 0 and 86,400 seconds: 86401 becomes 86,400, and 0
    // or −60 store the start moment, already expired.
    QTest::newRow("an hour") << QByteArray("3600") << qint64(3600);
    QTest::newRow("a day") << QByteArray("86400") << qint64(86'400);
    QTest::newRow("a second over a day") << QByteArray("86401") << qint64(86'400);
    QTest::newRow("ten years") << QByteArray("315360000") << qint64(86'400);
    // Even a value too large for the clock to add still clamps to a day.
    QTest::newRow("past the clock's range") << QByteArray("9223372036854774784") << qint64(86'400);
    QTest::newRow("already over") << QByteArray("0") << qint64(0);
    QTest::newRow("negative") << QByteArray("-60") << qint64(0);
}

void AuthManagerTest::storedLifetimeIsAtMostADay()
{
    QFETCH(QByteArray, expiresIn);
    QFETCH(qint64, storedSeconds);
    const QUrl redirect = m_fixture.answerConsent(*AuthManager::shared().authorizationURL(), true);
    // Consent and code are handled by hand so the token reply can be scripted before the exchange.
    AuthManager::shared().saveAuthorizationCode(QUrlQuery(redirect).queryItemValue(QStringLiteral("code")));
    const QByteArray reply =
        R"({"access_token":"a","token_type":"Bearer","scope":"","refresh_token":"r","expires_in":)" + expiresIn + '}';
    // A "failure" with status 200 scripts the next token reply, carrying this row's expires_in.
    m_fixture.service().failNext(QStringLiteral("/api/token"), 1, {.status = 200, .body = reply});

    QVERIFY(DemoServiceFixture::wait(AuthManager::shared().getAccessToken()));

    // "a" comes from the scripted reply, which shows the scripted answer was used.
    QCOMPARE(stored(Secret::accessToken), u"a"_s);
    QCOMPARE(storedExpiry(), m_start.addSecs(storedSeconds));
}

// What a request answered 401 does before it fails: one refresh, however
// far off the stored expiry is, then the request again with the new token.
void AuthManagerTest::refusedTokenIsRefreshedWhateverItsExpiry_data()
{
    QTest::addColumn<bool>("hasRefreshToken");
    QTest::addColumn<std::optional<DemoService::Failure>>("refreshFailure");
    QTest::addColumn<bool>("refreshesTokenRevoked");
    QTest::addColumn<bool>("refreshed");

    const std::optional<DemoService::Failure> none;
    // The four rows: refreshed; no refresh token, so no token request; a 503 that keeps the tokens
    // and the session; a revoked token that signs out.
    QTest::newRow("refreshed") << true << none << false << true;
    QTest::newRow("no refresh token") << false << none << false << false;
    QTest::newRow("refresh fails for now")
        << true << std::optional(DemoService::Failure{.status = 503, .body = R"({"error":"server_error"})"}) << false
        << false;
    QTest::newRow("refresh token revoked") << true << none << true << false;
}

void AuthManagerTest::refusedTokenIsRefreshedWhateverItsExpiry()
{
    QFETCH(bool, hasRefreshToken);
    QFETCH(std::optional<DemoService::Failure>, refreshFailure);
    QFETCH(bool, refreshesTokenRevoked);
    QFETCH(bool, refreshed);
    // The row without a refresh token signs in the fixture's other way, which the checks expect to
    // leave nothing to refresh with.
    if (hasRefreshToken)
        m_fixture.signInThroughConsent();
    else
        m_fixture.signIn();
    AuthManager::shared().setUserSignedIn();
    const QString oldToken = *stored(Secret::accessToken);
    if (refreshFailure)
        m_fixture.service().failNext(QStringLiteral("/api/token"), 1, *refreshFailure);
    if (refreshesTokenRevoked)
        m_fixture.service().revokeRefreshTokens();
    QSignalSpy signedOut(&AuthManager::shared(), &AuthManager::signedOut);
    m_fixture.service().clearReceivedRequests();
    // Only the next profile request is answered 401.
    m_fixture.service().failNext(QStringLiteral("/v1/me"), 1, {.status = 401});
    const APIRouter profile = APIRouter::getUsersProfile();

    using Reply = Result<APIRequestDispatcher::ReplyBody>;
    // send gives the raw reply, so a 401 arrives as a successful Result carrying status 401, not
    // as an error.
    const Reply refused = DemoServiceFixture::wait(APIRequestDispatcher::send(profile));
    QVERIFY(refused);
    QCOMPARE(refused->status, 401);
    // True only in the row where the refresh worked.
    QCOMPARE(DemoServiceFixture::wait(AuthManager::shared().refreshAfterRefusal()), refreshed);

    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), hasRefreshToken ? 1 : 0);
    QCOMPARE(signedOut.size(), refreshesTokenRevoked ? 1 : 0);
    // The access token is removed only by the sign-out that follows a revoked refresh token.
    QCOMPARE(stored(Secret::accessToken).has_value(), !refreshesTokenRevoked);
    if (!refreshed)
        return;
    QVERIFY(*stored(Secret::accessToken) != oldToken);
    // The same router again; the 401 was armed once, so the retry gets 200 and carries the new
    // bearer token.
    const Reply retried = DemoServiceFixture::wait(APIRequestDispatcher::send(profile));
    QVERIFY(retried);
    QCOMPARE(retried->status, 200);
    QCOMPARE(headerValue(m_fixture.requestsTo(QStringLiteral("/v1/me")).last(), "Authorization"),
             "Bearer " + stored(Secret::accessToken)->toUtf8());
}

// Requests refused together must not spend the refresh token twice.
void AuthManagerTest::refusalsShareOneRefresh()
{
    m_fixture.signInThroughConsent();
    AuthManager::shared().setUserSignedIn();
    const QString oldToken = *stored(Secret::accessToken);
    // With 100 ms of latency, the first refresh is still in flight when the second asks.
    m_fixture.service().setLatency(std::chrono::milliseconds(100));
    m_fixture.service().clearReceivedRequests();

    QCoro::Task<bool> first = AuthManager::shared().refreshAfterRefusal();
    QCoro::Task<bool> second = AuthManager::shared().refreshAfterRefusal();
    // Both tasks exist before either is awaited; both report success from the one token request.
    QVERIFY(DemoServiceFixture::wait(std::move(first)));
    QVERIFY(DemoServiceFixture::wait(std::move(second)));

    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);
    QVERIFY(*stored(Secret::accessToken) != oldToken);
    QVERIFY(AuthManager::shared().isUserSignedIn());
}

// A core application without a GUI provides the event loop that the waits and timers need.
QTEST_GUILESS_MAIN(AuthManagerTest)
#include "AuthManagerTest.moc"
