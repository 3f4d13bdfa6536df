/*
 * Exercises the two network fetchers against the demo service held by DemoServiceFixture:
 * ImageFetchManager for covers and SongPreviewDataFetcher for preview clips, plus their mocks.
 * initTestCase signs in once and keeps the first top track, whose cover and preview URLs the
 * real-fetcher tests request; init resets the fixture before each test. Failures are injected per
 * URL path with failNext, and DemoServiceFixture::openReplies counts transfers still open to show
 * that abandoned fetches close. A cover fetch gives a Result holding an optional image, and a clip
 * fetch gives an optional byte array.
 */
#include "Demo/DemoTune.h"
#include "DemoServiceFixture.h"
#include "MainScreen/ImageFetchManager.h"
#include "MainScreen/SongPreviewDataFetcher.h"
#include "MockImageFetchManager.h"
#include "MockSongPreviewDataFetcher.h"

#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>

Q_DECLARE_METATYPE(DemoService::Failure)

namespace {

// Returns a loopback URL on a port that was listening and is closed again when the local server is
// destroyed on return, so connecting there is refused. The path is kept, so only the host and port
// differ from the real URL.
QUrl closedPortURL(const QString &path)
{
    QTcpServer server;
    // Without a free port no URL can be built, so qFatal ends the whole run.
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("No free loopback port.");
    QUrl url(QStringLiteral("http://127.0.0.1"));
    url.setPort(server.serverPort());
    url.setPath(path);
    return url;
}

} // namespace

class FetchersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { m_fixture.reset(); }

    void coverDecodesAtItsSize_data();
    void coverDecodesAtItsSize();
    void previewIsTheClip();
    void bodyThatIsNotAnImage_data();
    void bodyThatIsNotAnImage();
    void failedTransferGivesNothing_data();
    void failedTransferGivesNothing();
    void droppedFetchLeavesNoReply();
    void goneRequesterDropsTheTransfer_data();
    void goneRequesterDropsTheTransfer();
    void mockImage_data();
    void mockImage();
    void mockPreviewIsAnEmptyClip();

private:
    DemoServiceFixture m_fixture;
    // Set once in initTestCase and read by the tests that follow; init resets only the fixture,
    // not this copy.
    Track m_track;
};

// A track as the Web API lists it: its cover and preview URLs point at the service.
void FetchersTest::initTestCase()
{
    m_fixture.reset();
    m_fixture.signIn();
    // The track comes through the Web API, so its cover and preview URLs point at the demo service
    // rather than at anything built here.
    const std::optional<Track> track = m_fixture.firstTopTrack();
    QVERIFY(track);
    m_track = *track;
    // The tests dereference album and previewURL without checking them again, so they rely on this
    // check.
    QVERIFY(m_track.album && m_track.previewURL);
}

void FetchersTest::coverDecodesAtItsSize_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("640") << 640;
    QTest::newRow("300") << 300;
    QTest::newRow("64") << 64;
}

void FetchersTest::coverDecodesAtItsSize()
{
    QFETCH(int, size);
    const auto &images = m_track.album->images;
    // Picks the first listed cover whose height equals the row's size; the row fails if no cover
    // has that height.
    const auto image = std::find_if(images.cbegin(), images.cend(),
                                    [&](const SpotifyImage &candidate) { return candidate.height == size; });
    QVERIFY(image != images.cend());

    const Result<std::optional<QImage>> cover =
        DemoServiceFixture::wait(ImageFetchManager().fetchImage(QUrl(image->url), nullptr));
    QVERIFY(cover && *cover);
    // The row's height is expected for both sides; for example, the 64 row must decode to 64×64.
    QCOMPARE((*cover)->size(), QSize(size, size));
}

void FetchersTest::previewIsTheClip()
{
    const std::optional<QByteArray> clip =
        DemoServiceFixture::wait(SongPreviewDataFetcher().fetchPreviewData(QUrl(*m_track.previewURL), nullptr));
    QVERIFY(clip);
    // The service serves a WAV made from the track id, so the bytes must equal DemoTune::wav for
    // that same id.
    QCOMPARE(*clip, DemoTune::wav(m_track.id.toUtf8()));
    // Media hosts are not the Web API: the bearer token never goes there.
    const auto sent = m_fixture.requestsTo(QUrl(*m_track.previewURL).path());
    QCOMPARE(sent.size(), 1);
    // Header names are compared case-insensitively, so any spelling of Authorization fails the
    // test.
    for (const auto &[name, value] : sent.first().headers)
        QVERIFY(name.compare("Authorization", Qt::CaseInsensitive) != 0);
}

void FetchersTest::bodyThatIsNotAnImage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("200 with text") << 200 << QByteArray("just some text, not a picture");
    QTest::newRow("200 with a JSON error") << 200 << QByteArray(R"({"error":{"status":403,"message":"Forbidden"}})");
    QTest::newRow("200 with an HTML page") << 200 << QByteArray("<!DOCTYPE html><html><body>Sign in</body></html>");
    QTest::newRow("404 with an HTML page") << 404 << QByteArray("<html><body>Not found</body></html>");
    QTest::newRow("500 with an empty body") << 500 << QByteArray("");
}

// Neither is a cover nor a clip: an error page played as audio is noise.
void FetchersTest::bodyThatIsNotAnImage()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const QUrl coverURL(m_track.album->images.first().url);
    const QUrl previewURL(*m_track.previewURL);
    // Each URL fails once with the row's status and body, and the connection is not dropped.
    m_fixture.service().failNext(coverURL.path(), 1, {status, body, false});
    m_fixture.service().failNext(previewURL.path(), 1, {status, body, false});

    const Result<std::optional<QImage>> cover =
        DemoServiceFixture::wait(ImageFetchManager().fetchImage(coverURL, nullptr));
    QVERIFY(cover);
    // A body that is not an image still gives a successful Result, just with no image, even when
    // the status is 200.
    QVERIFY(!cover->has_value());

    const std::optional<QByteArray> clip =
        DemoServiceFixture::wait(SongPreviewDataFetcher().fetchPreviewData(previewURL, nullptr));
    // The clip fetcher returns nothing rather than the body, even for a 200 whose body is text or
    // HTML.
    QVERIFY(!clip);
}

void FetchersTest::failedTransferGivesNothing_data()
{
    QTest::addColumn<bool>("closedPort");
    QTest::newRow("connection dropped after the status") << false;
    QTest::newRow("closed port") << true;
}

void FetchersTest::failedTransferGivesNothing()
{
    QFETCH(bool, closedPort);
    QUrl coverURL(m_track.album->images.first().url);
    QUrl previewURL(*m_track.previewURL);
    if (closedPort) {
        coverURL = closedPortURL(coverURL.path());
        previewURL = closedPortURL(previewURL.path());
    } else {
        // Status 200 followed by a dropped connection: the status looks fine, but the body never
        // completes.
        m_fixture.service().failNext(coverURL.path(), 1, {200, {}, true});
        m_fixture.service().failNext(previewURL.path(), 1, {200, {}, true});
    }

    const Result<std::optional<QImage>> cover =
        DemoServiceFixture::wait(ImageFetchManager().fetchImage(coverURL, nullptr));
    // A failed transfer is reported like a bad body, as success with no image, not as an error.
    QVERIFY(cover);
    QVERIFY(!cover->has_value());

    const std::optional<QByteArray> clip =
        DemoServiceFixture::wait(SongPreviewDataFetcher().fetchPreviewData(previewURL, nullptr));
    QVERIFY(!clip);
}

// Nobody waits for the result any more; the transfer must still end cleanly.
void FetchersTest::droppedFetchLeavesNoReply()
{
    // Starting from zero open replies means the count below sees only this test's two transfers.
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
    // The 300 ms latency keeps both replies open while the block runs, so exactly two are counted.
    m_fixture.service().setLatency(std::chrono::milliseconds(300));
    {
        auto cover = ImageFetchManager().fetchImage(QUrl(m_track.album->images.first().url), nullptr);
        auto clip = SongPreviewDataFetcher().fetchPreviewData(QUrl(*m_track.previewURL), nullptr);
        QCOMPARE(DemoServiceFixture::openReplies(), 2);
    }
    // Both tasks leave the block without being awaited, and their replies must still close on
    // their own.
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
}

void FetchersTest::goneRequesterDropsTheTransfer_data()
{
    QTest::addColumn<bool>("isCover");
    QTest::newRow("cover") << true;
    QTest::newRow("clip") << false;
}

// A card nobody will show: its download stops at once instead of running to
// the end, and a download for someone still there goes on.
void FetchersTest::goneRequesterDropsTheTransfer()
{
    QFETCH(bool, isCover);
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
    // Far longer than the wait below: only dropping the transfer ends it in time.
    m_fixture.service().setLatency(std::chrono::seconds(60));
    // Each row passes gone to one fetcher and staying to the other, so one transfer is abandoned
    // and the other is not.
    auto gone = std::make_unique<QObject>();
    auto staying = std::make_unique<QObject>();
    ImageFetchManager images;
    SongPreviewDataFetcher clips;
    auto cover = images.fetchImage(QUrl(m_track.album->images.first().url), isCover ? gone.get() : staying.get());
    auto clip = clips.fetchPreviewData(QUrl(*m_track.previewURL), isCover ? staying.get() : gone.get());
    QCOMPARE(DemoServiceFixture::openReplies(), 2);

    // Destroying the requester must end its transfer early: with 60 s latency, only that makes the
    // task ready within QTRY's default wait.
    gone.reset();
    QTRY_COMPARE(isCover ? cover.isReady() : clip.isReady(), true);
    // The remaining open reply is the other fetcher's, still held back by the latency.
    QCOMPARE(DemoServiceFixture::openReplies(), 1);
    QVERIFY(isCover ? !clip.isReady() : !cover.isReady());
    if (isCover) {
        const Result<std::optional<QImage>> dropped = DemoServiceFixture::wait(std::move(cover));
        // A dropped cover reads as success with no image, and a dropped clip reads as no data, the
        // same as the other failures.
        QVERIFY(dropped && !dropped->has_value());
    } else {
        QVERIFY(!DemoServiceFixture::wait(std::move(clip)));
    }

    staying.reset();
    // Releasing the second requester ends its transfer too, leaving nothing open for the next
    // test.
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
}

void FetchersTest::mockImage_data()
{
    QTest::addColumn<bool>("shouldThrowError");
    QTest::newRow("album logo") << false;
    QTest::newRow("error") << true;
}

void FetchersTest::mockImage()
{
    QFETCH(bool, shouldThrowError);
    MockImageFetchManager mock;
    // The flag selects which result the mock gives: a square, non-null image, or APIError::other
    // with code 123.
    mock.shouldThrowError = shouldThrowError;

    const Result<std::optional<QImage>> image =
        DemoServiceFixture::wait(mock.fetchImage(QUrl(QStringLiteral("https://i.scdn.co/image/any")), nullptr));
    if (shouldThrowError) {
        QVERIFY(!image);
        QCOMPARE(image.error(), APIError::other(123, QStringLiteral("image loading error")));
    } else {
        QVERIFY(image && *image);
        QVERIFY(!(*image)->isNull());
        QCOMPARE((*image)->width(), (*image)->height());
    }
}

void FetchersTest::mockPreviewIsAnEmptyClip()
{
    const std::optional<QByteArray> clip = DemoServiceFixture::wait(MockSongPreviewDataFetcher().fetchPreviewData(
        QUrl(QStringLiteral("https://p.scdn.co/mp3-preview/any")), nullptr));
    // The mock clip is present but empty, which differs from the nullopt that a failed real fetch
    // gives.
    QCOMPARE(clip, std::optional<QByteArray>(QByteArray()));
}

QTEST_MAIN(FetchersTest)
#include "FetchersTest.moc"
