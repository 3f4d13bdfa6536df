/*
 * Qt Test suite checking that cover images and preview clips pass through one HTTP disk cache.
 * They may be fetched by the app's dispatcher, by managers from SharedNetworkAccessManagerFactory
 * on the main or a separate thread, or by a QML Image. initTestCase signs in once and takes the
 * first top track, whose album images and preview URL supply the media URLs. fetch runs any of the
 * three fetchers and returns one Fetched value. Cache use shows in SharedDiskCache's metadata, in
 * the reply's from-cache attribute and in the demo service's per-path request count. Failed
 * replies must not be reused, and Web API replies must stay out of the cache.
 */
#include "DemoServiceFixture.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/SharedDiskCache.h"
#include "Networking/SharedNetworkAccessManagerFactory.h"
#include "Networking/TracksClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

// Registers Failure so failedReplyIsNotReused can take it as a data column.
Q_DECLARE_METATYPE(DemoService::Failure)

namespace {

// Who fetches: the app's dispatcher, or a manager the QML engine's factory
// made, on this thread or on a thread of its own as the image loader's.
enum class Fetcher { dispatcher, factoryHere, factoryOnThread };

// One result shape for every fetcher; a dispatcher failure leaves status 0 and an empty body, so
// the status checks against 200 fail.
struct Fetched
{
    QByteArray body;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Known for a manager's reply only; the dispatcher does not tell.
    bool fromCache = false;
};

// Runs on the calling thread's event loop; the service answers on the main thread's.
Fetched fetchWith(QNetworkAccessManager &manager, const QUrl &url)
{
    // The reply is owned here and deleted when fetchWith returns, on the thread that created it.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Waiting is skipped if the reply already finished, since its finished signal would have fired
    // before the connect and exec would never return.
    if (!reply->isFinished())
        loop.exec();
    return {
        .body = reply->readAll(),
        .status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        .error = reply->error(),
        .fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(),
    };
}

Fetched fetch(Fetcher fetcher, const QUrl &url)
{
    switch (fetcher) {
    case Fetcher::dispatcher: {
        const auto reply = DemoServiceFixture::wait(APIRequestDispatcher::download(url));
        return reply ? Fetched{.body = reply->bytes, .status = reply->status} : Fetched{};
    }
    case Fetcher::factoryHere: {
        // A new manager per fetch, so any reuse between two fetches has to come from the shared
        // disk cache, not from the manager.
        std::unique_ptr<QNetworkAccessManager> manager(SharedNetworkAccessManagerFactory().create(nullptr));
        return fetchWith(*manager, url);
    }
    case Fetcher::factoryOnThread: {
        Fetched fetched;
        // The manager is created and used inside the thread, so it and its reply live there and
        // fetchWith spins that thread's own event loop. The lambda writes fetched by reference,
        // which is read only after the thread has finished.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            std::unique_ptr<QNetworkAccessManager> manager(SharedNetworkAccessManagerFactory().create(nullptr));
            fetched = fetchWith(*manager, url);
        }));
        QSignalSpy finished(thread.get(), &QThread::finished);
        thread->start();
        // Ten seconds at most; qFatal stops the run instead of returning an unfilled result.
        if (!finished.wait(10'000))
            qFatal("The fetch on the other thread did not end.");
        return fetched;
    }
    }
    // Reached only for a value outside the enum, giving an empty Fetched.
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Fetcher)

// Covers and clips go through one HTTP cache, whichever manager, on whichever
// thread, fetches them; the demo service's request log shows what reached it.
class HttpCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { m_fixture.reset(); }

    void secondFetchIsAnsweredFromTheCache_data();
    void secondFetchIsAnsweredFromTheCache();
    void managersOnEveryThreadShareTheCache_data();
    void managersOnEveryThreadShareTheCache();
    void qmlImageSharesTheCache_data();
    void qmlImageSharesTheCache();
    void failedReplyIsNotReused_data();
    void failedReplyIsNotReused();
    void routeRepliesStayOffTheDisk();

private:
    // Returns an invalid QUrl when the album has no image of that height.
    [[nodiscard]] QUrl coverURL(int size) const;
    // "clip" selects the preview URL; any other kind is read as a cover height, e.g. "640" gives
    // coverURL(640).
    [[nodiscard]] QUrl mediaURL(const QString &kind) const;

    DemoServiceFixture m_fixture;
    Track m_track;
};

void HttpCacheTest::initTestCase()
{
    m_fixture.reset();
    m_fixture.signIn();
    const std::optional<Track> track = m_fixture.firstTopTrack();
    QVERIFY(track);
    m_track = *track;
    // Every test needs the album's images and a preview URL.
    QVERIFY(m_track.album && m_track.previewURL);
}

QUrl HttpCacheTest::coverURL(int size) const
{
    const auto &images = m_track.album->images;
    const auto image = std::find_if(images.cbegin(), images.cend(),
                                    [&](const SpotifyImage &candidate) { return candidate.height == size; });
    return image == images.cend() ? QUrl() : QUrl(image->url);
}

QUrl HttpCacheTest::mediaURL(const QString &kind) const
{
    // A kind that is neither "clip" nor a number converts to 0, which matches no image height and
    // yields an invalid URL that the callers reject.
    return kind == u"clip" ? QUrl(*m_track.previewURL) : coverURL(kind.toInt());
}

void HttpCacheTest::secondFetchIsAnsweredFromTheCache_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Fetcher>("fetcher");
    QTest::newRow("640 cover, factory's manager") << QStringLiteral("640") << Fetcher::factoryHere;
    QTest::newRow("64 cover, factory's manager") << QStringLiteral("64") << Fetcher::factoryHere;
    QTest::newRow("clip, factory's manager") << QStringLiteral("clip") << Fetcher::factoryHere;
    QTest::newRow("300 cover, dispatcher") << QStringLiteral("300") << Fetcher::dispatcher;
    QTest::newRow("clip, dispatcher") << QStringLiteral("clip") << Fetcher::dispatcher;
}

void HttpCacheTest::secondFetchIsAnsweredFromTheCache()
{
    QFETCH(QString, kind);
    QFETCH(Fetcher, fetcher);
    const QUrl url = mediaURL(kind);
    QVERIFY(url.isValid());

    const Fetched first = fetch(fetcher, url);
    QCOMPARE(first.status, 200);
    QVERIFY(!first.body.isEmpty());
    QVERIFY(!first.fromCache);
    // The service's log is keyed by path, so this counts the requests for this one resource.
    QCOMPARE(m_fixture.requestsTo(url.path()).size(), 1);
    // A valid metadata entry shows the first reply was stored.
    QVERIFY(SharedDiskCache().metaData(url).isValid());

    const Fetched second = fetch(fetcher, url);
    QCOMPARE(second.status, 200);
    QCOMPARE(second.body, first.body);
    QCOMPARE(m_fixture.requestsTo(url.path()).size(), 1);
    // The dispatcher does not report the cache source, so for it only the unchanged request count
    // shows a cache hit.
    if (fetcher != Fetcher::dispatcher)
        QVERIFY(second.fromCache);
}

void HttpCacheTest::managersOnEveryThreadShareTheCache_data()
{
    QTest::addColumn<Fetcher>("first");
    QTest::addColumn<Fetcher>("second");
    QTest::newRow("dispatcher, then a loader thread") << Fetcher::dispatcher << Fetcher::factoryOnThread;
    QTest::newRow("loader thread, then the dispatcher") << Fetcher::factoryOnThread << Fetcher::dispatcher;
    QTest::newRow("main thread, then a loader thread") << Fetcher::factoryHere << Fetcher::factoryOnThread;
    QTest::newRow("loader thread, then another") << Fetcher::factoryOnThread << Fetcher::factoryOnThread;
}

void HttpCacheTest::managersOnEveryThreadShareTheCache()
{
    QFETCH(Fetcher, first);
    QFETCH(Fetcher, second);
    const QUrl url = coverURL(300);

    const Fetched stored = fetch(first, url);
    QCOMPARE(stored.status, 200);
    QVERIFY(!stored.body.isEmpty());

    const Fetched cached = fetch(second, url);
    QCOMPARE(cached.status, 200);
    QCOMPARE(cached.body, stored.body);
    // Still one request: the second fetcher, possibly on another thread, read what the first
    // stored.
    QCOMPARE(m_fixture.requestsTo(url.path()).size(), 1);
    if (second != Fetcher::dispatcher)
        QVERIFY(cached.fromCache);
}

void HttpCacheTest::qmlImageSharesTheCache_data()
{
    QTest::addColumn<bool>("imageFirst");
    QTest::newRow("the image, then the app's download") << true;
    QTest::newRow("the app's download, then the image") << false;
}

// An Image loads a remote picture on the engine's loader thread, through a
// manager the installed factory made there.
void HttpCacheTest::qmlImageSharesTheCache()
{
    QFETCH(bool, imageFirst);
    const QUrl url = coverURL(300);

    QQmlEngine engine;
    SharedNetworkAccessManagerFactory::install(engine);
    QQmlComponent component(&engine);
    // Not in the in-memory pixmap cache, so every load asks the network layer.
    component.setData("import QtQuick\nImage { cache: false }", QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));

    // Both turns always run, in the order the row chooses; one loads through the Image, the other
    // through the dispatcher.
    for (const bool imageTurn : {imageFirst, !imageFirst}) {
        if (imageTurn) {
            std::unique_ptr<QObject> image(component.createWithInitialProperties({{QStringLiteral("source"), url}}));
            QVERIFY(image);
            // QTRY_COMPARE keeps the event loop running until the Image reports Ready.
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            // A 300 by 300 source size shows the cover was really fetched and decoded.
            QCOMPARE(image->property("sourceSize").toSize(), QSize(300, 300));
        } else {
            QCOMPARE(fetch(Fetcher::dispatcher, url).status, 200);
        }
    }
    // One request for both loads, whichever came first.
    QCOMPARE(m_fixture.requestsTo(url.path()).size(), 1);
}

void HttpCacheTest::failedReplyIsNotReused_data()
{
    QTest::addColumn<DemoService::Failure>("failure");
    QTest::addColumn<int>("failedStatus");
    QTest::newRow("404") << DemoService::Failure{.status = 404, .body = "gone"} << 404;
    QTest::newRow("503") << DemoService::Failure{.status = 503, .body = "busy"} << 503;
    // The status is 200, but the dropped connection still makes the reply an error, with 200 as
    // the status seen.
    QTest::newRow("connection dropped after the status")
        << DemoService::Failure{.status = 200, .dropConnection = true} << 200;
}

// What went wrong the first time is asked again, not kept.
void HttpCacheTest::failedReplyIsNotReused()
{
    QFETCH(DemoService::Failure, failure);
    QFETCH(int, failedStatus);
    const QUrl url = coverURL(640);
    // Only the first request is refused; the retry gets the real cover.
    m_fixture.service().failNext(url.path(), 1, failure);

    const Fetched failed = fetch(Fetcher::factoryHere, url);
    QVERIFY(failed.error != QNetworkReply::NoError);
    QCOMPARE(failed.status, failedStatus);

    const Fetched retried = fetch(Fetcher::factoryHere, url);
    QCOMPARE(retried.error, QNetworkReply::NoError);
    QCOMPARE(retried.status, 200);
    // The retry is not served from the cache, so the failed reply was not stored.
    QVERIFY(!retried.fromCache);
    QVERIFY(!QImage::fromData(retried.body).isNull());
    // Two requests reached the service: the failed one and the retry.
    QCOMPARE(m_fixture.requestsTo(url.path()).size(), 2);
}

// Web API replies carry the account's data: only covers and clips are stored.
void HttpCacheTest::routeRepliesStayOffTheDisk()
{
    // init reset the fixture, so the sign-in from initTestCase has to be repeated.
    m_fixture.signIn();
    const TracksAPIRouter route = TracksAPIRouter::shortTermTopTracks();
    const Result<QList<Track>> tracks = DemoServiceFixture::wait(TracksClient().getTopTracks(route));
    QVERIFY(tracks && !tracks->isEmpty());
    // The URL the dispatcher built for the route is the key the cache would have used.
    const std::optional<QUrl> url = APIRequestDispatcher::url(route);
    QVERIFY(url);
    QVERIFY(!SharedDiskCache().metaData(*url).isValid());
}

QTEST_MAIN(HttpCacheTest)
#include "HttpCacheTest.moc"
