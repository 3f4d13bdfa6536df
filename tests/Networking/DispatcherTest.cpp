#include "App/InjectedValues.h"
#include "Auth/APIRouter.h"
#include "DemoServiceFixture.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/Records/UserProfile.h"
#include "Networking/TracksAPIRouter.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QTest>

namespace {

// A route whose path lacks the leading "/": it cannot form a URL with a host.
class RelativePathRoute : public WebAPIRoute
{
public:
    QString path() const override { return QStringLiteral("v1/me"); }
    QByteArray method() const override { return QByteArrayLiteral("GET"); }
    std::optional<QueryItems> queryItems() const override { return std::nullopt; }
};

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

class DispatcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture.reset(); }

    void bearerHeaderOnlyWithAToken_data();
    void bearerHeaderOnlyWithAToken();
    void queryKeepsColonsAndCommas();
    void statusIsNotExamined_data();
    void statusIsNotExamined();
    void droppedConnectionIsATransportError();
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
    QCOMPARE(profile.has_value(), signedIn);

    const auto sent = m_fixture.requestsTo(QStringLiteral("/v1/me"));
    QCOMPARE(sent.size(), 1);
    const QList<QByteArray> headers = authorizationHeaders(sent.first());
    if (signedIn) {
        const auto token = InjectedValues::secretStore.currentValue()->secret(SecretStoring::Secret::accessToken);
        QCOMPARE(headers, QList<QByteArray>{"Bearer " + token->toUtf8()});
    } else {
        QVERIFY(headers.isEmpty());
        // The service's 401 error object is not a profile.
        QCOMPARE(profile.error().kind(), ApiError::Kind::decoding);
    }
}

void DispatcherTest::queryKeepsColonsAndCommas()
{
    m_fixture.signIn();
    DemoServiceFixture::wait(APIRequestDispatcher::requestWithoutResult(
        TracksAPIRouter::reommendedTracks(QStringLiteral("spotify:track:abc,def"))));
    const auto sent = m_fixture.requestsTo(QStringLiteral("/v1/recommendations"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().rawQuery, QByteArray("limit=100&seed_tracks=spotify:track:abc,def"));
}

void DispatcherTest::statusIsNotExamined_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("200 with a profile body") << 200 << QByteArray() << true;
    QTest::newRow("401 with an error object") << 401 << QByteArray(R"({"error":{"status":401,"message":"The access token expired"}})") << false;
    QTest::newRow("404 with an error object") << 404 << QByteArray(R"({"error":{"status":404,"message":"Not found."}})") << false;
    QTest::newRow("500 with an empty body") << 500 << QByteArray("") << false;
    QTest::newRow("200 with an empty body") << 200 << QByteArray("") << false;
    QTest::newRow("200 with malformed JSON") << 200 << QByteArray(R"({"id": "x",)") << false;
}

// The body decides a decoding request; a request without a result only needs the transfer to finish.
void DispatcherTest::statusIsNotExamined()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    m_fixture.signIn();
    const bool injectFailure = !(status == 200 && body.isNull());

    if (injectFailure)
        m_fixture.service().failNext(QStringLiteral("/v1/me"), 1, {status, body, false});
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    QCOMPARE(profile.has_value(), decodes);
    if (!decodes)
        QCOMPARE(profile.error().kind(), ApiError::Kind::decoding);

    if (injectFailure)
        m_fixture.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {status, body, false});
    const Result<void> saved = DemoServiceFixture::wait(
        APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::saveTrackForCurrentUser(QStringLiteral("abc"))));
    QVERIFY(saved.has_value());
}

void DispatcherTest::droppedConnectionIsATransportError()
{
    m_fixture.signIn();
    m_fixture.service().failNext(QStringLiteral("/v1/me"), 1, {200, {}, true});
    const Result<UserProfile> profile =
        DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile()));
    QVERIFY(!profile);
    QCOMPARE(profile.error().kind(), ApiError::Kind::transport);

    m_fixture.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {200, {}, true});
    const Result<void> saved = DemoServiceFixture::wait(
        APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::saveTrackForCurrentUser(QStringLiteral("abc"))));
    QVERIFY(!saved);
    QCOMPARE(saved.error().kind(), ApiError::Kind::transport);
}

void DispatcherTest::relativePathIsABadURLAndSendsNothing()
{
    m_fixture.signIn();
    const Result<UserProfile> profile = DemoServiceFixture::wait(APIRequestDispatcher::request<UserProfile>(RelativePathRoute()));
    QVERIFY(!profile);
    QCOMPARE(profile.error(), ApiError::badURL());
    QVERIFY(m_fixture.service().receivedRequests().isEmpty());
}

QTEST_GUILESS_MAIN(DispatcherTest)
#include "DispatcherTest.moc"
