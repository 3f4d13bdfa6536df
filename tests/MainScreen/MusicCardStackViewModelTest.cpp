#include "MainScreen/MusicCardStackViewModel.h"
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "MainScreen/ImageFetchManager.h"
#include "MainScreen/SongPreparation.h"
#include "MainScreen/SoundManager.h"
#include "MainScreen/TrackSaveManager.h"
#include "MockImageFetchManager.h"
#include "Networking/TracksClient.h"
#include "Networking/UsersProfileClient.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using Kind = MusicCardStackViewState::Kind;

namespace {

// A change made to a dealt track, to see which missing piece stops its card.
using TrackChange = std::function<void(Track &)>;

QString coverPath(const Track &track)
{
    return QUrl(track.album->images.first().url).path();
}

QString previewPath(const Track &track)
{
    return QUrl(track.previewURL.value_or(QString())).path();
}

QList<PendingSave> pendingSaves()
{
    return InjectedValues::pendingSavesStorageManager.currentValue()->pendingSaves();
}

QList<QString> swipedIDs()
{
    return InjectedValues::tracksStorageManager.currentValue()->trackIDs();
}

} // namespace

class MusicCardStackViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void loadsTheCurrentSongWithCoverAndClip();
    void emptyListEndsAtOnceWithoutDownloads();
    void lastSwipeResetsTheIndexAtTheEnd();
    void trackWithoutPreviewLoadsWithoutClip();
    void trackMissingAPieceIsAnError_data();
    void trackMissingAPieceIsAnError();
    void songFieldsFromTheTrack_data();
    void songFieldsFromTheTrack();
    void failingImageFetcherIsAnError();
    void failedSongsCanBeSkipped_data();
    void failedSongsCanBeSkipped();
    void nextSongIsPreparedAhead_data();
    void nextSongIsPreparedAhead();
    void playersStayTwoOverManySwipes();
    void likeDoesNotHoldTheNextCard_data();
    void likeDoesNotHoldTheNextCard();
    void likeSavesWhereTheUserWants_data();
    void likeSavesWhereTheUserWants();
    void refusedLikeIsQueuedNotLost_data();
    void refusedLikeIsQueuedNotLost();
    void dislikeRecordsWithoutNetwork();
    void destroyedWhileLoadingIsHarmless();
    void goneStackDropsTheNextSongsDownloads();
    void coverAndClipAreAskedAtOnce();

private:
    DemoService &service() { return m_demo.service(); }
    void load(MusicCardStackViewModel &model) { DemoServiceFixture::wait(model.loadSong()); }
    void swipe(MusicCardStackViewModel &model, SwipeStatus status)
    {
        DemoServiceFixture::wait(model.handleSwipe(status, model.state().song()));
    }
    // Waits until the song after the current one is ready; false when it never is.
    [[nodiscard]] static bool nextPrepared(MusicCardStackViewModel &model)
    {
        QSignalSpy prepared(&model, &MusicCardStackViewModel::nextSongPrepared);
        return model.isNextSongPrepared() || prepared.wait();
    }
    QList<SimplifiedPlaylist> ownPlaylists();

    DemoServiceFixture m_demo;
    QList<Track> m_tracks;
};

void MusicCardStackViewModelTest::initTestCase()
{
    m_demo.reset();
    m_demo.signIn();
    auto tracks = DemoServiceFixture::wait(TracksClient().getTopTracks(TracksAPIRouter::shortTermTopTracks()));
    QVERIFY(tracks);
    // Tracks a card can be made of, clip and all, each with a cover of its
    // own, so that failing one cover fails one track.
    QSet<QString> covers;
    tracks->removeIf([&](const Track &track) {
        if (!track.previewURL || covers.contains(coverPath(track)))
            return true;
        covers.insert(coverPath(track));
        return false;
    });
    QVERIFY(tracks->size() >= 5);
    m_tracks = tracks->first(5);
}

void MusicCardStackViewModelTest::init()
{
    m_demo.reset();
    m_demo.signIn();
    InjectedValues::imageFetchManager.setCurrentValue(std::make_shared<ImageFetchManager>());
}

QList<SimplifiedPlaylist> MusicCardStackViewModelTest::ownPlaylists()
{
    const auto profile = DemoServiceFixture::wait(UsersProfileClient().getUserProfile());
    const auto playlists = DemoServiceFixture::wait(UsersProfileClient().getAllPlaylists());
    return profile->ownedPlaylists(*playlists);
}

void MusicCardStackViewModelTest::loadsTheCurrentSongWithCoverAndClip()
{
    MusicCardStackViewModel model(m_tracks.first(1), {});
    QCOMPARE(model.state().kind(), Kind::IsLoadingSong);
    load(model);
    QCOMPARE(model.state().kind(), Kind::Loaded);
    const Song song = model.state().song();
    QCOMPARE(song.id, m_tracks.first().id);
    QCOMPARE(song.image.size(), QSize(640, 640));
    QVERIFY(song.previewData.startsWith("RIFF"));
    QCOMPARE(model.currentTrackIndex(), 0);
}

void MusicCardStackViewModelTest::emptyListEndsAtOnceWithoutDownloads()
{
    MusicCardStackViewModel model({}, {});
    service().clearReceivedRequests();
    load(model);
    QCOMPARE(model.state().kind(), Kind::HasGotToTheEndOfSongs);
    QVERIFY(service().receivedRequests().isEmpty());
}

void MusicCardStackViewModelTest::lastSwipeResetsTheIndexAtTheEnd()
{
    MusicCardStackViewModel model(m_tracks.first(1), {});
    load(model);
    swipe(model, SwipeStatus::Dislike);
    QCOMPARE(model.currentTrackIndex(), 1);
    QCOMPARE(model.state().kind(), Kind::IsLoadingSong);
    load(model);
    QCOMPARE(model.state().kind(), Kind::HasGotToTheEndOfSongs);
    QCOMPARE(model.currentTrackIndex(), 0);
}

// Such a track plays on the user's device: the card needs only its cover.
void MusicCardStackViewModelTest::trackWithoutPreviewLoadsWithoutClip()
{
    QList<Track> tracks = m_tracks.first(1);
    tracks.first().previewURL.reset();
    tracks.first().durationMs = 201'000;
    MusicCardStackViewModel model(tracks, {});
    service().clearReceivedRequests();
    load(model);
    QCOMPARE(model.state().kind(), Kind::Loaded);
    const Song song = model.state().song();
    QVERIFY(!song.hasClip());
    QCOMPARE(song.durationMs, std::optional<qint64>(201'000));
    QCOMPARE(service().receivedRequests().size(), 1);
}

void MusicCardStackViewModelTest::failedSongsCanBeSkipped_data()
{
    QTest::addColumn<QList<bool>>("loads");
    QTest::addColumn<int>("givingUpAt");
    // Whether each song is passed after the next one was prepared, or while it still is.
    QTest::addColumn<bool>("ahead");

    // Whether each song in turn loads; the failed ones are skipped, the others disliked.
    for (const bool ahead : {true, false}) {
        const char *when = ahead ? "prepared ahead" : "passed early";
        QTest::addRow("three failures in a row, %s", when) << QList<bool>{false, false, false} << 2 << ahead;
        QTest::addRow("a song between them, %s", when) << QList<bool>{false, false, true, false, false} << -1 << ahead;
        QTest::addRow("one failure, %s", when) << QList<bool>{false, true} << -1 << ahead;
    }
}

// A failed song is passed without being recorded as swiped; song after song
// failing gives up. A song that failed while it was prepared ahead is the
// same error once it is current.
void MusicCardStackViewModelTest::failedSongsCanBeSkipped()
{
    QFETCH(QList<bool>, loads);
    QFETCH(int, givingUpAt);
    QFETCH(bool, ahead);
    const QList<Track> tracks = m_tracks.first(loads.size());
    for (qsizetype index = 0; index < loads.size(); ++index) {
        if (!loads.at(index))
            service().failNext(coverPath(tracks.at(index)), 1, DemoService::Failure{.status = 500});
    }
    MusicCardStackViewModel model(tracks, {});
    QSignalSpy givenUp(&model, &MusicCardStackViewModel::failedRepeatedly);

    for (qsizetype index = 0; index < loads.size(); ++index) {
        if (model.state().kind() == Kind::IsLoadingSong)
            load(model);
        QCOMPARE(model.currentTrackIndex(), index);
        QCOMPARE(givenUp.count(), index >= givingUpAt && givingUpAt >= 0 ? 1 : 0);
        QCOMPARE(model.state().kind(), loads.at(index) ? Kind::Loaded : Kind::Error);
        const bool hasNext = index + 1 < loads.size();
        if (ahead && hasNext)
            QVERIFY(nextPrepared(model));
        if (loads.at(index))
            swipe(model, SwipeStatus::Dislike);
        else
            model.skipFailedSong();
        // Prepared ahead, the next song shows at once, failed or not.
        QCOMPARE(model.state().kind() == Kind::IsLoadingSong, !(ahead && hasNext));
    }
    QCOMPARE(model.currentTrackIndex(), loads.size());
    // Ahead or not, every cover was asked for once.
    for (const Track &track : tracks)
        QCOMPARE(m_demo.requestsTo(coverPath(track)).size(), 1);
    QStringList seen;
    for (qsizetype index = 0; index < loads.size(); ++index) {
        if (loads.at(index))
            seen.append(tracks.at(index).id);
    }
    QCOMPARE(InjectedValues::tracksStorageManager.currentValue()->removeSeenTracks(tracks).size(),
             tracks.size() - seen.size());
}

void MusicCardStackViewModelTest::nextSongIsPreparedAhead_data()
{
    QTest::addColumn<TrackChange>("change");
    QTest::addColumn<bool>("coverRefused");
    QTest::addColumn<Kind>("shown");
    QTest::addColumn<bool>("hasClip");

    const TrackChange unchanged = [](Track &) {};
    QTest::newRow("with a clip") << unchanged << false << Kind::Loaded << true;
    QTest::newRow("without a clip, for the device")
        << TrackChange([](Track &t) { t.previewURL.reset(); }) << false << Kind::Loaded << false;
    QTest::newRow("its cover refused") << unchanged << true << Kind::Error << true;
}

// While a card shows, the next song is fetched and its clip loaded into the
// idle player: the swipe shows it in the same step, and nothing of it is
// asked for again.
void MusicCardStackViewModelTest::nextSongIsPreparedAhead()
{
    QFETCH(TrackChange, change);
    QFETCH(bool, coverRefused);
    QFETCH(Kind, shown);
    QFETCH(bool, hasClip);
    QList<Track> tracks = m_tracks.first(3);
    change(tracks[1]);
    if (coverRefused)
        service().failNext(coverPath(tracks.at(1)), 1, DemoService::Failure{.status = 500});
    SoundManager sound;
    MusicCardStackViewModel model(tracks, {});
    model.setSoundManager(&sound);
    load(model);
    // The next song waits for the current one, which it would slow down.
    QVERIFY(!model.isNextSongPrepared());
    QCOMPARE(m_demo.requestsTo(coverPath(tracks.at(1))).size(), 0);
    QVERIFY(nextPrepared(model));
    service().clearReceivedRequests();
    QSignalSpy states(&model, &MusicCardStackViewModel::stateChanged);

    model.swipeCurrentSong(SwipeStatus::Dislike);

    QCOMPARE(states.size(), 1);
    QCOMPARE(model.state().kind(), shown);
    QCOMPARE(model.currentTrackIndex(), 1);
    if (shown == Kind::Loaded) {
        const Song song = model.state().song();
        QCOMPARE(song.id, tracks.at(1).id);
        QCOMPARE(song.hasClip(), hasClip);
        if (hasClip) {
            // Its clip is loaded in the idle player: the play starts on the spot.
            QCoro::Task<> playing = sound.play(song.previewData);
            QVERIFY(playing.isReady());
            QVERIFY(sound.isPlaying());
        }
    }
    // The one after it is prepared in turn, a failed one notwithstanding.
    QVERIFY(nextPrepared(model));
    QCOMPARE(m_demo.requestsTo(coverPath(tracks.at(1))).size(), 0);
    if (tracks.at(1).previewURL)
        QCOMPARE(m_demo.requestsTo(previewPath(tracks.at(1))).size(), 0);
    QCOMPARE(m_demo.requestsTo(coverPath(tracks.at(2))).size(), 1);
    QCOMPARE(m_demo.requestsTo(previewPath(tracks.at(2))).size(), 1);
}

// Each card's clip plays, the next one waits in the other player: two players serve the whole deck.
void MusicCardStackViewModelTest::playersStayTwoOverManySwipes()
{
    QList<Track> tracks;
    for (int round = 0; round < 3; ++round)
        tracks.append(m_tracks);
    SoundManager sound;
    MusicCardStackViewModel model(tracks, {});
    model.setSoundManager(&sound);
    load(model);
    for (qsizetype index = 0; index + 1 < tracks.size(); ++index) {
        QCOMPARE(model.state().kind(), Kind::Loaded);
        // As the card does when it shows.
        DemoServiceFixture::wait(sound.play(model.state().song().previewData));
        QVERIFY(sound.isPlaying());
        QVERIFY(nextPrepared(model));
        QCOMPARE(sound.findChildren<QMediaPlayer *>(Qt::FindDirectChildrenOnly).size(), 2);
        model.swipeCurrentSong(SwipeStatus::Dislike);
    }
    QCOMPARE(model.currentTrackIndex(), tracks.size() - 1);
}

void MusicCardStackViewModelTest::likeDoesNotHoldTheNextCard_data()
{
    QTest::addColumn<std::optional<DemoService::Failure>>("failure");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<FeedbackType>("feedback");

    QTest::newRow("saved") << std::optional<DemoService::Failure>() << 0 << FeedbackType::SavedToPlaylist;
    QTest::newRow("saved after a long wait")
        << std::optional<DemoService::Failure>() << 500 << FeedbackType::SavedToPlaylist;
    QTest::newRow("refused") << std::optional(DemoService::Failure{.status = 500}) << 0 << FeedbackType::NotSavedYet;
    QTest::newRow("dropped after a long wait")
        << std::optional(DemoService::Failure{.status = 200, .dropConnection = true}) << 500
        << FeedbackType::NotSavedYet;
}

// The next card shows before the service has even heard of the save; the
// badge follows when it answers, whatever it answers.
void MusicCardStackViewModelTest::likeDoesNotHoldTheNextCard()
{
    QFETCH(std::optional<DemoService::Failure>, failure);
    QFETCH(int, latencyMs);
    QFETCH(FeedbackType, feedback);
    MusicCardStackViewModel model(m_tracks, {});
    load(model);
    QVERIFY(nextPrepared(model));
    const Song liked = model.state().song();
    const bool inLibraryBefore = service().savedTrackIds().contains(liked.id);
    if (failure)
        service().failNext(QStringLiteral("/v1/me/tracks"), 1, *failure);
    service().setLatency(std::chrono::milliseconds(latencyMs));
    QSignalSpy settled(InjectedValues::trackSaveManager.currentValue().get(), &TrackSaveManager::likeSettled);

    model.swipeCurrentSong(SwipeStatus::Like);

    QCOMPARE(model.state().kind(), Kind::Loaded);
    QCOMPARE(model.state().song().id, m_tracks.at(1).id);
    QCOMPARE(swipedIDs(), QList<QString>{liked.id});
    QCOMPARE(settled.size(), 0);
    QVERIFY(settled.wait(10'000));
    QCOMPARE(settled.first().first().value<FeedbackType>(), feedback);
    QCOMPARE(service().savedTrackIds().contains(liked.id),
             inLibraryBefore || feedback == FeedbackType::SavedToPlaylist);
    QCOMPARE(pendingSaves().size(), feedback == FeedbackType::NotSavedYet ? 1 : 0);
    QVERIFY(nextPrepared(model));
}

void MusicCardStackViewModelTest::trackMissingAPieceIsAnError_data()
{
    QTest::addColumn<TrackChange>("change");
    QTest::addColumn<int>("downloads");

    QTest::newRow("no album") << TrackChange([](Track &t) { t.album.reset(); }) << 0;
    QTest::newRow("album without images") << TrackChange([](Track &t) { t.album->images.clear(); }) << 0;
    QTest::newRow("cover address not a URL")
        << TrackChange([](Track &t) { t.album->images[0].url = QStringLiteral("::"); }) << 0;
    // The cover and the clip are asked for at once.
    QTest::newRow("cover is not an image")
        << TrackChange([](Track &t) { t.album->images[0].url = t.previewURL.value(); }) << 2;
    // Nothing is downloaded for a card that cannot be made.
    QTest::newRow("no artists") << TrackChange([](Track &t) { t.artists.reset(); }) << 0;
    QTest::newRow("no Spotify link") << TrackChange([](Track &t) { t.externalURLs.reset(); }) << 0;
    QTest::newRow("preview unreachable") << TrackChange([](Track &t) {
        t.previewURL = QStringLiteral("http://127.0.0.1:1/clip.wav");
    }) << 1;
}

// The track is not skipped: the card stack stays on it in its error state.
void MusicCardStackViewModelTest::trackMissingAPieceIsAnError()
{
    QFETCH(TrackChange, change);
    QFETCH(int, downloads);
    // Alone, so no next song is prepared behind it.
    QList<Track> tracks = m_tracks.first(1);
    change(tracks.first());
    MusicCardStackViewModel model(tracks, {});
    service().clearReceivedRequests();
    load(model);
    QCOMPARE(model.state().kind(), Kind::Error);
    QCOMPARE(model.currentTrackIndex(), 0);
    QCOMPARE(service().receivedRequests().size(), downloads);
}

void MusicCardStackViewModelTest::songFieldsFromTheTrack_data()
{
    QTest::addColumn<QString>("releaseDate");
    QTest::addColumn<std::optional<bool>>("explicitMark");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("isExplicit");

    QTest::newRow("full date, mark absent") << "2021-03-05" << std::optional<bool>() << "2021" << false;
    QTest::newRow("year only, explicit") << "1997" << std::optional<bool>(true) << "1997" << true;
    QTest::newRow("empty date, not explicit") << "" << std::optional<bool>(false) << "" << false;
}

void MusicCardStackViewModelTest::songFieldsFromTheTrack()
{
    QFETCH(QString, releaseDate);
    QFETCH(std::optional<bool>, explicitMark);
    QFETCH(QString, year);
    QFETCH(bool, isExplicit);
    Track track = m_tracks.first();
    track.album->releaseDate = releaseDate;
    track.isExplicit = explicitMark;
    MusicCardStackViewModel model({track}, {});
    load(model);
    const Song song = model.state().song();
    QCOMPARE(song.releaseYear.has_value(), !year.isEmpty());
    QCOMPARE(song.releaseYearText(), year);
    QCOMPARE(song.isExplicit, isExplicit);
    QCOMPARE(song.uri, track.uri);
    QCOMPARE(song.openSpotifyURL, QUrl(track.externalURLs->spotify));
}

void MusicCardStackViewModelTest::failingImageFetcherIsAnError()
{
    auto fetcher = std::make_shared<MockImageFetchManager>();
    fetcher->shouldThrowError = true;
    InjectedValues::imageFetchManager.setCurrentValue(fetcher);
    MusicCardStackViewModel model(m_tracks, {});
    load(model);
    QCOMPARE(model.state().kind(), Kind::Error);
}

void MusicCardStackViewModelTest::likeSavesWhereTheUserWants_data()
{
    QTest::addColumn<bool>("storeOwnPlaylist");
    // Which of the user's playlists the deck was told about; "unknown": the
    // playlists fetch failed, so nobody knows.
    QTest::addColumn<QString>("knownPlaylists");
    QTest::addColumn<bool>("toPlaylist");
    QTest::addColumn<bool>("selectionKept");

    QTest::newRow("own playlist chosen") << true << u"all"_s << true << true;
    QTest::newRow("chosen playlist is the user's only one") << true << u"chosen only"_s << true << true;
    QTest::newRow("chosen playlist gone, others left") << true << u"others"_s << false << false;
    QTest::newRow("chosen playlist shown gone") << true << u"none"_s << false << false;
    QTest::newRow("playlists unknown, choice trusted") << true << u"unknown"_s << true << true;
    QTest::newRow("nothing chosen") << false << u"all"_s << false << false;
}

void MusicCardStackViewModelTest::likeSavesWhereTheUserWants()
{
    QFETCH(bool, storeOwnPlaylist);
    QFETCH(QString, knownPlaylists);
    QFETCH(bool, toPlaylist);
    QFETCH(bool, selectionKept);
    const QList<SimplifiedPlaylist> own = ownPlaylists();
    // The chosen one is not the first, so that only a look at every playlist finds it.
    QVERIFY(own.size() >= 2);
    const SimplifiedPlaylist chosen = own.last();
    auto selection = InjectedValues::playlistSelectionStorageManager.currentValue();
    if (storeOwnPlaylist)
        selection->saveSelectedPlaylist(chosen);

    std::optional<QList<SimplifiedPlaylist>> known;
    if (knownPlaylists == u"all")
        known = own;
    else if (knownPlaylists == u"chosen only")
        known = QList{chosen};
    else if (knownPlaylists == u"others")
        known = own.first(own.size() - 1);
    else if (knownPlaylists == u"none")
        known = QList<SimplifiedPlaylist>{};
    MusicCardStackViewModel model(m_tracks.first(2), known);
    load(model);
    const Song song = model.state().song();
    // The service's library outlives a test row: compare with what was there before.
    const qsizetype inPlaylistBefore = service().playlistTrackURIs(chosen.id).count(song.uri);
    const bool inLibraryBefore = service().savedTrackIds().contains(song.id);
    service().clearReceivedRequests();
    QSignalSpy settled(InjectedValues::trackSaveManager.currentValue().get(), &TrackSaveManager::likeSettled);
    swipe(model, SwipeStatus::Like);

    const QString playlistPath = QStringLiteral("/v1/playlists/%1/tracks").arg(chosen.id);
    QCOMPARE(m_demo.requestsTo(playlistPath).size(), toPlaylist ? 1 : 0);
    QCOMPARE(m_demo.requestsTo(QStringLiteral("/v1/me/tracks")).size(), toPlaylist ? 0 : 1);
    QCOMPARE(service().playlistTrackURIs(chosen.id).count(song.uri), inPlaylistBefore + (toPlaylist ? 1 : 0));
    QCOMPARE(service().savedTrackIds().contains(song.id), inLibraryBefore || !toPlaylist);
    QCOMPARE(selection->selectedPlaylist().has_value(), selectionKept);
    QCOMPARE(swipedIDs(), QList<QString>{song.id});
    QCOMPARE(model.currentTrackIndex(), 1);
    QCOMPARE(model.state().kind(), Kind::IsLoadingSong);
    QCOMPARE(settled.size(), 1);
    QCOMPARE(settled.first().first().value<FeedbackType>(), FeedbackType::SavedToPlaylist);
    QVERIFY(pendingSaves().isEmpty());
    // The next song, prepared behind the save, is the next card.
    load(model);
    QCOMPARE(model.state().song().id, m_tracks.at(1).id);
}

void MusicCardStackViewModelTest::refusedLikeIsQueuedNotLost_data()
{
    QTest::addColumn<bool>("toPlaylist");
    QTest::addColumn<DemoService::Failure>("failure");
    // Where the like ends up: the chosen playlist, Liked Songs, or nowhere yet (queued).
    QTest::addColumn<bool>("isQueued");
    QTest::addColumn<bool>("endsInPlaylist");
    QTest::addColumn<bool>("selectionKept");

    const auto refusal = [](int status) { return DemoService::Failure{.status = status}; };
    const DemoService::Failure rateLimited{.status = 429,
                                           .headers = {{QByteArrayLiteral("Retry-After"), QByteArrayLiteral("1")}}};
    const DemoService::Failure dropped{.status = 200, .dropConnection = true};
    for (const bool toPlaylist : {false, true}) {
        const char *target = toPlaylist ? "playlist" : "Liked Songs";
        QTest::addRow("%s, 401", target) << toPlaylist << refusal(401) << true << toPlaylist << toPlaylist;
        // A playlist that is gone or not the user's gives way to Liked Songs for good.
        QTest::addRow("%s, 403", target) << toPlaylist << refusal(403) << !toPlaylist << false << false;
        QTest::addRow("%s, 404", target) << toPlaylist << refusal(404) << !toPlaylist << false << false;
        QTest::addRow("%s, 429", target) << toPlaylist << rateLimited << true << toPlaylist << toPlaylist;
        QTest::addRow("%s, 500", target) << toPlaylist << refusal(500) << true << toPlaylist << toPlaylist;
        QTest::addRow("%s, dropped", target) << toPlaylist << dropped << true << toPlaylist << toPlaylist;
    }
}

// Seen from the deck: the track counts as swiped at once, the badge tells the
// truth, and a queued like reaches its place once the service answers again.
void MusicCardStackViewModelTest::refusedLikeIsQueuedNotLost()
{
    QFETCH(bool, toPlaylist);
    QFETCH(DemoService::Failure, failure);
    QFETCH(bool, isQueued);
    QFETCH(bool, endsInPlaylist);
    QFETCH(bool, selectionKept);
    const QList<SimplifiedPlaylist> own = ownPlaylists();
    auto selection = InjectedValues::playlistSelectionStorageManager.currentValue();
    if (toPlaylist)
        selection->saveSelectedPlaylist(own.first());
    MusicCardStackViewModel model(m_tracks.first(2), own);
    load(model);
    const Song song = model.state().song();
    // The service's library outlives a test row: compare with what was there before.
    const qsizetype inPlaylistBefore = service().playlistTrackURIs(own.first().id).count(song.uri);
    const bool inLibraryBefore = service().savedTrackIds().contains(song.id);
    const QString playlistPath = QStringLiteral("/v1/playlists/%1/tracks").arg(own.first().id);
    service().failNext(toPlaylist ? playlistPath : QStringLiteral("/v1/me/tracks"), 1, failure);
    QSignalSpy settled(InjectedValues::trackSaveManager.currentValue().get(), &TrackSaveManager::likeSettled);

    swipe(model, SwipeStatus::Like);

    QCOMPARE(swipedIDs(), QList<QString>{song.id});
    QCOMPARE(model.currentTrackIndex(), 1);
    QCOMPARE(model.state().kind(), Kind::IsLoadingSong);
    QCOMPARE(settled.size(), 1);
    QCOMPARE(settled.first().first().value<FeedbackType>(),
             isQueued ? FeedbackType::NotSavedYet : FeedbackType::SavedToPlaylist);
    QCOMPARE(selection->selectedPlaylist().has_value(), selectionKept);
    const PendingSave expected{.trackID = song.id,
                               .playlistID = endsInPlaylist ? std::optional(own.first().id) : std::nullopt};
    QCOMPARE(pendingSaves(), isQueued ? QList{expected} : QList<PendingSave>{});
    load(model);
    QCOMPARE(model.state().song().id, m_tracks.at(1).id);

    if (failure.status == 429) {
        // The service named its wait: the queue goes again by itself after it.
        QTRY_VERIFY_WITH_TIMEOUT(pendingSaves().isEmpty(), 5000);
    } else {
        // As after a restart: a new manager finds the queue in the settings.
        InjectedValues::trackSaveManager.setCurrentValue(std::make_shared<TrackSaveManager>());
        DemoServiceFixture::wait(InjectedValues::trackSaveManager.currentValue()->retryPendingSaves());
        QVERIFY(pendingSaves().isEmpty());
    }
    QCOMPARE(service().playlistTrackURIs(own.first().id).count(song.uri), inPlaylistBefore + (endsInPlaylist ? 1 : 0));
    QCOMPARE(service().savedTrackIds().contains(song.id), inLibraryBefore || !endsInPlaylist);
    QCOMPARE(swipedIDs(), QList<QString>{song.id});
}

void MusicCardStackViewModelTest::dislikeRecordsWithoutNetwork()
{
    MusicCardStackViewModel model(m_tracks.first(2), {});
    load(model);
    QVERIFY(nextPrepared(model));
    const QString id = model.state().song().id;
    service().clearReceivedRequests();

    swipe(model, SwipeStatus::None);
    QCOMPARE(model.state().kind(), Kind::Loaded);
    QCOMPARE(model.currentTrackIndex(), 0);

    swipe(model, SwipeStatus::Dislike);
    QVERIFY(service().receivedRequests().isEmpty());
    QCOMPARE(swipedIDs(), QList<QString>{id});
    QCOMPARE(model.currentTrackIndex(), 1);

    // The same track swiped again in a later deck is stored again.
    MusicCardStackViewModel again(m_tracks.first(1), {});
    load(again);
    swipe(again, SwipeStatus::Dislike);
    QCOMPARE(swipedIDs(), (QList<QString>{id, id}));
}

void MusicCardStackViewModelTest::destroyedWhileLoadingIsHarmless()
{
    service().setLatency(std::chrono::milliseconds(200));
    auto *model = new MusicCardStackViewModel(m_tracks, {});
    model->startLoadingSong();
    QTRY_VERIFY(DemoServiceFixture::openReplies() > 0);
    delete model;
    // The in-flight downloads finish into nothing.
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
}

// A deck that goes (new genres, a new list) leaves nothing downloading for a
// card it will never show.
void MusicCardStackViewModelTest::goneStackDropsTheNextSongsDownloads()
{
    auto model = std::make_unique<MusicCardStackViewModel>(m_tracks, std::nullopt);
    load(*model);
    // The next song was asked for as the current card showed; from here on an
    // answer takes longer than the wait below.
    service().setLatency(std::chrono::seconds(60));
    QVERIFY(!model->isNextSongPrepared());
    QVERIFY(DemoServiceFixture::openReplies() > 0);

    model.reset();
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
}

// A card waits for one round trip, not two.
void MusicCardStackViewModelTest::coverAndClipAreAskedAtOnce()
{
    const Track &track = m_tracks.first();
    // Far longer than the wait below: the second request comes only if it did not wait for the first answer.
    service().setLatency(std::chrono::seconds(60));
    service().clearReceivedRequests();
    std::shared_ptr<SongPreparation> preparation = SongPreparation::start(track);
    QTRY_COMPARE(service().receivedRequests().size(), 2);
    QCOMPARE(m_demo.requestsTo(coverPath(track)).size(), 1);
    QCOMPARE(m_demo.requestsTo(QUrl(*track.previewURL).path()).size(), 1);

    preparation.reset();
    QTRY_COMPARE(DemoServiceFixture::openReplies(), 0);
}

QTEST_MAIN(MusicCardStackViewModelTest)
#include "MusicCardStackViewModelTest.moc"
