/*
 * Qt Test cases that drive TracksClient and UsersProfileClient against DemoServiceFixture's fake
 * service, checking both what each call sent (path, method, raw query, number of requests) and
 * what it decoded, plus the canned behaviour of MockTracksClient and MockUserProfileClient. init
 * resets the demo service and signs in before every test, so no state or recorded request carries
 * over. Tests shape replies in two ways: setters on the service change its own data, and failNext
 * queues canned replies for a path, which are used up in order before the service answers for
 * itself. Data rows hold client calls as std::function values, so one test body can run several
 * client methods.
 */
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "MockTracksClient.h"
#include "MockUserProfileClient.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/TracksClient.h"
#include "Networking/UsersProfileClient.h"
#include "RecordIds.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using TracksOperation = std::function<QCoro::Task<Result<QList<Track>>>(TracksClient &)>;
using RouteFactory = TracksAPIRouter (*)();
// Every substitute operation reduced to something comparable: track ids, or a summary text.
using MockTracksOperation = std::function<Result<QStringList>(MockTracksClient &)>;
using MockProfileOperation = std::function<Result<QString>(MockUserProfileClient &)>;

// QTest::addColumn and QFETCH only accept types known to the meta-type system, so each type used
// as a table column is declared here.
Q_DECLARE_METATYPE(TracksOperation)
Q_DECLARE_METATYPE(RouteFactory)
Q_DECLARE_METATYPE(MockTracksOperation)
Q_DECLARE_METATYPE(MockProfileOperation)
Q_DECLARE_METATYPE(APIError::Kind)
Q_DECLARE_METATYPE(DemoService::Failure)

namespace {

// requestsTo and failNext match requests by these exact paths, so they must equal the paths the
// clients send.
const QString savedTracksPath = QStringLiteral("/v1/me/tracks");
const QString playlistsPath = QStringLiteral("/v1/me/playlists");
const QString topTracksPath = QStringLiteral("/v1/me/top/tracks");
const QString recommendationsPath = QStringLiteral("/v1/recommendations");

// Keeps arrival order, so comparing against pageQueries checks both which pages were asked for and
// in what order.
QList<QByteArray> rawQueries(const QList<DemoService::ReceivedRequest> &requests)
{
    QList<QByteArray> queries;
    for (const DemoService::ReceivedRequest &request : requests)
        queries.append(request.rawQuery);
    return queries;
}

// Builds the queries expected for pages of 50; offsets {0, 50} give "limit=50&offset=0" and
// "limit=50&offset=50".
QList<QByteArray> pageQueries(const QList<int> &offsets)
{
    QList<QByteArray> queries;
    for (const int offset : offsets)
        queries.append("limit=50&offset=" + QByteArray::number(offset));
    return queries;
}

// Reads a reply straight from the service, without the clients, to get the values a client should
// have decoded. A reply that is not a JSON object gives an empty object.
QJsonObject rawGetObject(DemoServiceFixture &demo, const QString &path, const QString &query)
{
    return QJsonDocument::fromJson(demo.rawGet(path, query)).object();
}

// Ids of the tracks in a reply's list, in reply order.
QStringList trackIdsOf(const QJsonArray &tracks)
{
    QStringList ids;
    for (const QJsonValue &track : tracks)
        ids.append(track[u"id"].toString());
    return ids;
}

// A track with a clip, one with a null clip, one with a clip, one without the key.
QJsonArray mixedPreviewTracks()
{
    // Undefined leaves the "preview_url" key out entirely, while Null writes an explicit null, so
    // the list covers both forms of a missing clip.
    const auto track = [](const QString &id, const QJsonValue &preview) {
        QJsonObject object{{u"id"_s, id}, {u"name"_s, u"Track "_s + id}, {u"uri"_s, u"spotify:track:"_s + id}};
        if (!preview.isUndefined())
            object.insert(u"preview_url", preview);
        return object;
    };
    // Order a, b, c, d is what the tests expect back, so kept tracks must also keep their reply
    // order.
    return {track(u"a"_s, u"https://clip/a"_s), track(u"b"_s, QJsonValue::Null), track(u"c"_s, u"https://clip/c"_s),
            track(u"d"_s, QJsonValue::Undefined)};
}

// qFatal ends the whole test run when the file cannot be opened, not just the current test.
QByteArray roughFixture(const QString &name)
{
    QFile file(QStringLiteral(ROUGH_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// Wraps items in one paging object at offset 0 whose total equals the item count, so the page
// claims to hold the whole list.
QByteArray pagingBody(const QJsonArray &items)
{
    return QJsonDocument(QJsonObject{{u"href"_s, u"https://api/page"_s},
                                     {u"limit"_s, 50},
                                     {u"offset"_s, 0},
                                     {u"total"_s, items.size()},
                                     {u"items"_s, items}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// m_tracks and m_profiles live for the whole run. Only the demo service is reset between tests, so
// every test's requests and data come from a fresh service.
class ClientsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and before each data row of it.
    void init()
    {
        // Reset comes before signIn, so each test starts signed in against fresh service state
        // with no recorded requests.
        m_demo.reset();
        m_demo.signIn();
    }

    // Tracks client
    void savedTracksAmountIsTheLibraryTotal_data();
    void savedTracksAmountIsTheLibraryTotal();
    void topTracks_data();
    void topTracks();
    void recommendations_data();
    void recommendations();
    void tracksWithoutAPreviewAreKept_data();
    void tracksWithoutAPreviewAreKept();
    void saveTrackForCurrentUser();
    void saveSucceedsOnlyOn2xx_data();
    void saveSucceedsOnlyOn2xx();
    void saveTrackToSelectedPlaylist();
    void playlistIdStaysInItsSegment();

    // What the real service sends
    void realShapedRepliesDecode_data();
    void realShapedRepliesDecode();
    void realShapedProfileAndPlaylists();
    void demoLibraryHasTheRoughShapes();
    void oneBadEntryCostsOneItem();

    // Profile client
    void userProfile_data();
    void userProfile();
    void followedArtistsAmount();
    void followedArtistsWithoutTotal();
    void playlistsArePagedInOrder_data();
    void playlistsArePagedInOrder();
    void failedPageFailsTheWholeFetch_data();
    void failedPageFailsTheWholeFetch();
    void lyingTotalIsBounded_data();
    void lyingTotalIsBounded();
    void ownedPlaylists();

    // Substitutes
    void mockTracksClient_data();
    void mockTracksClient();
    void mockUserProfileClient_data();
    void mockUserProfileClient();

private:
    DemoService &service() { return m_demo.service(); }

    DemoServiceFixture m_demo;
    TracksClient m_tracks;
    UsersProfileClient m_profiles;
};

// An empty fixture name means the service answers from its own data. Otherwise the named file
// replaces the one reply. The amount is tracks plus local files, for example 120 + 3 = 123.
void ClientsTest::savedTracksAmountIsTheLibraryTotal_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("localFiles");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<qint64>("amount");

    QTest::newRow("empty library") << 0 << 0 << QString() << qint64(0);
    QTest::newRow("one track") << 1 << 0 << QString() << qint64(1);
    QTest::newRow("more than a page, local files too") << 120 << 3 << QString() << qint64(123);
    // A local file and a null entry among its items.
    QTest::newRow("real-shaped page") << 0 << 0 << u"saved_tracks.json"_s << qint64(5);
}

// One request of one item: its page's total is the count, local files included.
void ClientsTest::savedTracksAmountIsTheLibraryTotal()
{
    QFETCH(int, tracks);
    QFETCH(int, localFiles);
    QFETCH(QString, fixture);
    QFETCH(qint64, amount);
    service().setSavedTracksCount(tracks);
    service().setLocalFilesCount(localFiles);
    // One queued 200 reply covers the single request the call makes.
    if (!fixture.isEmpty())
        service().failNext(savedTracksPath, 1, {.status = 200, .body = roughFixture(fixture)});

    const Result<qint64> answered = m_demo.wait(m_tracks.getSavedTracksAmount());

    QVERIFY(answered);
    QCOMPARE(*answered, amount);
    // Exactly one request, with limit=1: the amount comes from the page's total, not from paging
    // through the library and counting.
    QCOMPARE(rawQueries(m_demo.requestsTo(savedTracksPath)), QList<QByteArray>{"limit=1&offset=0"});
}

void ClientsTest::failedPageFailsTheWholeFetch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<DemoService::Failure>("failure");
    QTest::addColumn<APIError::Kind>("kind");

    // The third field marks a dropped connection, which the row expects to surface as a transport
    // error. The malformed body is cut off mid-array, so it must fail as a decoding error.
    const DemoService::Failure dropped{200, {}, true};
    const DemoService::Failure malformed{200, R"({"href":"x","items":[)", false};
    QTest::newRow("playlists, connection dropped") << playlistsPath << dropped << APIError::Kind::transport;
    QTest::newRow("playlists, malformed page") << playlistsPath << malformed << APIError::Kind::decoding;
}

// The first page is the service's own, the second one fails; the third is never asked for.
void ClientsTest::failedPageFailsTheWholeFetch()
{
    QFETCH(QString, path);
    QFETCH(DemoService::Failure, failure);
    QFETCH(APIError::Kind, kind);
    // 120 playlists span three pages of 50: offsets 0, 50 and 100.
    service().setPlaylistsCount(120);

    // The real first page is fetched raw so it can be replayed. The request log is then cleared so
    // this fetch is not counted against the client.
    const QByteArray firstPage = m_demo.rawGet(path, QStringLiteral("limit=50&offset=0"));
    QVERIFY(QJsonDocument::fromJson(firstPage).isObject());
    service().clearReceivedRequests();
    // Queued replies are used in order: the first request gets the real first page, the second
    // gets the failure.
    service().failNext(path, 1, {200, firstPage, false});
    service().failNext(path, 1, failure);

    const Result<QList<SimplifiedPlaylist>> playlists = m_demo.wait(m_profiles.getAllPlaylists());

    QVERIFY(!playlists);
    QCOMPARE(playlists.error().kind(), kind);
    // Only offsets 0 and 50 were asked for: the failure stops paging, and the result is an error,
    // not a partial list.
    QCOMPARE(rawQueries(m_demo.requestsTo(path)), pageQueries({0, 50}));
}

void ClientsTest::lyingTotalIsBounded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("pagesHaveItems");
    QTest::addColumn<int>("requests");

    // With empty pages, one request is enough: an empty page ends paging whatever the total says.
    QTest::newRow("playlists, empty pages") << playlistsPath << false << 1;
    // Every page full, forever: 200 pages of 50 and no more.
    QTest::newRow("playlists, endless pages") << playlistsPath << true << 200;
}

// A page that claims a hundred million items keeps the app paging for no longer than it must.
void ClientsTest::lyingTotalIsBounded()
{
    QFETCH(QString, path);
    QFETCH(bool, pagesHaveItems);
    QFETCH(int, requests);
    // 60 playlists give a real first page with items. The page is then edited to claim a total of
    // 100,000,000.
    service().setPlaylistsCount(60);
    QJsonObject page = QJsonDocument::fromJson(m_demo.rawGet(path, u"limit=50&offset=0"_s)).object();
    page.insert(u"total", 100'000'000);
    if (!pagesHaveItems)
        page.insert(u"items", QJsonArray());
    service().clearReceivedRequests();
    // As many lying pages as the fetch may ask for: one more request would reach the service's own.
    service().failNext(path, requests, {.status = 200, .body = QJsonDocument(page).toJson(QJsonDocument::Compact)});

    // Reaching the bound still counts as a successful fetch, not an error.
    QVERIFY(m_demo.wait(m_profiles.getAllPlaylists()));
    QCOMPARE(m_demo.requestsTo(path).size(), requests);
}

void ClientsTest::topTracks_data()
{
    QTest::addColumn<RouteFactory>("route");
    QTest::addColumn<QByteArray>("query");

    // Each row pairs a router function with the query it must produce; only time_range differs
    // between them.
    QTest::newRow("short term") << &TracksAPIRouter::shortTermTopTracks
                                << QByteArray("limit=50&offset=0&time_range=short_term");
    QTest::newRow("medium term") << &TracksAPIRouter::mediumTermTopTracks
                                 << QByteArray("limit=50&offset=0&time_range=medium_term");
    QTest::newRow("long term") << &TracksAPIRouter::longTermTopTracks
                               << QByteArray("limit=50&offset=0&time_range=long_term");
}

void ClientsTest::topTracks()
{
    QFETCH(RouteFactory, route);
    QFETCH(QByteArray, query);

    // route() is called here, at run time, to build the route for this row.
    const Result<QList<Track>> tracks = m_demo.wait(m_tracks.getTopTracks(route()));
    QVERIFY(tracks);

    const auto sent = m_demo.requestsTo(topTracksPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("GET"));
    QCOMPARE(sent.first().rawQuery, query);

    // The expected ids come from the same page read raw, so the test follows whatever data the
    // demo service holds.
    const QStringList expected =
        trackIdsOf(rawGetObject(m_demo, topTracksPath, QString::fromLatin1(query)).value(u"items").toArray());
    // A non-empty list keeps the comparison below from passing on two empty lists.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(idsOf(*tracks), expected);
}

void ClientsTest::recommendations_data()
{
    QTest::addColumn<TracksOperation>("operation");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<bool>("succeeds");

    // The seeds are the first two catalogue tracks. Their ids are joined by a comma, unencoded, in
    // the expected query.
    const QStringList catalogue = service().catalogueTrackIds();
    const QList<Track> seeds{Track{.id = catalogue.at(0)}, Track{.id = catalogue.at(1)}};
    QTest::newRow("seed tracks") << TracksOperation([seeds](TracksClient &client) {
        return client.getRecommendedTracks(seeds);
    }) << ("limit=100&seed_tracks=" + (catalogue.at(0) + u',' + catalogue.at(1)).toLatin1())
                                 << catalogue << true;
    // The genres go out as hip-hop and k-pop. Any returned track must belong to either genre's
    // pool.
    QTest::newRow("two genres") << TracksOperation([](TracksClient &client) {
        return client.getGenreTracks({Genre::hipHop, Genre::kPop});
    }) << QByteArray("limit=100&seed_genres=hip-hop,k-pop")
                                << service().genreTrackIds(u"hip-hop"_s) + service().genreTrackIds(u"k-pop"_s) << true;
    // Sent anyway with an empty seed; the service's error object is no list of tracks.
    QTest::newRow("no genres") << TracksOperation([](TracksClient &client) { return client.getGenreTracks({}); })
                               << QByteArray("limit=100&seed_genres=") << QStringList() << false;
    // Genre::none adds nothing to the seed, so this row sends the same empty seed_genres as the
    // empty list and fails the same way.
    QTest::newRow("only none") << TracksOperation(
        [](TracksClient &client) { return client.getGenreTracks({Genre::none}); })
                               << QByteArray("limit=100&seed_genres=") << QStringList() << false;
}

void ClientsTest::recommendations()
{
    QFETCH(TracksOperation, operation);
    QFETCH(QByteArray, query);
    QFETCH(QStringList, pool);
    QFETCH(bool, succeeds);

    // Each row's call is made once, and the service must see a single GET even when the call
    // fails.
    const Result<QList<Track>> tracks = m_demo.wait(operation(m_tracks));

    const auto sent = m_demo.requestsTo(recommendationsPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("GET"));
    QCOMPARE(sent.first().rawQuery, query);

    // Failing rows expect the service's 400 as an http error, not a decoding error, even though
    // the reply holds no tracks.
    if (!succeeds) {
        QVERIFY(!tracks);
        QCOMPARE(tracks.error().kind(), APIError::Kind::http);
        QCOMPARE(tracks.error().code(), 400);
        return;
    }
    QVERIFY(tracks);
    QVERIFY(!tracks->isEmpty());
    // On a mismatch, the failure message prints the offending track's uri.
    for (const Track &track : *tracks)
        QVERIFY2(pool.contains(track.id), qPrintable(track.uri));
}

void ClientsTest::tracksWithoutAPreviewAreKept_data()
{
    QTest::addColumn<TracksOperation>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("ids");

    // Recommendation replies keep their tracks under a "tracks" key, while top tracks come in a
    // paging object. Each row gets the body shape of its endpoint.
    const QByteArray tracksBody =
        QJsonDocument(QJsonObject{{u"tracks"_s, mixedPreviewTracks()}}).toJson(QJsonDocument::Compact);

    QTest::newRow("top tracks") << TracksOperation([](TracksClient &client) {
        return client.getTopTracks(TracksAPIRouter::shortTermTopTracks());
    }) << topTracksPath << pagingBody(mixedPreviewTracks())
                                << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("recommended tracks") << TracksOperation([](TracksClient &client) {
        return client.getRecommendedTracks({Track{.id = u"x"_s}});
    }) << recommendationsPath << tracksBody
                                        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("genre tracks") << TracksOperation(
        [](TracksClient &client) { return client.getGenreTracks({Genre::jazz}); })
                                  << recommendationsPath << tracksBody << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
}

void ClientsTest::tracksWithoutAPreviewAreKept()
{
    QFETCH(TracksOperation, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, ids);

    // The one queued reply replaces the service's answer, so the same four mixed tracks reach
    // every client method.
    service().failNext(path, 1, {200, reply, false});
    const Result<QList<Track>> tracks = m_demo.wait(operation(m_tracks));
    QVERIFY(tracks);
    // All four ids in order: a null or absent preview_url drops no track.
    QCOMPARE(idsOf(*tracks), ids);
}

void ClientsTest::saveTrackForCurrentUser()
{
    // With 3 saved tracks, catalogue track 10 is expected to be unsaved. The precondition check
    // makes the later containment check prove that the PUT itself saved it.
    service().setSavedTracksCount(3);
    const QString id = service().catalogueTrackIds().at(10);
    QVERIFY(!service().savedTrackIds().contains(id));

    QVERIFY(m_demo.wait(m_tracks.saveTrackForCurrentUser(id)));

    const auto sent = m_demo.requestsTo(savedTracksPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("PUT"));
    // The id goes in the query as ids=<id>, not in a body.
    QCOMPARE(sent.first().rawQuery, "ids=" + id.toLatin1());
    QVERIFY(service().savedTrackIds().contains(id));
}

void ClientsTest::saveSucceedsOnlyOn2xx_data()
{
    QTest::addColumn<bool>("toPlaylist");
    QTest::addColumn<int>("status");

    // Each status is tried against both destinations, giving ten rows.
    for (const int status : {401, 403, 404, 429, 500}) {
        QTest::addRow("library, %d", status) << false << status;
        QTest::addRow("playlist, %d", status) << true << status;
    }
}

// A refusal is a failure the caller sees, with the status and the wait a 429 names; saves are not retried here.
void ClientsTest::saveSucceedsOnlyOn2xx()
{
    QFETCH(bool, toPlaylist);
    QFETCH(int, status);
    const QString id = service().catalogueTrackIds().at(11);
    const QString playlistId = service().ownedPlaylistId(0);
    // A playlist save posts to that playlist's tracks path, so the refusal is queued on whichever
    // path the row uses.
    const QString path = toPlaylist ? u"/v1/playlists/%1/tracks"_s.arg(playlistId) : savedTracksPath;
    const QByteArray body = R"({"error":{"status":)" + QByteArray::number(status) + R"(,"message":"No."}})";
    // Retry-After is sent on every row, but only a 429 should turn it into a wait. For example,
    // row 429 expects 7 seconds and row 500 expects none.
    service().failNext(path, 1, {.status = status, .body = body, .headers = {{"Retry-After", "7"}}});

    const Result<void> saved = toPlaylist
        ? m_demo.wait(m_tracks.saveTrackToSelectedPlaylist(playlistId, u"spotify:track:"_s + id))
        : m_demo.wait(m_tracks.saveTrackForCurrentUser(id));

    QVERIFY(!saved);
    QCOMPARE(saved.error().kind(), APIError::Kind::http);
    QCOMPARE(saved.error().code(), status);
    // The service's own error message must survive into the error description.
    QVERIFY(saved.error().description().contains(u"No."_s));
    QCOMPARE(saved.error().retryAfter(), status == 429 ? std::optional(std::chrono::seconds(7)) : std::nullopt);
    // A single request: a refused save is reported, not retried.
    QCOMPARE(m_demo.requestsTo(path).size(), 1);
}

void ClientsTest::saveTrackToSelectedPlaylist()
{
    const QString playlistId = service().ownedPlaylistId(0);
    QVERIFY(!playlistId.isEmpty());
    const QString uri = u"spotify:track:"_s + service().catalogueTrackIds().at(12);
    QVERIFY(!service().playlistTrackURIs(playlistId).contains(uri));

    QVERIFY(m_demo.wait(m_tracks.saveTrackToSelectedPlaylist(playlistId, uri)));

    // Only the POST reached the service, so the playlist save needs no lookup requests first.
    QCOMPARE(service().receivedRequests().size(), 1);
    const auto sent = m_demo.requestsTo(u"/v1/playlists/%1/tracks"_s.arg(playlistId));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("POST"));
    // position=0 puts the track at the top of the playlist, and the uri goes in the query.
    QCOMPARE(sent.first().rawQuery, "position=0&uris=" + uri.toLatin1());
    QVERIFY(service().playlistTrackURIs(playlistId).contains(uri));
    // Adding to a playlist must not also save the track to the library.
    QVERIFY(!service().savedTrackIds().contains(service().catalogueTrackIds().at(12)));
}

// An id is one path segment, whatever it holds: it cannot reach another route.
void ClientsTest::playlistIdStaysInItsSegment()
{
    const QString id = service().catalogueTrackIds().at(12);
    // The playlist id carries slashes, dot segments, a query and a fragment marker, to try to
    // reach the library route.
    const Result<void> saved = m_demo.wait(
        m_tracks.saveTrackToSelectedPlaylist(u"x/../../me/tracks?ids="_s + id + u"#"_s, u"spotify:track:"_s + id));

    QVERIFY(!saved);
    QCOMPARE(service().receivedRequests().size(), 1);
    // The slashes arrive as %2F, so the whole id stays one segment under /v1/playlists/ and the
    // request fails there.
    QVERIFY(service().receivedRequests().first().path.startsWith(u"/v1/playlists/x%2F..%2F..%2Fme"_s));
    // The library is unchanged, so the crafted id did not save the track.
    QVERIFY(!service().savedTrackIds().contains(id));
}

void ClientsTest::realShapedRepliesDecode_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<TracksOperation>("operation");
    QTest::addColumn<QStringList>("ids");

    // The expected ids in reply order. The second one is the undated track that the test body
    // looks up.
    const QString lights = u"4uLU6hMCjMI75M1A2tKUQC"_s, tidal = u"6dSf5Ip3LgU6rNt0ZxOg5h"_s,
                  clipless = u"5eTg4Jq4MhV7sOu1AyPh6i"_s;
    // Albums without markets, date, type or artists.
    QTest::newRow("top tracks") << u"top_tracks.json"_s << topTracksPath << TracksOperation([](TracksClient &client) {
        return client.getTopTracks(TracksAPIRouter::shortTermTopTracks());
    }) << QStringList{lights, tidal, clipless};
    QTest::newRow("recommendations") << u"recommendations.json"_s << recommendationsPath
                                     << TracksOperation(
                                            [](TracksClient &client) { return client.getGenreTracks({Genre::jazz}); })
                                     << QStringList{lights, tidal, clipless};
}

void ClientsTest::realShapedRepliesDecode()
{
    QFETCH(QString, fixture);
    QFETCH(QString, path);
    QFETCH(TracksOperation, operation);
    QFETCH(QStringList, ids);
    // The file's contents replace the service's one reply for this path.
    service().failNext(path, 1, {.status = 200, .body = roughFixture(fixture)});

    const Result<QList<Track>> tracks = m_demo.wait(operation(m_tracks));

    // The conditional means error() is only read when the call failed; the description then shows
    // why decoding failed.
    QVERIFY2(tracks, tracks ? "" : qPrintable(tracks.error().description()));
    QCOMPARE(idsOf(*tracks), ids);
    // No date, no year; a null-sized image is still the cover.
    const Track &undated = *std::ranges::find(*tracks, ids.at(1), &Track::id);
    QVERIFY(!undated.album->releaseYear());
    // The first track has a release date, and its year is the first part of it.
    QCOMPARE(tracks->first().album->releaseYear(), std::optional(u"2019"_s));
    QVERIFY(!undated.album->images.isEmpty());
}

void ClientsTest::realShapedProfileAndPlaylists()
{
    // Each endpoint gets one queued reply read from a file; both calls use it up.
    service().failNext(u"/v1/me"_s, 1, {.status = 200, .body = roughFixture(u"profile.json"_s)});
    service().failNext(playlistsPath, 1, {.status = 200, .body = roughFixture(u"playlists.json"_s)});

    const Result<UserProfile> profile = m_demo.wait(m_profiles.getUserProfile());
    const Result<QList<SimplifiedPlaylist>> playlists = m_demo.wait(m_profiles.getAllPlaylists());

    QVERIFY(profile);
    // The name shown is the one in the file's profile.
    QCOMPARE(profile->name(), u"31xqzn7g4k2ahp"_s);
    // Fields the file leaves out decode to empty optionals instead of failing the whole profile.
    QVERIFY(!profile->followers);
    QVERIFY(!profile->accountType);
    QVERIFY(profile->imageURL());
    QVERIFY(playlists);
    // The null entry is skipped; the 2026 summary gives its count.
    QCOMPARE(idsOf(*playlists),
             (QStringList{u"37i9dQZF1DXcBWIGoYBM5M"_s, u"5zVb0Yq1wNn8tR2mKc4LhP"_s, u"1aBcDeFgHiJkLmNoPqRsTu"_s}));
    // The second playlist's track count is read from its tracks summary object.
    QCOMPARE(playlists->at(1).tracksAmountWrapper.total, 7);
    // Two of the three playlists belong to this profile.
    QCOMPARE(profile->ownedPlaylists(*playlists).size(), 2);
}

// The demo user's own library holds local files and a null playlist entry, as real ones do.
void ClientsTest::demoLibraryHasTheRoughShapes()
{
    // Local files count toward the library total but are not saved tracks.
    service().setLocalFilesCount(3);
    // One page of playlists, so the raw page shows them all.
    service().setPlaylistsCount(40);
    const Result<QList<SimplifiedPlaylist>> playlists = m_demo.wait(m_profiles.getAllPlaylists());

    const QJsonObject rawSaved = rawGetObject(m_demo, savedTracksPath, u"limit=50&offset=0"_s);
    // The raw total counts the 3 local files, so it exceeds the saved track ids.
    QVERIFY(rawSaved[u"total"].toInt() > service().savedTrackIds().size());
    QVERIFY(playlists);
    const QJsonArray rawPlaylists = rawGetObject(m_demo, playlistsPath, u"limit=50&offset=0"_s)[u"items"].toArray();
    QVERIFY(rawPlaylists.contains(QJsonValue::Null));
    // The raw page holds one null entry, so the client's list is one shorter.
    QCOMPARE(playlists->size(), rawPlaylists.size() - 1);
}

void ClientsTest::oneBadEntryCostsOneItem()
{
    QJsonArray items;
    // Fifty well-formed tracks t0 to t49 fill one page. Only entry 17 is spoilt.
    for (int i = 0; i < 50; ++i) {
        const QString id = u"t%1"_s.arg(i);
        QJsonObject track{{u"id"_s, id}, {u"name"_s, id}, {u"uri"_s, u"spotify:track:"_s + id}};
        // One entry with a uri that is no text.
        if (i == 17)
            track.insert(u"uri", 17);
        items.append(track);
    }
    // The page claims to hold all 50 items.
    service().failNext(topTracksPath, 1, {.status = 200, .body = pagingBody(items)});

    const Result<QList<Track>> tracks = m_demo.wait(m_tracks.getTopTracks(TracksAPIRouter::shortTermTopTracks()));

    QVERIFY(tracks);
    // The bad entry is dropped on its own and the other 49 survive.
    QCOMPARE(tracks->size(), 49);
    QVERIFY(!idsOf(*tracks).contains(u"t17"_s));
    // The last item is t49, so decoding went on past the bad entry to the end of the page.
    QCOMPARE(tracks->last().id, u"t49"_s);
}

void ClientsTest::userProfile_data()
{
    QTest::addColumn<DemoService::Account>("account");
    QTest::addColumn<bool>("isNamed");

    QTest::newRow("demo user") << DemoService::Account::demoUser << true;
    // Never set a name, nor a picture: shown by the id.
    QTest::newRow("unnamed user") << DemoService::Account::unnamedUser << false;
}

void ClientsTest::userProfile()
{
    QFETCH(DemoService::Account, account);
    QFETCH(bool, isNamed);
    // Puts this account's access token in the secret store, so /v1/me answers as this account.
    InjectedValues::secretStore.currentValue()->setSecret(SecretStoring::Secret::accessToken,
                                                          service().issueAccessToken(account));

    const Result<UserProfile> profile = m_demo.wait(m_profiles.getUserProfile());
    QVERIFY(profile);
    QCOMPARE(m_demo.requestsTo(u"/v1/me"_s).size(), 1);
    QCOMPARE(profile->id, service().userId(account));
    QCOMPARE(profile->displayName.has_value(), isNamed);
    // An unnamed profile shows its id as its name.
    QCOMPARE(profile->name() == profile->id, !isNamed);
    // In these rows, a profile has a picture exactly when it has a display name.
    QCOMPARE(profile->imageURL().has_value(), isNamed);
    // Filled in later from other requests, never by this one.
    QVERIFY(!profile->followings);
    QVERIFY(!profile->playlists);
    QVERIFY(!profile->savedTracksAmount);
}

void ClientsTest::followedArtistsAmount()
{
    const Result<qint64> amount = m_demo.wait(m_profiles.getFollowedArtistsAmount());
    QVERIFY(amount);

    const auto sent = m_demo.requestsTo(u"/v1/me/following"_s);
    QCOMPARE(sent.size(), 1);
    // The query asks only for artists.
    QCOMPARE(sent.first().rawQuery, QByteArray("type=artist"));

    // The expected count is the raw reply's artists.total. Qt stores JSON numbers as doubles, so
    // isDouble checks that the total is a number at all.
    const QJsonValue total =
        rawGetObject(m_demo, u"/v1/me/following"_s, u"type=artist"_s).value(u"artists").toObject().value(u"total");
    QVERIFY(total.isDouble());
    QCOMPARE(*amount, total.toInteger());
}

void ClientsTest::followedArtistsWithoutTotal()
{
    // The artists object has no total key.
    service().failNext(u"/v1/me/following"_s, 1, {200, R"({"artists":{"items":[],"limit":20}})", false});
    const Result<qint64> amount = m_demo.wait(m_profiles.getFollowedArtistsAmount());
    QVERIFY(!amount);
    // A missing total is a decoding error, not an amount of zero.
    QCOMPARE(amount.error().kind(), APIError::Kind::decoding);
}

void ClientsTest::playlistsArePagedInOrder_data()
{
    // The listing has one entry more than the playlists: the null one.
    QTest::addColumn<int>("playlists");
    QTest::addColumn<QList<int>>("offsets");

    // The listing holds one entry more than the playlist count, so 49 playlists make 50 entries
    // and exactly fill one page. 50 playlists spill into a second page, and 119 make 120 entries
    // on pages at offsets 0, 50 and 100.
    QTest::newRow("one full page") << 49 << QList<int>{0};
    QTest::newRow("one past a page") << 50 << QList<int>{0, 50};
    QTest::newRow("partial third page") << 119 << QList<int>{0, 50, 100};
}

void ClientsTest::playlistsArePagedInOrder()
{
    QFETCH(int, playlists);
    QFETCH(QList<int>, offsets);
    service().setPlaylistsCount(playlists);

    const Result<QList<SimplifiedPlaylist>> fetched = m_demo.wait(m_profiles.getAllPlaylists());
    QVERIFY(fetched);
    QCOMPARE(rawQueries(m_demo.requestsTo(playlistsPath)), pageQueries(offsets));

    QStringList expected;
    // Rebuilds the expected list by reading each page raw and skipping nulls, in page order.
    for (const QByteArray &query : pageQueries(offsets)) {
        for (const QJsonValue &item :
             rawGetObject(m_demo, playlistsPath, QString::fromLatin1(query)).value(u"items").toArray()) {
            if (!item.isNull())
                expected.append(item[u"id"].toString());
        }
    }
    // Confirms that the listing held exactly one null across all its pages.
    QCOMPARE(expected.size(), playlists);
    QCOMPARE(idsOf(*fetched), expected);
}

void ClientsTest::ownedPlaylists()
{
    // 120 playlists span several pages, so the owned ones are found across page boundaries.
    service().setPlaylistsCount(120);
    const Result<QList<SimplifiedPlaylist>> playlists = m_demo.wait(m_profiles.getAllPlaylists());
    const Result<UserProfile> profile = m_demo.wait(m_profiles.getUserProfile());
    QVERIFY(playlists);
    QVERIFY(profile);

    QStringList expected;
    // ownedPlaylistId returns an empty id past the last owned playlist, which ends the loop.
    for (int i = 0; !service().ownedPlaylistId(i).isEmpty(); ++i)
        expected.append(service().ownedPlaylistId(i));
    // Both kinds are in the list, so dropping the followed ones is seen.
    QVERIFY(!expected.isEmpty());
    QVERIFY(!service().followedPlaylistId(0).isEmpty());
    QVERIFY(idsOf(*playlists).contains(service().followedPlaylistId(0)));

    QCOMPARE(idsOf(profile->ownedPlaylists(*playlists)), expected);

    // A copy with another id owns nothing, so ownership follows the profile id and is not a
    // property of the list.
    UserProfile stranger = *profile;
    stranger.id = u"someone-else"_s;
    QVERIFY(stranger.ownedPlaylists(*playlists).isEmpty());
}

void ClientsTest::mockTracksClient_data()
{
    QTest::addColumn<MockTracksOperation>("operation");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("errorMessage");

    // Turns a call that yields tracks into its ids, so every row compares a QStringList.
    const auto tracks = [](std::function<QCoro::Task<Result<QList<Track>>>(MockTracksClient &)> call) {
        return MockTracksOperation([call](MockTracksClient &client) -> Result<QStringList> {
            const Result<QList<Track>> result = QCoro::waitFor(call(client));
            return result ? Result<QStringList>(idsOf(*result)) : std::unexpected(result.error());
        });
    };
    // Turns an amount into a one-element list holding its decimal text; for example 0 becomes
    // {"0"}.
    const auto amount = [](std::function<QCoro::Task<Result<qint64>>(MockTracksClient &)> call) {
        return MockTracksOperation([call](MockTracksClient &client) -> Result<QStringList> {
            const Result<qint64> result = QCoro::waitFor(call(client));
            return result ? Result<QStringList>(QStringList{QString::number(*result)})
                          : std::unexpected(result.error());
        });
    };
    // A save has no value, so success becomes an empty list.
    const auto save = [](std::function<QCoro::Task<Result<void>>(MockTracksClient &)> call) {
        return MockTracksOperation([call](MockTracksClient &client) -> Result<QStringList> {
            const Result<void> result = QCoro::waitFor(call(client));
            return result ? Result<QStringList>() : std::unexpected(result.error());
        });
    };
    struct Row
    {
        const char *name;
        MockTracksOperation operation;
        QStringList ids;
        QString errorMessage;
    };
    // Each row names its call, the ids the client returns while working, and the message it gives
    // when set to fail. Recommended and genre calls share a message, as do both saves.
    const Row rows[] = {
        {"top tracks",
         tracks([](MockTracksClient &c) { return c.getTopTracks(TracksAPIRouter::mediumTermTopTracks()); }),
         idsOf(MockTracksClient::sampleTracks()), u"Top tracks error"_s},
        {"saved tracks amount",
         amount([](MockTracksClient &c) { return c.getSavedTracksAmount(); }),
         {u"0"_s},
         u"Saved tracks error"_s},
        {"recommended tracks",
         tracks([](MockTracksClient &c) { return c.getRecommendedTracks(MockTracksClient::sampleTracks()); }),
         {},
         u"Recommended tracks error"_s},
        {"genre tracks",
         tracks([](MockTracksClient &c) { return c.getGenreTracks({Genre::jazz}); }),
         {},
         u"Recommended tracks error"_s},
        {"save to library",
         save([](MockTracksClient &c) { return c.saveTrackForCurrentUser(u"id1"_s); }),
         {},
         u"Save trackID to your music library error"_s},
        {"save to playlist",
         save([](MockTracksClient &c) { return c.saveTrackToSelectedPlaylist(u"p1"_s, u"spotify:track:id1"_s); }),
         {},
         u"Save trackID to your music library error"_s},
    };
    // Every row is added twice: working, expecting its ids, and failing, expecting no ids and its
    // message.
    for (const Row &row : rows) {
        QTest::addRow("%s", row.name) << row.operation << row.ids << QString();
        QTest::addRow("%s, failing", row.name) << row.operation << QStringList() << row.errorMessage;
    }
}

void ClientsTest::mockTracksClient()
{
    QFETCH(MockTracksOperation, operation);
    QFETCH(QStringList, ids);
    QFETCH(QString, errorMessage);

    MockTracksClient client;
    // The failing rows are the ones with a message, so the flag follows from the data and needs no
    // column of its own.
    client.shouldThrowError = !errorMessage.isEmpty();
    const Result<QStringList> result = operation(client);
    if (client.shouldThrowError) {
        QVERIFY(!result);
        // Every failure from this client has kind other and code 123; only the message differs
        // between calls.
        QCOMPARE(result.error().kind(), APIError::Kind::other);
        QCOMPARE(result.error().code(), 123);
        QCOMPARE(result.error().description(), errorMessage);
        return;
    }
    QVERIFY(result);
    QCOMPARE(*result, ids);
}

void ClientsTest::mockUserProfileClient_data()
{
    QTest::addColumn<MockProfileOperation>("operation");
    QTest::addColumn<bool>("shouldThrowError");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("errorMessage");

    // Summarises a profile as name|account type, with "?" when the type is empty.
    const MockProfileOperation profile = [](MockUserProfileClient &client) -> Result<QString> {
        const Result<UserProfile> result = QCoro::waitFor(client.getUserProfile());
        if (!result)
            return std::unexpected(result.error());
        return QString(result->name() + u'|' + result->accountType.value_or(u"?"_s));
    };
    const MockProfileOperation artists = [](MockUserProfileClient &client) -> Result<QString> {
        const Result<qint64> result = QCoro::waitFor(client.getFollowedArtistsAmount());
        return result ? Result<QString>(QString::number(*result)) : std::unexpected(result.error());
    };
    // Owned by the sample profile / all: the sample data must hold both kinds.
    const MockProfileOperation playlists = [](MockUserProfileClient &client) -> Result<QString> {
        const Result<QList<SimplifiedPlaylist>> result = QCoro::waitFor(client.getAllPlaylists());
        if (!result)
            return std::unexpected(result.error());
        return u"%1/%2"_s.arg(MockUserProfileClient::sampleProfile().ownedPlaylists(*result).size())
            .arg(result->size());
    };

    QTest::newRow("profile") << profile << false << u"Some really long name|premium"_s << QString();
    QTest::newRow("profile, failing") << profile << true << QString() << u"Fetch UserProfile error"_s;
    // The followed-artists and playlists rows also run with the error flag set and still expect
    // success with the same summary. In these rows, only the profile call fails when flagged.
    for (const bool failing : {false, true}) {
        const char *suffix = failing ? ", error flag set" : "";
        QTest::addRow("followed artists%s", suffix) << artists << failing << u"20"_s << QString();
        QTest::addRow("playlists%s", suffix) << playlists << failing << u"2/3"_s << QString();
    }
}

void ClientsTest::mockUserProfileClient()
{
    QFETCH(MockProfileOperation, operation);
    QFETCH(bool, shouldThrowError);
    QFETCH(QString, summary);
    QFETCH(QString, errorMessage);

    MockUserProfileClient client;
    client.shouldThrowError = shouldThrowError;
    const Result<QString> result = operation(client);
    // Branches on the expected message, not on the flag, since flagged artist and playlist rows
    // succeed.
    if (!errorMessage.isEmpty()) {
        QVERIFY(!result);
        // Compares the whole error to APIError::other(123, message), so kind, code and description
        // must all match.
        QCOMPARE(result.error(), APIError::other(123, errorMessage));
        return;
    }
    QVERIFY(result);
    QCOMPARE(*result, summary);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ClientsTest)
#include "ClientsTest.moc"
