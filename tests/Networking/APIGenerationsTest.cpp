/*
 * Runs the app's clients against the fixture's demo service to check three things: which Web API
 * routes each generation takes, how automatic mode moves from the extended generation to the
 * development one and remembers that per client id, and how the development generation deals a
 * deck. Each test resets the fixture with a configured mode, signs in and tells the service which
 * generation to answer as. It then runs calls through TracksClient, PlayerClient or
 * MainScreenViewModel. Last, it reads back the requests the service recorded and the generation
 * held by the injected APIGenerationManager. The data functions build Call lambdas that capture
 * ids by value, so a row can run after its data function has returned.
 */
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewModel.h"
#include "Networking/APIGenerationManager.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/PlayerClient.h"
#include "Networking/Records/ArtistsWrapper.h"
#include "Networking/Records/SearchTracksWrapper.h"
#include "Networking/TracksClient.h"
#include "RecordIds.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using APIMode = AppConfiguration::APIMode;
using Generation = DemoService::APIGeneration;
// A call through the app's clients; tells whether it succeeded.
using Call = std::function<bool()>;

// QTest columns can only hold registered metatypes, so the callable, the mode, both generation
// enums and the service's failure record are declared for QFETCH and QTEST.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(APIMode)
Q_DECLARE_METATYPE(Generation)
Q_DECLARE_METATYPE(APIGeneration)
Q_DECLARE_METATYPE(DemoService::Failure)

namespace {

template<class T>
bool succeeded(QCoro::Task<Result<T>> task)
{
    // Waits for the task and keeps only whether it produced a value; the error is dropped, so a
    // row that expects failure sees just false.
    return DemoServiceFixture::wait(std::move(task)).has_value();
}

Track trackOf(const QString &id)
{
    // Only id, name and URI are filled in; the URI is the id behind the track prefix, which is
    // what the rows expect to see in development queries.
    return Track{.id = id, .name = u"Track "_s + id, .uri = u"spotify:track:"_s + id};
}

QSet<QString> setOf(const QStringList &ids)
{
    // For order-free comparison of id lists; duplicate ids collapse into one.
    return QSet<QString>(ids.cbegin(), ids.cend());
}

QStringList artistNamesOf(const Track &track)
{
    QStringList names;
    // A track with no artist list gives an empty list, and an artist with no name adds an empty
    // string rather than being skipped.
    for (const Artist &artist : track.artists.value_or(QList<Artist>()))
        names.append(artist.name.value_or(QString()));
    return names;
}

} // namespace

// The routes each Web API generation takes, automatic moves between them, and
// a deck dealt the development generation's way.
class APIGenerationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routesOfEachGeneration_data();
    void routesOfEachGeneration();
    void automaticModeMovesOnARemovedRoute_data();
    void automaticModeMovesOnARemovedRoute();
    void refusalsThatProveNothingKeepTheGeneration_data();
    void refusalsThatProveNothingKeepTheGeneration();
    void refusalsAtTheSameTimeAllMove();
    void findingBelongsToItsRegistration_data();
    void findingBelongsToItsRegistration();
    void libraryCheckAsksInBatches_data();
    void libraryCheckAsksInBatches();
    void developmentDeckHasNoKnownTrack_data();
    void developmentDeckHasNoKnownTrack();

private:
    DemoService &service() { return m_demo.service(); }
    // The catalogue's track at index 11; at() needs the catalogue to hold at least twelve ids.
    [[nodiscard]] QString trackId() const { return m_demo.service().catalogueTrackIds().at(11); }
    [[nodiscard]] static APIGeneration generation()
    {
        // Asks whichever manager is installed at the moment of the call, so once
        // automaticModeMovesOnARemovedRoute installs a fresh one, this reports the fresh one's
        // view.
        return InjectedValues::apiGenerationManager.currentValue()->current();
    }

    // Owns the demo service; every test function calls reset on it before anything else.
    DemoServiceFixture m_demo;
};

void APIGenerationsTest::routesOfEachGeneration_data()
{
    QTest::addColumn<APIMode>("mode");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("body");

    // Read before any test runs reset, so the rows rely on the catalogue and the first owned
    // playlist keeping these ids across resets.
    const QString id = trackId();
    const QString uri = u"spotify:track:"_s + id;
    const QString playlist = service().ownedPlaylistId(0);
    const Call saveToLibrary = [id] { return succeeded(TracksClient().saveTrackForCurrentUser(id)); };
    const Call saveToPlaylist = [playlist, uri] {
        return succeeded(TracksClient().saveTrackToSelectedPlaylist(playlist, uri));
    };
    const Call genreTracks = [] { return succeeded(TracksClient().getGenreTracks({Genre::hipHop})); };
    const Call seedTracks = [id] { return succeeded(TracksClient().getRecommendedTracks({trackOf(id)})); };
    const Call likedCheck = [id] { return succeeded(TracksClient().getSavedTrackIds({trackOf(id)})); };
    const Call play = [uri] { return succeeded(PlayerClient().play(uri, 80'000)); };
    const Call pause = [] { return succeeded(PlayerClient().pause()); };
    // Position 80000 is the 80'000 passed to play and the URI is the same track, so the expected
    // body must match the sent one byte for byte, key order included.
    const QByteArray playBody = R"({"position_ms":80000,"uris":[")" + uri.toLatin1() + R"("]})";

    // Extended rows address the track by bare id under /v1/me/tracks; the development rows use
    // /v1/me/library with the full URI instead.
    QTest::newRow("extended: save to Liked Songs") << APIMode::extended << saveToLibrary << QByteArray("PUT")
                                                   << u"/v1/me/tracks"_s << ("ids=" + id.toLatin1()) << QByteArray();
    QTest::newRow("development: save to Liked Songs")
        << APIMode::development << saveToLibrary << QByteArray("PUT") << u"/v1/me/library"_s
        << ("uris=" + uri.toLatin1()) << QByteArray();
    QTest::newRow("extended: save to a playlist")
        << APIMode::extended << saveToPlaylist << QByteArray("POST") << u"/v1/playlists/%1/tracks"_s.arg(playlist)
        << ("position=0&uris=" + uri.toLatin1()) << QByteArray();
    QTest::newRow("development: save to a playlist")
        << APIMode::development << saveToPlaylist << QByteArray("POST") << u"/v1/playlists/%1/items"_s.arg(playlist)
        << ("position=0&uris=" + uri.toLatin1()) << QByteArray();
    QTest::newRow("extended: genre tracks")
        << APIMode::extended << genreTracks << QByteArray("GET") << u"/v1/recommendations"_s
        << QByteArray("limit=100&seed_genres=hip-hop") << QByteArray();
    // In development the genre call becomes a track search: the query genre:"hip-hop" with its
    // quotes percent-encoded as %22, ten results from offset 0.
    QTest::newRow("development: genre tracks")
        << APIMode::development << genreTracks << QByteArray("GET") << u"/v1/search"_s
        << QByteArray("q=genre:%22hip-hop%22&type=track&limit=10&offset=0") << QByteArray();
    QTest::newRow("extended: tracks like the seeds")
        << APIMode::extended << seedTracks << QByteArray("GET") << u"/v1/recommendations"_s
        << ("limit=100&seed_tracks=" + id.toLatin1()) << QByteArray();
    // Development seed tracks begin with the user's top artists over the medium term, fifty at
    // most; only this first request is compared.
    QTest::newRow("development: tracks like the seeds")
        << APIMode::development << seedTracks << QByteArray("GET") << u"/v1/me/top/artists"_s
        << QByteArray("limit=50&time_range=medium_term") << QByteArray();
    QTest::newRow("extended: liked check") << APIMode::extended << likedCheck << QByteArray("GET")
                                           << u"/v1/me/tracks/contains"_s << ("ids=" + id.toLatin1()) << QByteArray();
    QTest::newRow("development: liked check")
        << APIMode::development << likedCheck << QByteArray("GET") << u"/v1/me/library/contains"_s
        << ("uris=" + uri.toLatin1()) << QByteArray();
    // Playback has the same route and body in both generations, so one play row and one pause row
    // are added per mode, fourteen rows in all.
    for (const APIMode mode : {APIMode::extended, APIMode::development}) {
        const char *name = mode == APIMode::extended ? "extended" : "development";
        QTest::addRow("%s: play on the device", name)
            << mode << play << QByteArray("PUT") << u"/v1/me/player/play"_s << QByteArray() << playBody;
        QTest::addRow("%s: pause the device", name)
            << mode << pause << QByteArray("PUT") << u"/v1/me/player/pause"_s << QByteArray() << QByteArray();
    }
}

// The first request of each call, exactly; the service answering as that generation takes it.
void APIGenerationsTest::routesOfEachGeneration()
{
    QFETCH(APIMode, mode);
    QFETCH(Call, call);
    // In every row the configured mode matches the generation the service answers as, so no route
    // is refused and no move happens.
    m_demo.reset(DemoServiceFixture::Client::confidential, mode);
    m_demo.signIn();
    service().setAPIGeneration(mode == APIMode::extended ? Generation::extended : Generation::development);

    QVERIFY(call());

    const QList<DemoService::ReceivedRequest> sent = service().receivedRequests();
    // Only the first request is compared, since some calls, seed tracks in development among them,
    // go on to further requests.
    QVERIFY(!sent.isEmpty());
    QTEST(sent.first().method, "method");
    QTEST(sent.first().path, "path");
    QTEST(sent.first().rawQuery, "query");
    QTEST(sent.first().body, "body");
}

void APIGenerationsTest::automaticModeMovesOnARemovedRoute_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("removedPath");
    QTest::addColumn<QString>("newPath");

    const QString id = trackId();
    const QString playlist = service().ownedPlaylistId(0);
    // Each row pairs the route the extended generation uses with the one the development
    // generation uses in its place.
    QTest::newRow("genre recommendations")
        << Call([] { return succeeded(TracksClient().getGenreTracks({Genre::jazz})); }) << u"/v1/recommendations"_s
        << u"/v1/search"_s;
    QTest::newRow("recommendations from seeds")
        << Call([id] { return succeeded(TracksClient().getRecommendedTracks({trackOf(id)})); })
        << u"/v1/recommendations"_s << u"/v1/me/top/artists"_s;
    QTest::newRow("save to Liked Songs") << Call([id] { return succeeded(TracksClient().saveTrackForCurrentUser(id)); })
                                         << u"/v1/me/tracks"_s << u"/v1/me/library"_s;
    QTest::newRow("save to a playlist") << Call([playlist, id] {
        return succeeded(TracksClient().saveTrackToSelectedPlaylist(playlist, u"spotify:track:"_s + id));
    }) << u"/v1/playlists/%1/tracks"_s.arg(playlist)
                                        << u"/v1/playlists/%1/items"_s.arg(playlist);
    QTest::newRow("liked check") << Call([id] { return succeeded(TracksClient().getSavedTrackIds({trackOf(id)})); })
                                 << u"/v1/me/tracks/contains"_s << u"/v1/me/library/contains"_s;
}

// The refused request goes once more the new way; the finding outlives the
// launch, so the next one never tries the removed route.
void APIGenerationsTest::automaticModeMovesOnARemovedRoute()
{
    QFETCH(Call, call);
    QFETCH(QString, removedPath);
    QFETCH(QString, newPath);
    m_demo.reset(DemoServiceFixture::Client::confidential, APIMode::automatic);
    m_demo.signIn();
    service().setAPIGeneration(Generation::development);
    // The service answers as development while the automatic manager still starts at extended, so
    // the first call goes down the route that is gone.
    QCOMPARE(generation(), APIGeneration::extended);

    QVERIFY(call());
    // A single attempt on the removed path shows the refusal was not retried there before the call
    // reported success.
    QCOMPARE(m_demo.requestsTo(removedPath).size(), 1);
    QVERIFY(!m_demo.requestsTo(newPath).isEmpty());
    QCOMPARE(generation(), APIGeneration::development);
    // The finding is kept as a JSON array of client ids under developmentModeClientIds, here
    // holding only this client's id.
    QCOMPARE(IsolatedStorage::readRaw(u"developmentModeClientIds"_s).toByteArray(),
             QByteArray("[\"" + service().clientId().toLatin1() + "\"]"));

    // A new launch: a fresh manager reads the store.
    InjectedValues::apiGenerationManager.setCurrentValue(std::make_shared<APIGenerationManager>());
    // Cleared so the checks below count only the second call's requests.
    service().clearReceivedRequests();
    QVERIFY(call());
    QVERIFY(m_demo.requestsTo(removedPath).isEmpty());
    QVERIFY(!m_demo.requestsTo(newPath).isEmpty());
}

void APIGenerationsTest::refusalsThatProveNothingKeepTheGeneration_data()
{
    QTest::addColumn<APIMode>("mode");
    QTest::addColumn<Generation>("serviceGeneration");
    QTest::addColumn<Call>("call");
    QTest::addColumn<DemoService::Failure>("failure");
    QTest::addColumn<QString>("failingPath");
    QTest::addColumn<int>("requests");

    const QString id = trackId();
    const QString followed = service().followedPlaylistId(0);
    const Call genreTracks = [] { return succeeded(TracksClient().getGenreTracks({Genre::jazz})); };
    // Someone else's playlist refuses on both routes: no sign of development mode.
    QTest::newRow("playlist of someone else") << APIMode::automatic << Generation::extended << Call([followed, id] {
        return succeeded(TracksClient().saveTrackToSelectedPlaylist(followed, u"spotify:track:"_s + id));
    }) << DemoService::Failure{} << QString() << 2;
    // A 500 on the old route is not read as the route being gone: one request and no attempt on
    // /v1/search.
    QTest::newRow("server error") << APIMode::automatic << Generation::extended << genreTracks
                                  << DemoService::Failure{.status = 500} << u"/v1/recommendations"_s << 1;
    // A 429 likewise stops at one request to /v1/me/tracks.
    QTest::newRow("too many requests") << APIMode::automatic << Generation::extended
                                       << Call([id] { return succeeded(TracksClient().saveTrackForCurrentUser(id)); })
                                       << DemoService::Failure{.status = 429} << u"/v1/me/tracks"_s << 1;
    // The service answers as development and refuses /v1/recommendations, but the manager is fixed
    // to extended by configuration, so one request and no move.
    QTest::newRow("extended by configuration")
        << APIMode::extended << Generation::development << genreTracks << DemoService::Failure{} << QString() << 1;
    // The new route failing for a while says nothing about the old one.
    QTest::newRow("new route unavailable")
        << APIMode::automatic << Generation::development
        << Call([id] { return succeeded(TracksClient().saveTrackForCurrentUser(id)); })
        << DemoService::Failure{.status = 503} << u"/v1/me/library"_s << 2;
}

void APIGenerationsTest::refusalsThatProveNothingKeepTheGeneration()
{
    QFETCH(APIMode, mode);
    QFETCH(Generation, serviceGeneration);
    QFETCH(Call, call);
    QFETCH(DemoService::Failure, failure);
    QFETCH(QString, failingPath);
    m_demo.reset(DemoServiceFixture::Client::confidential, mode);
    m_demo.signIn();
    service().setAPIGeneration(serviceGeneration);
    // Arms the service to answer that path with the row's failure, with a count of 1; rows without
    // a path rely on the service's own refusals.
    if (!failingPath.isEmpty())
        service().failNext(failingPath, 1, failure);

    QVERIFY(!call());
    // All recorded requests are counted, so a row expecting 1 proves the other generation's route
    // was never tried.
    QTEST(int(service().receivedRequests().size()), "requests");
    QCOMPARE(generation(), APIGeneration::extended);
    // An invalid QVariant means the key was never written.
    QVERIFY(!IsolatedStorage::readRaw(u"developmentModeClientIds"_s).isValid());
}

void APIGenerationsTest::findingBelongsToItsRegistration_data()
{
    QTest::addColumn<APIMode>("mode");
    QTest::addColumn<bool>("storedForThisClient");
    QTest::addColumn<APIGeneration>("expected");

    // The stored list always holds another registration's id, so only whether this client's id is
    // in it counts, not whether the list is empty.
    QTest::newRow("automatic, found for another registration")
        << APIMode::automatic << false << APIGeneration::extended;
    QTest::newRow("automatic, found for this one") << APIMode::automatic << true << APIGeneration::development;
    QTest::newRow("extended by configuration") << APIMode::extended << true << APIGeneration::extended;
    QTest::newRow("development by configuration") << APIMode::development << false << APIGeneration::development;
}

void APIGenerationsTest::findingBelongsToItsRegistration()
{
    QFETCH(APIMode, mode);
    QFETCH(bool, storedForThisClient);
    // No sign-in: only how the manager reads the store is checked.
    m_demo.reset(DemoServiceFixture::Client::confidential, mode);
    const QByteArray other = R"(["someone-elses-client-id"])";
    const QByteArray both = R"(["someone-elses-client-id",")" + service().clientId().toLatin1() + R"("])";
    // Written after reset, so the answers below are given with this list in place.
    IsolatedStorage::writeRaw(u"developmentModeClientIds"_s, storedForThisClient ? both : other);

    QTEST(generation(), "expected");
    // Switching stays possible only in automatic mode with nothing found for this client; once
    // development is found, or the mode is fixed, there is nowhere left to move.
    QCOMPARE(InjectedValues::apiGenerationManager.currentValue()->canSwitch(),
             mode == APIMode::automatic && !storedForThisClient);
}

// Saves queued before the move all go the new way, not only the one that found it.
void APIGenerationsTest::refusalsAtTheSameTimeAllMove()
{
    m_demo.reset(DemoServiceFixture::Client::confidential, APIMode::automatic);
    m_demo.signIn();
    service().setAPIGeneration(Generation::development);
    // Three catalogue ids starting at index 20.
    const QStringList ids = service().catalogueTrackIds().mid(20, 3);
    TracksClient client;
    std::vector<QCoro::Task<Result<void>>> saves;
    // All three save tasks are created before any is awaited, so none waits on another's result.
    for (const QString &id : ids)
        saves.push_back(client.saveTrackForCurrentUser(id));

    for (auto &save : saves)
        QVERIFY(DemoServiceFixture::wait(std::move(save)));
    // Three on the old route means each save met the refusal itself, and three on the new route
    // means each was retried there rather than failed.
    QCOMPARE(m_demo.requestsTo(u"/v1/me/tracks"_s).size(), 3);
    QCOMPARE(m_demo.requestsTo(u"/v1/me/library"_s).size(), 3);
    QCOMPARE(generation(), APIGeneration::development);
}

void APIGenerationsTest::libraryCheckAsksInBatches_data()
{
    QTest::addColumn<APIMode>("mode");
    QTest::addColumn<int>("liked");
    QTest::addColumn<int>("notLiked");
    QTest::addColumn<int>("requests");

    // 50 ids a request where the generation is extended, 40 URIs where it is development.
    QTest::newRow("extended: nothing to check") << APIMode::extended << 0 << 0 << 0;
    QTest::newRow("extended: one liked") << APIMode::extended << 1 << 0 << 1;
    QTest::newRow("extended: one not liked") << APIMode::extended << 0 << 1 << 1;
    // 25 + 25 = 50 ids fill exactly one extended batch; the next row's 51 needs two.
    QTest::newRow("extended: one full batch") << APIMode::extended << 25 << 25 << 1;
    QTest::newRow("extended: one past a batch") << APIMode::extended << 26 << 25 << 2;
    // 120 ids at 50 a request split as 50, 50 and 20, three requests whether all of them are liked
    // or none are.
    QTest::newRow("extended: all liked, three batches") << APIMode::extended << 120 << 0 << 3;
    QTest::newRow("extended: none liked, three batches") << APIMode::extended << 0 << 120 << 3;
    // 20 + 20 = 40 URIs fill one development batch; 41 need two, and 90 split as 40, 40 and 10.
    QTest::newRow("development: one full batch") << APIMode::development << 20 << 20 << 1;
    QTest::newRow("development: one past a batch") << APIMode::development << 21 << 20 << 2;
    QTest::newRow("development: mixed, three batches") << APIMode::development << 45 << 45 << 3;
}

// Exactly the candidates in the library are found, however the check is cut
// into batches, in either generation.
void APIGenerationsTest::libraryCheckAsksInBatches()
{
    QFETCH(APIMode, mode);
    QFETCH(int, liked);
    QFETCH(int, notLiked);
    QFETCH(int, requests);
    m_demo.reset(DemoServiceFixture::Client::confidential, mode);
    m_demo.signIn();
    service().setAPIGeneration(mode == APIMode::extended ? Generation::extended : Generation::development);
    // Two hundred saved tracks, enough for the largest liked count of 120.
    service().setSavedTracksCount(200);
    const QSet<QString> library = setOf(service().savedTrackIds());
    QStringList unsaved = service().catalogueTrackIds();
    // Catalogue ids missing from the library become the not-liked candidates; the loop below needs
    // at least as many as the largest notLiked count.
    unsaved.removeIf([&library](const QString &id) { return library.contains(id); });
    // Liked and not liked in turns, so that every batch holds both.
    const QStringList likedIds = service().savedTrackIds().first(liked);
    QList<Track> among;
    // For example, liked 2 and notLiked 3 give liked0, unsaved0, liked1, unsaved1, unsaved2.
    for (qsizetype i = 0; i < std::max(liked, notLiked); ++i) {
        if (i < liked)
            among.append(trackOf(likedIds.at(i)));
        if (i < notLiked)
            among.append(trackOf(unsaved.at(i)));
    }
    // Setup requests are dropped so the counts below cover only the check.
    service().clearReceivedRequests();

    const Result<QSet<QString>> saved = DemoServiceFixture::wait(TracksClient().getSavedTrackIds(among));

    QVERIFY(saved);
    // The result is exactly the liked ids: none lost at a batch border and no unsaved id let in.
    QCOMPARE(*saved, setOf(likedIds));
    const QString path = mode == APIMode::extended ? u"/v1/me/tracks/contains"_s : u"/v1/me/library/contains"_s;
    QCOMPARE(m_demo.requestsTo(path).size(), requests);
    // The total equals the count on the check's path, so the check makes no other request.
    QCOMPARE(service().receivedRequests().size(), requests);
}

void APIGenerationsTest::developmentDeckHasNoKnownTrack_data()
{
    QTest::addColumn<QList<Genre>>("genres");

    QTest::newRow("from genre seeds") << QList<Genre>{Genre::hipHop};
    // An empty genre selection sends the test down the top-tracks path below.
    QTest::newRow("from top artists") << QList<Genre>{};
}

// Searches stand in for recommendations; swiped and liked tracks still never come back.
void APIGenerationsTest::developmentDeckHasNoKnownTrack()
{
    QFETCH(QList<Genre>, genres);
    m_demo.reset(DemoServiceFixture::Client::confidential, APIMode::development);
    m_demo.signIn();
    service().setAPIGeneration(Generation::development);
    // Saved even when empty, so the model sees this row's selection.
    InjectedValues::genreSelectionStorageManager.currentValue()->saveSelectedGenres(genres);
    // The artists searched for: the top artists and those of the top tracks the seeds come from.
    const Result<ArtistsWrapper> topArtists =
        DemoServiceFixture::wait(APIRequestDispatcher::request<ArtistsWrapper>(TracksAPIRouter::topArtists()));
    QVERIFY(topArtists && !topArtists->tracks.isEmpty());
    QStringList searchedArtists;
    for (const Artist &artist : topArtists->tracks)
        searchedArtists.append(artist.name.value_or(QString()));
    QList<Track> top;
    // All three time ranges are fetched and every artist on them is added, so the artist check
    // below accepts a track from any seed.
    for (const TracksAPIRouter &route : {TracksAPIRouter::shortTermTopTracks(), TracksAPIRouter::mediumTermTopTracks(),
                                         TracksAPIRouter::longTermTopTracks()}) {
        const Result<QList<Track>> tracks = DemoServiceFixture::wait(TracksClient().getTopTracks(route));
        QVERIFY(tracks && !tracks->isEmpty());
        top.append(*tracks);
    }
    for (const Track &track : top)
        searchedArtists.append(artistNamesOf(track));
    // Swiped: the first tracks a search of each kind finds.
    const QStringList genreTracks = service().genreTrackIds(u"hip-hop"_s);
    // The first four hip-hop search results plus every top track are marked as swiped in tracks
    // storage.
    const QSet<QString> swiped = setOf(genreTracks.mid(0, 4)) | setOf(idsOf(top));
    for (const QString &id : swiped)
        InjectedValues::tracksStorageManager.currentValue()->saveTrackID(id);
    // Liked: every other track on the first page of each search the deck may make.
    QStringList queries{u"genre:\"hip-hop\""_s};
    for (const QString &artist : searchedArtists)
        queries.append(u"artist:\"%1\""_s.arg(artist));
    for (const QString &query : queries) {
        const Result<SearchTracksWrapper> page = DemoServiceFixture::wait(
            APIRequestDispatcher::request<SearchTracksWrapper>(TracksAPIRouter::searchTracks(query, 0)));
        QVERIFY(page);
        // Saving indexes 1, 3, 5 and so on of each first page leaves the even ones free, so the
        // deck has both liked tracks to drop and unseen tracks to deal.
        for (qsizetype index = 1; index < page->tracks.tracks.size(); index += 2)
            QVERIFY(succeeded(TracksClient().saveTrackForCurrentUser(page->tracks.tracks.at(index).id)));
    }
    // Read back from the service, so it covers every saved track, not just those saved above.
    const QSet<QString> liked = setOf(service().savedTrackIds());
    // Cleared so the request checks below cover only the model's loading.
    service().clearReceivedRequests();

    MainScreenViewModel model;
    if (genres.isEmpty())
        DemoServiceFixture::wait(model.loadRecommendationsFromTopTracks());
    else
        DemoServiceFixture::wait(model.loadRecommendationsFromGenres());

    QCOMPARE(model.state().kind(), MainScreenViewState::Kind::Loaded);
    const QList<Track> dealt = model.state().tracks();
    QVERIFY(!dealt.isEmpty());
    const QSet<QString> dealtIds = setOf(idsOf(dealt));
    // Equal sizes mean no track was dealt twice.
    QCOMPARE(dealtIds.size(), dealt.size());
    QVERIFY(!dealtIds.intersects(swiped));
    QVERIFY(!dealtIds.intersects(liked));
    for (const Track &track : dealt) {
        // Every dealt track is expected to come without a preview URL.
        QVERIFY(!track.previewURL);
        if (genres.isEmpty()) {
            const QStringList artists = artistNamesOf(track);
            // On the top-tracks path each track needs at least one searched artist; on the genre
            // path it must be a result of the genre search; the id names the offender.
            QVERIFY2(std::ranges::any_of(artists, [&](const QString &name) { return searchedArtists.contains(name); }),
                     qPrintable(track.id));
        } else {
            QVERIFY2(genreTracks.contains(track.id), qPrintable(track.id));
        }
    }
    // No recommendations route is used, while the library check runs to weed out liked tracks.
    QVERIFY(m_demo.requestsTo(u"/v1/recommendations"_s).isEmpty());
    QVERIFY(!m_demo.requestsTo(u"/v1/me/library/contains"_s).isEmpty());
    for (const DemoService::ReceivedRequest &search : m_demo.requestsTo(u"/v1/search"_s))
        QVERIFY(search.rawQuery.contains("&limit=10&"));
}

// A core application without a GUI provides the event loop the waits run on.
QTEST_GUILESS_MAIN(APIGenerationsTest)
#include "APIGenerationsTest.moc"
