/*
 * Tests the main screen's view model: equality of its state value, the card stack it builds for
 * each dealt list, its key handling, and the loading steps it runs. The loading steps are
 * exercised first against a demo service fixture, then against scripted substitute clients that
 * write every call into one shared CallLog. LoadingViewStandIn drives the model the way the
 * loading view would: on each loading state it calls handleState, so one appear() runs the whole
 * chain until a state that is not loading. init resets the fixture and installs real clients
 * before each test, and useSubstitutes swaps them for the scripted ones. The log can fail, defer
 * or hold named calls, and can run a hook as each call is made, so tests can replace or delete the
 * model while a run is still out.
 */
#include "MainScreen/MainScreenViewModel.h"
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "MockUserProfileClient.h"
#include "Networking/TracksClient.h"
#include "Networking/UsersProfileClient.h"
#include "RecordIds.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = MainScreenViewState::Kind;

// Registering APIMode as a metatype lets it serve as a QTest data column; addColumn and QFETCH
// only accept registered types.
Q_DECLARE_METATYPE(AppConfiguration::APIMode)

namespace {

// Every field is derived from the id, so two calls with the same id build matching tracks. The
// clip URL is set, so the track counts as having a clip unless a test resets previewURL.
Track track(const QString &id)
{
    Track track;
    track.id = id;
    track.name = u"Track "_s + id;
    track.uri = u"spotify:track:"_s + id;
    track.previewURL = u"https://p.scdn.co/mp3-preview/"_s + id;
    return track;
}

// Shared expected states that tests compare with ==. fromTopTracks and fromGenres differ only in
// their recommended type, and the equality rows show that this difference makes them unequal.
const MainScreenViewState fetching = MainScreenViewState::isFetchingAllPlaylists();
const MainScreenViewState loadingTracks = MainScreenViewState::isLoadingTracks();
const MainScreenViewState fromTopTracks =
    MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::tracks);
const MainScreenViewState fromGenres = MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre);

// Saves through the injected storage manager, so that a model built afterwards takes the genre
// route; the requestMoreTracks rows show stored genres leading to fromGenres.
void storeGenres(const QList<Genre> &genres)
{
    InjectedValues::genreSelectionStorageManager.currentValue()->saveSelectedGenres(genres);
}

// The ids of the tracks an extended app's deck can deal: those with a clip.
QStringList withClip(const QList<Track> &tracks)
{
    QStringList ids;
    for (const Track &track : tracks) {
        // previewURL is optional, because tests call reset() on it, so this tests whether a clip
        // is present rather than whether the URL is non-empty.
        if (track.previewURL)
            ids.append(track.id);
    }
    return ids;
}

// Records the id through the injected storage manager as already swiped;
// knownTracksNeverReachTheDeck shows that such ids never reach the deck.
void storeSwipe(const QString &id)
{
    InjectedValues::tracksStorageManager.currentValue()->saveTrackID(id);
}

// What the substitute clients were asked, in order, in one log for both.
struct CallLog
{
    // Entries read "name" or "name detail", for example "recommended d,e,b", in the order the
    // calls were made, whatever order they answer in.
    QStringList calls;
    // Call names that answer with an error.
    QSet<QString> failing;
    // Runs as a call is made, before it answers.
    std::function<void(const QString &name)> onCall;
    // Answers on a later turn of the event loop instead of at once.
    bool deferReplies = false;
    // Call names that don't answer while they are in here.
    QSet<QString> held;
    // Counts calls that are still waiting to answer. destroyingTheModelMidLoadIsSafe waits until
    // it returns to zero, so that no deferred reply is left outstanding when the test ends.
    int pending = 0;

    // Logs "name detail"; tells whether the call succeeds. Await it into a variable:
    // g++ 12 miscompiles `if (!co_await ...)`.
    QCoro::Task<bool> take(QString name, QString detail = {})
    {
        // A detail is appended after one space, for example "genre jazz"; calls without a detail
        // are logged by name alone.
        calls.append(detail.isEmpty() ? name : name + u' ' + detail);
        // The hook runs before any waiting, so it can replace the state or delete the model while
        // this call is still out.
        if (onCall)
            onCall(name);
        // A held name is polled every 5 ms until it leaves held. A call that is only deferred
        // sleeps 0 ms once, resumes on a later event-loop turn, and the loop condition then ends
        // it.
        if (deferReplies || held.contains(name)) {
            ++pending;
            do
                co_await QCoro::sleepFor(std::chrono::milliseconds(held.contains(name) ? 5 : 0));
            while (held.contains(name));
            --pending;
        }
        // Failure is decided after the wait, so a held call that fails only reports its error once
        // it is released.
        co_return !failing.contains(name);
    }
};

// Every scripted failure is a status-500 error that names the call; the tests only check that an
// error results, not its contents.
APIError failure(const QString &name)
{
    return APIError::other(500, name + u" failed"_s);
}

// Answers the model's track requests from the answers table and logs each one through the shared
// CallLog. Only a listed failure produces an error.
class ScriptedTracksClient : public TracksProtocol
{
public:
    explicit ScriptedTracksClient(CallLog &log) : m_log(log) {}

    // The tracks each call answers with, by call name; none when absent.
    QHash<QString, QList<Track>> answers;

    QCoro::Task<Result<QList<Track>>> getTopTracks(TracksAPIRouter route) override
    {
        // Only the short-term and medium-term routes are told apart; every other route case is
        // logged and answered as "top long".
        switch (route.routeCase()) {
        case TracksAPIRouter::Case::shortTermTopTracks:
            // These overrides contain no co_ keyword, so they are plain functions that return the
            // Task built by answer() directly.
            return answer(u"top short"_s);
        case TracksAPIRouter::Case::mediumTermTopTracks:
            return answer(u"top medium"_s);
        default:
            return answer(u"top long"_s);
        }
    }
    QCoro::Task<Result<qint64>> getSavedTracksAmount() override
    {
        // The amount is the size of the "saved" answer. This call is also logged as "saved", so it
        // cannot be told apart from getSavedTrackIds in the log.
        const Result<QList<Track>> library = co_await answer(u"saved"_s);
        if (!library)
            co_return std::unexpected(library.error());
        co_return library->size();
    }
    // Returns the ids from among that appear in the "saved" answer, found with QList::contains and
    // therefore Track's ==. An unlisted "saved" answer gives an empty library, so no candidate
    // counts as saved.
    QCoro::Task<Result<QSet<QString>>> getSavedTrackIds(QList<Track> among) override
    {
        const Result<QList<Track>> library = co_await answer(u"saved"_s);
        if (!library)
            co_return std::unexpected(library.error());
        QSet<QString> saved;
        for (const Track &track : among) {
            if (library->contains(track))
                saved.insert(track.id);
        }
        co_return saved;
    }
    QCoro::Task<Result<QList<Track>>> getRecommendedTracks(QList<Track> seeds) override
    {
        QStringList ids;
        for (const Track &seed : seeds)
            ids.append(seed.id);
        // The seeds' ids go into the log in the order given, so seeds d, e and b are logged as
        // "recommended d,e,b"; this is what lets the seed tests check the shuffle.
        return answer(u"recommended"_s, ids.join(u','));
    }
    QCoro::Task<Result<QList<Track>>> getGenreTracks(QList<Genre> genres) override
    {
        // The detail is the seed value of the genres; the test data expects it to read "jazz" when
        // only jazz is stored.
        return answer(u"genre"_s, Genre::seedGenresValue(genres));
    }
    QCoro::Task<Result<void>> saveTrackForCurrentUser(QString) override
    {
        // Both save methods return an error without going through the log, so they leave no trace
        // in it.
        co_return std::unexpected(failure(u"save"_s));
    }
    QCoro::Task<Result<void>> saveTrackToSelectedPlaylist(QString, QString) override
    {
        co_return std::unexpected(failure(u"save"_s));
    }

private:
    // Shared path for every track call: log it, fail if the name is listed, and otherwise answer
    // from the table.
    QCoro::Task<Result<QList<Track>>> answer(QString name, QString detail = {})
    {
        const bool succeeds = co_await m_log.take(name, detail);
        if (!succeeds)
            co_return std::unexpected(failure(name));
        // QHash::value gives an empty list for a missing name, so an unlisted call succeeds with
        // no tracks rather than failing.
        co_return answers.value(name);
    }

    // A reference to the test's m_log, so calls from both substitutes land in a single ordered
    // list.
    CallLog &m_log;
};

// The sample profile and playlists (two owned, one followed), through the log.
class ScriptedProfileClient : public MockUserProfileClient
{
public:
    explicit ScriptedProfileClient(CallLog &log) : m_log(log) {}

    QCoro::Task<Result<UserProfile>> getUserProfile() override
    {
        const bool succeeds = co_await m_log.take(u"profile"_s);
        if (!succeeds)
            co_return std::unexpected(failure(u"profile"_s));
        // Once the log lets the call through, the profile and the playlists come from
        // MockUserProfileClient unchanged.
        co_return co_await MockUserProfileClient::getUserProfile();
    }
    QCoro::Task<Result<QList<SimplifiedPlaylist>>> getAllPlaylists() override
    {
        // Logged as "playlists", which firstCardDoesNotWaitForThePlaylists holds in order to show
        // that the deck is dealt without waiting for it.
        const bool succeeds = co_await m_log.take(u"playlists"_s);
        if (!succeeds)
            co_return std::unexpected(failure(u"playlists"_s));
        co_return co_await MockUserProfileClient::getAllPlaylists();
    }

private:
    CallLog &m_log;
};

// Plays the main screen's loading view: runs the step of the state it appears on
// and of every loading state the model moves to, and records the states it sees.
class LoadingViewStandIn
{
public:
    explicit LoadingViewStandIn(MainScreenViewModel &model) : m_model(model)
    {
        // The model is the context object, so Qt drops the connection if the model is destroyed.
        // Each state the model announces is recorded, and a loading state is handled immediately,
        // which chains one step to the next.
        m_connection = QObject::connect(&model, &MainScreenViewModel::stateChanged, &model, [this] {
            states.append(m_model.state());
            if (m_model.state().isLoading())
                m_model.handleState();
        });
    }
    // A test declares the view after the model, so the view is destroyed first. Disconnecting
    // keeps a later stateChanged from calling into a view that no longer exists.
    ~LoadingViewStandIn() { QObject::disconnect(m_connection); }

    [[nodiscard]] bool appear()
    {
        // The current state is recorded by hand because it was set before the connection existed,
        // so no signal for it was seen. Handling it starts the chain, and settled() waits for the
        // chain to finish.
        states.append(m_model.state());
        m_model.handleState();
        return settled();
    }
    // Waits until the deck is dealt or has failed.
    [[nodiscard]] bool settled() const
    {
        // Spins the event loop until the state is no longer loading. It returns false after 20
        // seconds, which the calling QVERIFY reports as a failure.
        return QTest::qWaitFor([this] { return !m_model.state().isLoading(); }, 20'000);
    }
    [[nodiscard]] QList<Kind> kinds() const
    {
        // Only the kinds are kept, so a sequence can be compared without the recommended types or
        // the tracks.
        QList<Kind> kinds;
        for (const MainScreenViewState &state : states)
            kinds.append(state.kind());
        return kinds;
    }

    QList<MainScreenViewState> states;

private:
    MainScreenViewModel &m_model;
    QMetaObject::Connection m_connection;
};

} // namespace

// For QCOMPARE's messages; found by argument lookup, so outside the anonymous namespace.
char *toString(const MainScreenViewState &state)
{
    // Builds a readable state for QCOMPARE's messages: the Kind name from QMetaEnum, then
    // "(genre)" or "(tracks)" when a type is set, then the ids in brackets. A dealt a and b reads
    // "Loaded [a,b]". qstrdup is used because QTest frees the returned string with delete[].
    QString text = QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(state.kind())));
    if (state.recommendedType())
        text += *state.recommendedType() == RecommendedType::genre ? u"(genre)"_s : u"(tracks)"_s;
    if (!state.tracks().isEmpty())
        text += u" ["_s + idsOf(state.tracks()).join(u',') + u']';
    return qstrdup(qPrintable(text));
}

class MainScreenViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init before every test function, so each one starts with a reset fixture and a
    // fresh log.
    void init();

    // The state value
    void stateEquality_data();
    void stateEquality();
    void assigningTheCurrentStateStartsNoRun_data();
    void assigningTheCurrentStateStartsNoRun();
    void usersPlaylistsNotifyOnlyWhenTheIdsChange();

    // The deck over a dealt list, and the keys
    void eachDealtListGetsACardStackOfItsOwn();
    void cardStackFailingRepeatedlyFailsTheDeck();
    void keysAreDecidedOnboardingFirst_data();
    void keysAreDecidedOnboardingFirst();

    // Against the demo service
    void dealsTopTracksWhenNoGenresAreStored();
    void dealsGenreTracksWhenGenresAreStored();
    void usersPlaylistsAreTheOwnedOnes();
    void firstCardDoesNotWaitForThePlaylists();
    void failedProfileOrPlaylistsKeepNone_data();
    void failedProfileOrPlaylistsKeepNone();
    void requestMoreTracksLoadsOnceThroughTheView_data();
    void requestMoreTracksLoadsOnceThroughTheView();

    // With substitute clients
    void topTracksKeepTheirFirstOccurrence();
    void cardsNeedAClipWhereTheServiceSendsThem_data();
    void cardsNeedAClipWhereTheServiceSendsThem();
    void clipLessTopTracksStillSeed();
    void seedIsAtMostThreeShuffledIds_data();
    void seedIsAtMostThreeShuffledIds();
    void genreStepWithoutGenresMovesToTopTracks();
    void emptyLoadsPauseThenSayNoNewTracks_data();
    void emptyLoadsPauseThenSayNoNewTracks();
    void knownTracksNeverReachTheDeck_data();
    void knownTracksNeverReachTheDeck();
    void failingCallEndsInError_data();
    void failingCallEndsInError();
    void supersededRunKeepsTheNewerState_data();
    void supersededRunKeepsTheNewerState();
    void destroyingTheModelMidLoadIsSafe_data();
    void destroyingTheModelMidLoadIsSafe();

private:
    // Every test here uses the same demo service, owned by m_demo.
    DemoService &service() { return m_demo.service(); }
    // Installs the substitutes, logging to m_log; gives the tracks one for its answers.
    std::shared_ptr<ScriptedTracksClient> useSubstitutes();
    // Substitutes where every source has a track: top tracks a, recommendations b, jazz (stored) c.
    void useSubstitutesWithOneTrackPerSource();
    // The ids of every range's top tracks as the service answers them, short term first, each once.
    QStringList topTrackIds();

    DemoServiceFixture m_demo;
    CallLog m_log;
};

// The fixture is reset and signed in with 120 saved tracks and 60 playlists, and real clients are
// installed again so that one test's substitutes cannot carry into the next.
void MainScreenViewModelTest::init()
{
    m_demo.reset();
    m_demo.signIn();
    service().setSavedTracksCount(120);
    service().setPlaylistsCount(60);
    InjectedValues::tracksClient.setCurrentValue(std::make_shared<TracksClient>());
    InjectedValues::usersProfileClient.setCurrentValue(std::make_shared<UsersProfileClient>());
    // Replacing the log also clears onCall, whose lambdas may hold references to a model from the
    // previous test.
    m_log = CallLog{};
}

std::shared_ptr<ScriptedTracksClient> MainScreenViewModelTest::useSubstitutes()
{
    // Both substitutes refer to m_log, so the order of calls across the tracks client and the
    // profile client can be checked from one list.
    auto tracks = std::make_shared<ScriptedTracksClient>(m_log);
    InjectedValues::tracksClient.setCurrentValue(tracks);
    InjectedValues::usersProfileClient.setCurrentValue(std::make_shared<ScriptedProfileClient>(m_log));
    return tracks;
}

void MainScreenViewModelTest::useSubstitutesWithOneTrackPerSource()
{
    // Only the short-term range answers; the medium and long ranges answer empty. Jazz is stored,
    // so the genre step finds a genre and deals c, and any recommendation is seeded with a alone.
    useSubstitutes()->answers = {
        {u"top short"_s, {track(u"a"_s)}}, {u"recommended"_s, {track(u"b"_s)}}, {u"genre"_s, {track(u"c"_s)}}};
    storeGenres({Genre::jazz});
}

QStringList MainScreenViewModelTest::topTrackIds()
{
    // Queries the demo service directly rather than through the model, to work out what the model
    // should deal.
    TracksClient client;
    QStringList ids;
    for (const TracksAPIRouter &route : {TracksAPIRouter::shortTermTopTracks(), TracksAPIRouter::mediumTermTopTracks(),
                                         TracksAPIRouter::longTermTopTracks()}) {
        // m_demo.wait drives the request to completion. A range that fails adds nothing to the
        // pool.
        const Result<QList<Track>> tracks = m_demo.wait(client.getTopTracks(route));
        if (tracks)
            ids += withClip(*tracks);
    }
    // removeDuplicates keeps first occurrences, so the short-term order leads, which is the order
    // the model is expected to keep.
    ids.removeDuplicates();
    return ids;
}

void MainScreenViewModelTest::stateEquality_data()
{
    QTest::addColumn<MainScreenViewState>("lhs");
    QTest::addColumn<MainScreenViewState>("rhs");
    QTest::addColumn<bool>("equal");

    // The renamed track keeps id a but has a different name. The "same ids, other details" row
    // expects equality, so loaded states compare by their ids in order and not by other track
    // fields.
    Track renamed = track(u"a"_s);
    renamed.name = u"Another name"_s;
    const auto loaded = [](const QList<Track> &tracks) { return MainScreenViewState::loaded(tracks); };

    QTest::newRow("same kind") << loadingTracks << MainScreenViewState::isLoadingTracks() << true;
    QTest::newRow("other kind") << loadingTracks << fetching << false;
    // An error and an empty deck are unequal even though neither holds tracks, so the kind itself
    // takes part in the comparison.
    QTest::newRow("error and empty deck") << MainScreenViewState::error() << loaded({}) << false;
    QTest::newRow("same recommended type")
        << fromGenres << MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::genre) << true;
    QTest::newRow("other recommended type") << fromGenres << fromTopTracks << false;
    QTest::newRow("same ids, other details")
        << loaded({track(u"a"_s), track(u"b"_s)}) << loaded({renamed, track(u"b"_s)}) << true;
    QTest::newRow("same ids, other order")
        << loaded({track(u"a"_s), track(u"b"_s)}) << loaded({track(u"b"_s), track(u"a"_s)}) << false;
    QTest::newRow("one more track") << loaded({track(u"a"_s)}) << loaded({track(u"a"_s), track(u"b"_s)}) << false;
}

void MainScreenViewModelTest::stateEquality()
{
    QFETCH(MainScreenViewState, lhs);
    QFETCH(MainScreenViewState, rhs);
    QFETCH(bool, equal);

    // Checking both directions catches an operator== that is not symmetric.
    QCOMPARE(lhs == rhs, equal);
    QCOMPARE(rhs == lhs, equal);
}

void MainScreenViewModelTest::assigningTheCurrentStateStartsNoRun_data()
{
    QTest::addColumn<MainScreenViewState>("state");
    QTest::addColumn<MainScreenViewState>("again");

    Track renamed = track(u"a"_s);
    renamed.name = u"Another name"_s;
    // Each row pairs a state with a separately built equal one. In the loaded row the second state
    // holds a renamed track, so "equal" here means equal by ids.
    QTest::newRow("fetching playlists") << fetching << MainScreenViewState::isFetchingAllPlaylists();
    QTest::newRow("loading top tracks") << loadingTracks << MainScreenViewState::isLoadingTracks();
    QTest::newRow("loading from top tracks")
        << fromTopTracks << MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType::tracks);
    QTest::newRow("loading from genres") << fromGenres
                                         << MainScreenViewState::isLoadingRecommendedTracksForType(
                                                RecommendedType::genre);
    QTest::newRow("loaded") << MainScreenViewState::loaded({track(u"a"_s)}) << MainScreenViewState::loaded({renamed});
    QTest::newRow("error") << MainScreenViewState::error() << MainScreenViewState::error();
}

void MainScreenViewModelTest::assigningTheCurrentStateStartsNoRun()
{
    QFETCH(MainScreenViewState, state);
    QFETCH(MainScreenViewState, again);
    // The substitutes log any run, so an empty log proves that nothing ran. Storing jazz gives
    // fromGenres a genre to load instead of moving straight to top tracks.
    useSubstitutes();
    storeGenres({Genre::jazz});

    MainScreenViewModel model;
    model.setState(state);
    LoadingViewStandIn view(model);
    QSignalSpy changed(&model, &MainScreenViewModel::stateChanged);

    // Setting an equal state emits nothing. The view is connected by now, so a run started here
    // would show up in the log.
    model.setState(again);
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_log.calls.isEmpty());
    // The same state handled does start its step: no call above means no run.
    model.handleState();
    // Each loading state makes at least one logged call when handled, while Loaded and Error make
    // none.
    QCOMPARE(m_log.calls.isEmpty(), !state.isLoading());
}

void MainScreenViewModelTest::usersPlaylistsNotifyOnlyWhenTheIdsChange()
{
    // The three sample playlists. The reordered copy swaps the first two and keeps the third.
    const QList<SimplifiedPlaylist> playlists = MockUserProfileClient::samplePlaylists();
    QList<SimplifiedPlaylist> renamed = playlists;
    renamed[0].name = u"Renamed"_s;
    const QList<SimplifiedPlaylist> reordered{playlists.at(1), playlists.at(0), playlists.at(2)};

    MainScreenViewModel model;
    QSignalSpy changed(&model, &MainScreenViewModel::usersPlaylistsChanged);
    QVERIFY(!model.hasFetchedUsersPlaylists());
    // The first fetch counts even when it finds none: now the list is known.
    model.setUsersPlaylists({});
    QCOMPARE(changed.count(), 1);
    QVERIFY(model.hasFetchedUsersPlaylists());
    model.setUsersPlaylists(playlists);
    QCOMPARE(changed.count(), 2);
    // A renamed playlist keeps its id, so no signal is sent. Reordering at the next step does send
    // one, so the order of ids counts.
    model.setUsersPlaylists(renamed);
    QCOMPARE(changed.count(), 2);
    model.setUsersPlaylists(reordered);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(model.usersPlaylists(), reordered);
}

void MainScreenViewModelTest::eachDealtListGetsACardStackOfItsOwn()
{
    const QList<Track> first{track(u"a"_s), track(u"b"_s)};
    const QList<SimplifiedPlaylist> playlists = MockUserProfileClient::samplePlaylists();
    MainScreenViewModel model;
    QSignalSpy changed(&model, &MainScreenViewModel::cardStackChanged);
    // No stack exists until a list is dealt.
    QCOMPARE(model.cardStack(), nullptr);

    model.setState(MainScreenViewState::loaded(first));
    // QPointer becomes null when the stack is destroyed, which lets the test check later that
    // replacing the list disposes of the old stack.
    const QPointer<MusicCardStackViewModel> stack = model.cardStack();
    QVERIFY(stack);
    QCOMPARE(stack->tracks(), first);
    // Before the playlists are in, a save trusts the stored choice.
    QVERIFY(!stack->hasFetchedUsersPlaylists());
    QCOMPARE(changed.count(), 1);

    // Playlists fetched later reach the deck on the table.
    model.setUsersPlaylists(playlists);
    QVERIFY(stack->hasFetchedUsersPlaylists());
    QCOMPARE(stack->usersPlaylists(), playlists);

    // Another list, another stack, with the playlists known by now.
    model.setState(MainScreenViewState::loaded({track(u"c"_s)}));
    QVERIFY(model.cardStack() && model.cardStack() != stack);
    QCOMPARE(model.cardStack()->usersPlaylists(), playlists);
    QCOMPARE(changed.count(), 2);
    // The old stack may be deleted on a later event-loop turn, so QTRY polls for it.
    QTRY_VERIFY(!stack);

    // Any other state takes the deck away; states without one announce nothing.
    model.setState(MainScreenViewState::error());
    QCOMPARE(model.cardStack(), nullptr);
    QCOMPARE(changed.count(), 3);
    // After Error the stack is already null, so moving to a loading state makes no change and
    // sends no signal.
    model.setState(loadingTracks);
    QCOMPARE(changed.count(), 3);
}

void MainScreenViewModelTest::cardStackFailingRepeatedlyFailsTheDeck()
{
    MainScreenViewModel model;
    model.setState(MainScreenViewState::loaded({track(u"a"_s)}));
    // Emitting the stack's signal directly stands in for the stack failing repeatedly; the model
    // has to drop the deck and move to Error.
    Q_EMIT model.cardStack()->failedRepeatedly();
    QCOMPARE(model.state().kind(), Kind::Error);
    QCOMPARE(model.cardStack(), nullptr);
}

void MainScreenViewModelTest::keysAreDecidedOnboardingFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("isAutoRepeat");
    QTest::addColumn<MainScreenViewState>("state");
    QTest::addColumn<bool>("onboardingShows");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("onboardingShowsAfter");
    QTest::addColumn<Kind>("kindAfter");

    const MainScreenViewState loaded = MainScreenViewState::loaded({track(u"a"_s)});
    const MainScreenViewState error = MainScreenViewState::error();
    const MainScreenViewState noNewTracks = MainScreenViewState::noNewTracks();
    // Enter and keypad Enter both retry from Error and from NoNewTracks, moving to
    // IsLoadingTracks. Over a dealt deck Enter is not taken, and neither is a key such as A.
    QTest::newRow("Enter tries again after an error")
        << int(Qt::Key_Return) << false << error << false << true << false << Kind::IsLoadingTracks;
    QTest::newRow("keypad Enter tries again when nothing was new")
        << int(Qt::Key_Enter) << false << noNewTracks << false << true << false << Kind::IsLoadingTracks;
    QTest::newRow("Enter over a deck is left alone")
        << int(Qt::Key_Return) << false << loaded << false << false << false << Kind::Loaded;
    QTest::newRow("other keys are left alone")
        << int(Qt::Key_A) << false << loaded << false << false << false << Kind::Loaded;
    // While the overlay shows, Right or Space is taken only to dismiss it, and the state stays
    // Loaded.
    QTest::newRow("Right dismisses the overlay first")
        << int(Qt::Key_Right) << false << loaded << true << true << false << Kind::Loaded;
    QTest::newRow("Space dismisses the overlay first")
        << int(Qt::Key_Space) << false << loaded << true << true << false << Kind::Loaded;
    // An auto-repeated key is taken but leaves the overlay up and the state unchanged.
    QTest::newRow("a held key is taken and does nothing")
        << int(Qt::Key_Left) << true << loaded << true << true << true << Kind::Loaded;
    // The row passes null as handleKey's last argument, and Left is still reported as taken.
    QTest::newRow("Left without a card is taken")
        << int(Qt::Key_Left) << false << loaded << false << true << false << Kind::Loaded;
}

void MainScreenViewModelTest::keysAreDecidedOnboardingFirst()
{
    QFETCH(int, key);
    QFETCH(bool, isAutoRepeat);
    QFETCH(MainScreenViewState, state);
    QFETCH(bool, onboardingShows);
    QFETCH(bool, accepted);
    QFETCH(bool, onboardingShowsAfter);
    QFETCH(Kind, kindAfter);

    MainScreenViewModel model;
    model.setState(state);
    OnboardingViewModel onboarding;
    // Rows that expect the overlay call checkOnboarding on a fresh onboarding model. The next line
    // checks this precondition before the key is sent.
    if (onboardingShows)
        onboarding.checkOnboarding();
    QCOMPARE(onboarding.shouldShowOnboardingOverlay(), onboardingShows);

    QCOMPARE(model.handleKey(key, isAutoRepeat, &onboarding, nullptr), accepted);
    QCOMPARE(onboarding.shouldShowOnboardingOverlay(), onboardingShowsAfter);
    QCOMPARE(model.state().kind(), kindAfter);
}

void MainScreenViewModelTest::dealsTopTracksWhenNoGenresAreStored()
{
    // The pool is the service's top tracks that have a clip, short term first; the expected deck
    // is the pool without saved tracks and without the swiped one, in pool order.
    const QStringList pool = topTrackIds();
    const QStringList saved = service().savedTrackIds();
    QStringList expected = pool;
    expected.removeIf([&saved](const QString &id) { return saved.contains(id); });
    // Requires the fixture's data to put a saved track among the top tracks, so that filtering
    // saved tracks is actually exercised.
    QVERIFY2(expected.size() < pool.size(), "a saved track is among the top tracks");
    // Swiping the first remaining id also exercises the filter for swiped tracks, and the check
    // that follows keeps the expected deck non-empty.
    const QString swiped = expected.takeFirst();
    storeSwipe(swiped);
    QVERIFY(!expected.isEmpty());

    MainScreenViewModel model;
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // With no genres stored, the chain goes from fetching playlists straight to loading top tracks
    // and then deals.
    QCOMPARE(view.kinds(), (QList{Kind::IsFetchingAllPlaylists, Kind::IsLoadingTracks, Kind::Loaded}));
    // The dealt ids must match in order, so the model keeps the pool's order after filtering.
    QCOMPARE(idsOf(model.state().tracks()), expected);
}

void MainScreenViewModelTest::dealsGenreTracksWhenGenresAreStored()
{
    // A genre small enough that the service deals all its tracks; the deck keeps those with a clip.
    QVERIFY(service().genreTrackIds(u"jazz"_s).size() <= 100);
    // The genre tracks are fetched directly from the demo service, and the clip filter gives the
    // pool the deck can draw from.
    const Result<QList<Track>> recommended = m_demo.wait(TracksClient().getGenreTracks({Genre::jazz}));
    QVERIFY(recommended);
    const QStringList pool = withClip(*recommended);
    QList<qsizetype> positions;
    // Each pool track's index in the service's catalogue, sorted, so the median index can be
    // taken.
    for (const QString &id : pool)
        positions.append(service().catalogueTrackIds().indexOf(id));
    std::ranges::sort(positions);
    // The library holds the first half of the genre's tracks.
    service().setSavedTracksCount(int(positions.at(positions.size() / 2)) + 1);
    const QStringList saved = service().savedTrackIds();
    QSet<QString> expected(pool.cbegin(), pool.cend());
    for (const QString &id : saved)
        expected.remove(id);
    // The expected tracks are held in a QSet, whose order is arbitrary, so any remaining id will
    // do as the swiped one.
    const QString swiped = *expected.cbegin();
    expected.remove(swiped);
    QVERIFY(!expected.isEmpty());
    storeSwipe(swiped);
    storeGenres({Genre::jazz});

    MainScreenViewModel model;
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // Only the first two states are fixed, fetching and then the genre step; what follows must end
    // in Loaded.
    QCOMPARE(view.states.first(2), (QList{fetching, fromGenres}));
    QCOMPARE(model.state().kind(), Kind::Loaded);
    const QStringList dealt = idsOf(model.state().tracks());
    // The deck's order is not checked, but comparing the set and then the sizes also catches a
    // duplicated track.
    QCOMPARE(QSet<QString>(dealt.cbegin(), dealt.cend()), expected);
    QCOMPARE(dealt.size(), expected.size());
}

void MainScreenViewModelTest::usersPlaylistsAreTheOwnedOnes()
{
    // With 20 playlists the service's owned ids are read by index until the first empty id.
    service().setPlaylistsCount(20);
    QStringList owned;
    for (int i = 0; !service().ownedPlaylistId(i).isEmpty(); ++i)
        owned.append(service().ownedPlaylistId(i));
    // At least one followed playlist must exist, so the check below shows that followed playlists
    // are left out.
    QVERIFY(!service().followedPlaylistId(0).isEmpty());

    MainScreenViewModel model;
    // Runs the fetch on its own, without any loading state, and waits for it to finish.
    m_demo.wait(model.fetchOwnedPlaylists());

    QStringList ids;
    for (const SimplifiedPlaylist &playlist : model.usersPlaylists())
        ids.append(playlist.id);
    // The list compares in order, so the model keeps the service's order of owned playlists.
    QCOMPARE(ids, owned);
}

void MainScreenViewModelTest::firstCardDoesNotWaitForThePlaylists()
{
    useSubstitutesWithOneTrackPerSource();
    // The playlists call waits until it is released, so a deck dealt while it waits shows that
    // dealing does not depend on it.
    m_log.held = {u"playlists"_s};

    MainScreenViewModel model;
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // The recorded kinds go from fetching straight to the genre step and then to Loaded while the
    // playlists call is still held.
    QCOMPARE(view.kinds(), (QList{Kind::IsFetchingAllPlaylists, fromGenres.kind(), Kind::Loaded}));
    QVERIFY(!model.hasFetchedUsersPlaylists());
    m_log.held.clear();
    // Once the hold is cleared, the polling take returns and the playlists arrive, which QTRY
    // waits for.
    QTRY_VERIFY(model.hasFetchedUsersPlaylists());
    // The two owned sample playlists are kept, and arriving late does not change the dealt state.
    QCOMPARE(model.usersPlaylists().size(), 2);
    QCOMPARE(model.state().kind(), Kind::Loaded);
}

void MainScreenViewModelTest::failedProfileOrPlaylistsKeepNone_data()
{
    QTest::addColumn<QString>("failingPath");
    QTest::addColumn<int>("playlistRequests");

    // Both are asked at once; the playlists' two pages are in before the profile's failure counts.
    QTest::newRow("profile") << u"/v1/me"_s << 2;
    QTest::newRow("playlists") << u"/v1/me/playlists"_s << 1;
}

void MainScreenViewModelTest::failedProfileOrPlaylistsKeepNone()
{
    QFETCH(QString, failingPath);
    QFETCH(int, playlistRequests);
    // Makes the next request to failingPath fail, as configured by the third argument, so that
    // either half of the fetch can be made to fail.
    service().failNext(failingPath, 1, {200, {}, true});

    MainScreenViewModel model;
    QSignalSpy playlistsChanged(&model, &MainScreenViewModel::usersPlaylistsChanged);
    m_demo.wait(model.fetchOwnedPlaylists());

    QVERIFY(model.usersPlaylists().isEmpty());
    // If either half fails, nothing is stored, the list stays unfetched and no signal is sent.
    QVERIFY(!model.hasFetchedUsersPlaylists());
    QCOMPARE(playlistsChanged.count(), 0);
    // When the playlists request itself fails, paging stops after its first request.
    QCOMPARE(m_demo.requestsTo(u"/v1/me/playlists"_s).size(), playlistRequests);
}

void MainScreenViewModelTest::requestMoreTracksLoadsOnceThroughTheView_data()
{
    QTest::addColumn<QList<Genre>>("genres");
    QTest::addColumn<MainScreenViewState>("loading");
    QTest::addColumn<int>("topTrackRequests");

    // With no genres stored, more tracks come from recommendations seeded by top tracks, so the
    // three ranges are each requested once. With genres stored, no top-track request is made at
    // all.
    QTest::newRow("no genres stored") << QList<Genre>{} << fromTopTracks << 3;
    QTest::newRow("genres stored") << QList<Genre>{Genre::jazz} << fromGenres << 0;
}

void MainScreenViewModelTest::requestMoreTracksLoadsOnceThroughTheView()
{
    QFETCH(QList<Genre>, genres);
    QFETCH(MainScreenViewState, loading);
    QFETCH(int, topTrackRequests);
    storeGenres(genres);

    MainScreenViewModel model;
    // A dealt but empty list before the view connects, which leaves the model with a deck for
    // requestMoreTracks to extend.
    model.setState(MainScreenViewState::loaded({}));
    LoadingViewStandIn view(model);
    model.requestMoreTracks();
    QVERIFY(view.settled());

    QCOMPARE(view.states.first(), loading);
    QCOMPARE(view.kinds(), (QList{loading.kind(), Kind::Loaded}));
    QCOMPARE(m_demo.requestsTo(u"/v1/me/top/tracks"_s).size(), topTrackRequests);
    // Both routes make exactly one recommendations request; the genre route reaches the same path.
    QCOMPARE(m_demo.requestsTo(u"/v1/recommendations"_s).size(), 1);
    QVERIFY(!m_demo.requestsTo(u"/v1/me/tracks/contains"_s).isEmpty());
    // Every request is keyed by path plus raw query. The set keeps the same size as the list only
    // if no request was sent twice.
    QStringList sent;
    for (const DemoService::ReceivedRequest &request : service().receivedRequests())
        sent.append(request.path + u'?' + QString::fromLatin1(request.rawQuery));
    QCOMPARE(QSet<QString>(sent.cbegin(), sent.cend()).size(), sent.size());
}

void MainScreenViewModelTest::topTracksKeepTheirFirstOccurrence()
{
    const auto tracks = useSubstitutes();
    // Across the ranges, a and b come first from the short term, c is new in the medium term, and
    // d is new in the long term, so first occurrences give a, b, c, d.
    tracks->answers = {
        {u"top short"_s, {track(u"a"_s), track(u"b"_s)}},
        {u"top medium"_s, {track(u"b"_s), track(u"c"_s), track(u"a"_s)}},
        {u"top long"_s, {track(u"d"_s), track(u"c"_s)}},
    };

    MainScreenViewModel model;
    model.setState(loadingTracks);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    QCOMPARE(idsOf(model.state().tracks()), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    // The three ranges are logged first and the saved check once at the end.
    QCOMPARE(m_log.calls, (QStringList{u"top short"_s, u"top medium"_s, u"top long"_s, u"saved"_s}));
}

void MainScreenViewModelTest::cardsNeedAClipWhereTheServiceSendsThem_data()
{
    QTest::addColumn<AppConfiguration::APIMode>("mode");
    QTest::addColumn<QStringList>("dealt");

    QTest::newRow("extended: only tracks with a clip")
        << AppConfiguration::APIMode::extended << QStringList{u"a"_s, u"c"_s};
    QTest::newRow("development: every track")
        << AppConfiguration::APIMode::development << QStringList{u"a"_s, u"b"_s, u"c"_s};
}

void MainScreenViewModelTest::cardsNeedAClipWhereTheServiceSendsThem()
{
    QFETCH(AppConfiguration::APIMode, mode);
    // Resets the fixture in the row's API mode before the substitutes are installed.
    m_demo.reset(DemoServiceFixture::Client::confidential, mode);
    const auto tracks = useSubstitutes();
    Track withoutClip = track(u"b"_s);
    // b loses its clip. Only extended mode drops it, so development mode deals all three tracks.
    withoutClip.previewURL.reset();
    tracks->answers = {{u"top short"_s, {track(u"a"_s), withoutClip, track(u"c"_s)}}};

    MainScreenViewModel model;
    model.setState(loadingTracks);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // QTEST compares the result with the row's "dealt" column.
    QTEST(idsOf(model.state().tracks()), "dealt");
}

// The seeds of recommendations need no clip: without one, a development-mode
// app's top tracks still lead to the request that reveals its generation.
void MainScreenViewModelTest::clipLessTopTracksStillSeed()
{
    const auto tracks = useSubstitutes();
    Track withoutClip = track(u"a"_s);
    withoutClip.previewURL.reset();
    // The only top track has no clip, yet it still seeds the recommendation, and the
    // recommendation supplies the card.
    tracks->answers = {{u"top short"_s, {withoutClip}}, {u"recommended"_s, {track(u"r"_s)}}};

    MainScreenViewModel model;
    model.setState(fromTopTracks);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    QCOMPARE(idsOf(model.state().tracks()), QStringList{u"r"_s});
    // The log shows the clip-less a as the seed.
    QVERIFY(m_log.calls.contains(u"recommended a"_s));
}

void MainScreenViewModelTest::seedIsAtMostThreeShuffledIds_data()
{
    QTest::addColumn<QList<Track>>("shortTerm");
    QTest::addColumn<QList<Track>>("longTerm");
    QTest::addColumn<QList<qint64>>("draws");
    QTest::addColumn<QList<qint64>>("bounds");
    QTest::addColumn<QString>("seed");

    const Track a = track(u"a"_s), b = track(u"b"_s), c = track(u"c"_s), d = track(u"d"_s), e = track(u"e"_s);
    // [a,b,c,d,e]: swapping 4 with 2, 3 with 0, 2 with 1 and 1 with 1 gives [d,e,b,a,c].
    QTest::newRow("five tracks") << QList{a, b, c} << QList{d, e} << QList<qint64>{2, 0, 1, 1}
                                 << QList<qint64>{5, 4, 3, 2} << u"d,e,b"_s;
    // [a,b,c]: swapping 2 with 0 and 1 with 0 gives [b,c,a].
    QTest::newRow("three tracks") << QList{a, b, c} << QList<Track>{} << QList<qint64>{0, 0} << QList<qint64>{3, 2}
                                  << u"b,c,a"_s;
    QTest::newRow("one track") << QList<Track>{} << QList{a} << QList<qint64>{} << QList<qint64>{} << u"a"_s;
}

void MainScreenViewModelTest::seedIsAtMostThreeShuffledIds()
{
    QFETCH(QList<Track>, shortTerm);
    QFETCH(QList<Track>, longTerm);
    QFETCH(QList<qint64>, draws);
    QFETCH(QList<qint64>, bounds);
    QFETCH(QString, seed);
    const auto tracks = useSubstitutes();
    // The pool is short-term [a,b,c], then an empty medium term, then long-term [d,e]; the model
    // shuffles the pool with the scripted draws.
    tracks->answers = {{u"top short"_s, shortTerm}, {u"top long"_s, longTerm}, {u"recommended"_s, {track(u"r"_s)}}};

    MainScreenViewModel model;
    QList<qint64> drawnBounds;
    // Records each bound the model asks for and answers with the next scripted draw, or 0 once the
    // script runs out.
    model.setRandomSource([&](qint64 bound) {
        drawnBounds.append(bound);
        return draws.isEmpty() ? 0 : draws.takeFirst();
    });
    model.setState(fromTopTracks);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // For n ids the bounds run from n down to 2, so five ids draw four times and one id draws
    // none. Comparing the bounds checks both the count and the order.
    QCOMPARE(drawnBounds, bounds);
    const QStringList topCalls{u"top short"_s, u"top medium"_s, u"top long"_s};
    QCOMPARE(model.state(), MainScreenViewState::loaded({track(u"r"_s)}));
    // The seed's ids appear after the three ranges and before the saved check, joined with commas
    // in their shuffled order.
    QCOMPARE(m_log.calls, (topCalls + QStringList{u"recommended "_s + seed, u"saved"_s}));
}

void MainScreenViewModelTest::genreStepWithoutGenresMovesToTopTracks()
{
    // The substitutes are installed and no genres are stored here, so the genre step has nothing
    // to ask about.
    useSubstitutes();
    MainScreenViewModel model;
    model.setState(fromGenres);
    QSignalSpy changed(&model, &MainScreenViewModel::stateChanged);

    // With no view connected, only this one step runs. It moves to loading top tracks, emits once
    // and makes no call.
    model.handleState();

    QCOMPARE(model.state(), loadingTracks);
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_log.calls.isEmpty());
}

void MainScreenViewModelTest::emptyLoadsPauseThenSayNoNewTracks_data()
{
    QTest::addColumn<MainScreenViewState>("start");
    QTest::addColumn<QStringList>("firstCalls");
    // Each later try asks for more, as the end of a deck would.
    QTest::addColumn<QStringList>("retryCalls");

    const QStringList top{u"top short"_s, u"top medium"_s, u"top long"_s};
    // When every range answers empty, the first try also makes the saved check, while the retries
    // ask only for the ranges.
    QTest::newRow("no genres, no top tracks") << loadingTracks << top + QStringList{u"saved"_s} << top;
    // Every genre track is known already.
    QTest::newRow("genres, nothing new") << fromGenres << QStringList{u"genre jazz"_s, u"saved"_s}
                                         << QStringList{u"genre jazz"_s, u"saved"_s};
}

void MainScreenViewModelTest::emptyLoadsPauseThenSayNoNewTracks()
{
    QFETCH(MainScreenViewState, start);
    QFETCH(QStringList, firstCalls);
    QFETCH(QStringList, retryCalls);
    const auto tracks = useSubstitutes();
    if (start == fromGenres) {
        storeGenres({Genre::jazz});
        // The only genre track, a, is also in the library, so every genre load finds nothing new.
        tracks->answers = {{u"genre"_s, {track(u"a"_s)}}, {u"saved"_s, {track(u"a"_s)}}};
    }

    MainScreenViewModel model;
    model.setState(start);
    LoadingViewStandIn view(model);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(view.appear());

    QCOMPARE(model.state(), MainScreenViewState::noNewTracks());
    // The first try plus two retries, after which the model stops at NoNewTracks.
    QCOMPARE(m_log.calls, firstCalls + retryCalls + retryCalls);
    // One pause of a second, then one of two (coarse timers may fire up to 5% early).
    QVERIFY2(clock.elapsed() >= 2850, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!view.kinds().contains(Kind::Loaded));
    // Nothing more is asked until the user does.
    const qsizetype asked = m_log.calls.size();
    // Waiting a full second with no new entries shows that no timer is left that would try again.
    QTest::qWait(1000);
    QCOMPARE(m_log.calls.size(), asked);

    // reload sets the starting state at once: the genre step when genres are stored, top tracks
    // otherwise. The view then runs the step, and QTRY waits for the first try's calls to appear
    // after the earlier ones.
    model.reload();
    QCOMPARE(model.state(), start == fromGenres ? fromGenres : loadingTracks);
    QTRY_COMPARE(m_log.calls.mid(asked, firstCalls.size()), firstCalls);
}

void MainScreenViewModelTest::knownTracksNeverReachTheDeck_data()
{
    QTest::addColumn<MainScreenViewState>("start");
    QTest::addColumn<QList<Track>>("saved");
    QTest::addColumn<QStringList>("dealt");

    // Each row starts at a different step, with b saved and c swiped, and expects a and d dealt in
    // their original order.
    const QList<std::pair<const char *, MainScreenViewState>> steps{
        {"top tracks", loadingTracks}, {"from top tracks", fromTopTracks}, {"from genres", fromGenres}};
    for (const auto &[name, start] : steps) {
        QTest::addRow("%s", name) << start << QList{track(u"b"_s)} << QStringList{u"a"_s, u"d"_s};
    }
}

// Candidates a, b (saved), c (swiped) and d.
void MainScreenViewModelTest::knownTracksNeverReachTheDeck()
{
    QFETCH(MainScreenViewState, start);
    QFETCH(QList<Track>, saved);
    QFETCH(QStringList, dealt);
    const QList<Track> candidates{track(u"a"_s), track(u"b"_s), track(u"c"_s), track(u"d"_s)};
    const auto tracks = useSubstitutes();
    // Every source answers the same four candidates, so each route has to drop b because it is
    // saved and c because it was swiped.
    tracks->answers = {
        {u"top short"_s, candidates}, {u"recommended"_s, candidates}, {u"genre"_s, candidates}, {u"saved"_s, saved}};
    storeGenres({Genre::jazz});
    storeSwipe(u"c"_s);

    MainScreenViewModel model;
    model.setState(start);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    QCOMPARE(model.state().kind(), Kind::Loaded);
    QCOMPARE(idsOf(model.state().tracks()), dealt);
}

void MainScreenViewModelTest::failingCallEndsInError_data()
{
    QTest::addColumn<MainScreenViewState>("start");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");

    const QStringList top{u"top short"_s, u"top medium"_s, u"top long"_s};
    // The three ranges are asked at once.
    QTest::newRow("top tracks: short range") << loadingTracks << u"top short"_s << top;
    QTest::newRow("top tracks: medium range") << loadingTracks << u"top medium"_s << top;
    QTest::newRow("top tracks: long range") << loadingTracks << u"top long"_s << top;
    QTest::newRow("top tracks: saved tracks") << loadingTracks << u"saved"_s << top + QStringList{u"saved"_s};
    QTest::newRow("from top tracks: top tracks") << fromTopTracks << u"top medium"_s << top;
    // The short range answers a alone, so the seed is "a" and no draw is needed.
    QTest::newRow("from top tracks: recommendations")
        << fromTopTracks << u"recommended"_s << top + QStringList{u"recommended a"_s};
    QTest::newRow("from top tracks: saved tracks")
        << fromTopTracks << u"saved"_s << top + QStringList{u"recommended a"_s, u"saved"_s};
    // A failing genre call ends the run before the saved check.
    QTest::newRow("from genres: genre tracks") << fromGenres << u"genre"_s << QStringList{u"genre jazz"_s};
    QTest::newRow("from genres: saved tracks") << fromGenres << u"saved"_s << QStringList{u"genre jazz"_s, u"saved"_s};
}

void MainScreenViewModelTest::failingCallEndsInError()
{
    QFETCH(MainScreenViewState, start);
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    useSubstitutesWithOneTrackPerSource();
    m_log.failing = {failing};

    MainScreenViewModel model;
    model.setState(start);
    LoadingViewStandIn view(model);
    QVERIFY(view.appear());

    // Between the starting state and Error the view sees nothing else, so a failure skips every
    // later step.
    QCOMPARE(view.kinds(), (QList{start.kind(), Kind::Error}));
    QCOMPARE(m_log.calls, calls);
}

void MainScreenViewModelTest::supersededRunKeepsTheNewerState_data()
{
    QTest::addColumn<MainScreenViewState>("start");
    QTest::addColumn<QString>("lastCall");

    // The playlists row replaces the state during the playlists call; the other rows do so during
    // the final saved check.
    QTest::newRow("fetching playlists") << fetching << u"playlists"_s;
    QTest::newRow("top tracks") << loadingTracks << u"saved"_s;
    QTest::newRow("from top tracks") << fromTopTracks << u"saved"_s;
    QTest::newRow("from genres") << fromGenres << u"saved"_s;
}

// Someone else (the genre picker, say) sets the state while the run's last request is out.
void MainScreenViewModelTest::supersededRunKeepsTheNewerState()
{
    QFETCH(MainScreenViewState, start);
    QFETCH(QString, lastCall);
    useSubstitutesWithOneTrackPerSource();
    const MainScreenViewState newer = MainScreenViewState::loaded({track(u"newer"_s)});

    MainScreenViewModel model;
    model.setState(start);
    // When the last call is made, the hook sets a newer loaded state. The run's own result arrives
    // afterwards and must not replace it.
    m_log.onCall = [&](const QString &name) {
        if (name == lastCall)
            model.setState(newer);
    };
    // The substitutes neither defer nor hold here, so take never suspends, and the calls finish
    // within this handleState call, before the checks below.
    model.handleState();

    QVERIFY(m_log.calls.endsWith(lastCall));
    QCOMPARE(model.state(), newer);
}

void MainScreenViewModelTest::destroyingTheModelMidLoadIsSafe_data()
{
    QTest::addColumn<MainScreenViewState>("start");
    QTest::addColumn<QString>("deletedDuring");
    QTest::addColumn<QStringList>("calls");

    const QStringList top{u"top short"_s, u"top medium"_s, u"top long"_s};
    // The profile and the playlists are asked at once.
    QTest::newRow("fetching the profile") << fetching << u"profile"_s << QStringList{u"profile"_s, u"playlists"_s};
    QTest::newRow("fetching playlists") << fetching << u"playlists"_s << QStringList{u"profile"_s, u"playlists"_s};
    // The three ranges are one await of the step's: it stops once they are in.
    QTest::newRow("top tracks") << loadingTracks << u"top short"_s << top;
    QTest::newRow("top tracks, saved tracks") << loadingTracks << u"saved"_s << top + QStringList{u"saved"_s};
    QTest::newRow("from top tracks, recommendations")
        << fromTopTracks << u"recommended"_s << top + QStringList{u"recommended a"_s};
    QTest::newRow("from top tracks, saved tracks")
        << fromTopTracks << u"saved"_s << top + QStringList{u"recommended a"_s, u"saved"_s};
    QTest::newRow("from genres") << fromGenres << u"genre"_s << QStringList{u"genre jazz"_s};
    QTest::newRow("from genres, saved tracks") << fromGenres << u"saved"_s << QStringList{u"genre jazz"_s, u"saved"_s};
}

// The model goes while a request is out; the request answers later, to nobody.
void MainScreenViewModelTest::destroyingTheModelMidLoadIsSafe()
{
    QFETCH(MainScreenViewState, start);
    QFETCH(QString, deletedDuring);
    QFETCH(QStringList, calls);
    useSubstitutesWithOneTrackPerSource();
    // Every call now answers on a later event-loop turn, so each reply arrives after the hook has
    // deleted the model.
    m_log.deferReplies = true;

    // Allocated on the heap so that the hook can delete it, with QPointer to tell when it is gone.
    auto *model = new MainScreenViewModel;
    const QPointer<MainScreenViewModel> alive(model);
    model->setState(start);
    // The hook captures the QPointer and the name by value, so it does not rely on a local that
    // might dangle.
    m_log.onCall = [alive, deletedDuring](const QString &name) {
        if (name == deletedDuring)
            delete alive.data();
    };
    model->handleState();
    QTRY_VERIFY(!alive);

    // Waits for every deferred reply to resume, so each one runs after the deletion.
    QTRY_COMPARE(m_log.pending, 0);
    // The log ends with the call that was out when the model went, so nothing more was asked after
    // it.
    QCOMPARE(m_log.calls, calls);
}

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, with an event loop but without a GUI.
QTEST_GUILESS_MAIN(MainScreenViewModelTest)
#include "MainScreenViewModelTest.moc"
