/*
 * Tests HeaderViewModel, which loads the signed-in user's profile for the header picture, fetches
 * the profile details behind a tap, and shows a feedback badge that hides itself after
 * feedbackDuration. init resets and signs in the demo service, fixes its saved-track, local-file
 * and playlist counts, and injects real TracksClient and UsersProfileClient instances. The profile
 * must be loaded before the details; loadedModel does that first step. detailsOf wraps
 * loadProfileDetails in a task whose optional result the fixture's wait can return. Failures and
 * latency are set per path on the service, and the requests it recorded are read back to count
 * fetches.
 */
#include "MainScreen/HeaderViewModel.h"
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "Networking/TracksClient.h"
#include "Networking/UsersProfileClient.h"
#include "RecordIds.h"

#include <QCoroTask>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = HeaderViewModel::State::Kind;

namespace {

// API paths the model requests; tests make them fail or count the requests sent to them.
const QString profilePath = u"/v1/me"_s;
const QString followingPath = u"/v1/me/following"_s;
const QString playlistsPath = u"/v1/me/playlists"_s;
const QString savedTracksPath = u"/v1/me/tracks"_s;
// One page each, so each detail is one request.
constexpr qint64 savedTracksCount = 30;
constexpr qint64 localFilesCount = 3;
// Liked Songs counts its local files too, as the library's total does.
constexpr qint64 likedSongsCount = savedTracksCount + localFilesCount;
// value_or(noCount) turns an absent count into -1, which no real count equals, so absent is told
// apart from 0.
constexpr qint64 noCount = -1;

// The model's details as a value QCoro::waitFor can hold.
QCoro::Task<std::optional<HeaderViewModel::State>> detailsOf(HeaderViewModel &model)
{
    // loadProfileDetails hands the details back instead of storing them on the model, which
    // detailsFillTheThreeFields relies on.
    const HeaderViewModel::State details = co_await model.loadProfileDetails();
    co_return details;
}

} // namespace

class HeaderViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // The profile behind the picture
    void profileLoads();
    void failedProfileIsAnError();
    void profileLoadIsIgnoredOnceTheHeaderLeft();

    // The details behind the tap
    void detailsFillTheThreeFields();
    void failingFetchGivesItsFallback_data();
    void failingFetchGivesItsFallback();
    void detailsWithoutAProfileAreAnError();
    void detailFetchesRunAtOnce();
    void tapShowsTheLoadingCircleUntilTheDetailsArrive();
    void destroyingTheModelMidLoadIsHarmless_data();
    void destroyingTheModelMidLoadIsHarmless();

    // The feedback badge
    void feedbackShowsThenHides();
    void earlierResetHidesALaterFeedback();

private:
    DemoService &service() { return m_demo.service(); }
    // A model with the profile loaded.
    std::unique_ptr<HeaderViewModel> loadedModel();

    DemoServiceFixture m_demo;
};

void HeaderViewModelTest::init()
{
    m_demo.reset();
    m_demo.signIn();
    // With 30 saved tracks and 3 local files, the saved-tracks amount is expected to be 33.
    service().setSavedTracksCount(int(savedTracksCount));
    service().setLocalFilesCount(int(localFilesCount));
    service().setPlaylistsCount(20);
    // Real clients are injected rather than mocks, so every fetch below is a request the demo
    // service records.
    InjectedValues::tracksClient.setCurrentValue(std::make_shared<TracksClient>());
    InjectedValues::usersProfileClient.setCurrentValue(std::make_shared<UsersProfileClient>());
}

std::unique_ptr<HeaderViewModel> HeaderViewModelTest::loadedModel()
{
    auto model = std::make_unique<HeaderViewModel>();
    // Waits for the profile load to end; a failed load leaves the model in Error instead of
    // stopping the test.
    m_demo.wait(model->loadProfile());
    return model;
}

void HeaderViewModelTest::profileLoads()
{
    HeaderViewModel model;
    // A new model reports loading before any request has been made.
    QCOMPARE(model.state().kind(), Kind::isLoading);
    QCOMPARE(model.profileKind(), HeaderViewModel::ProfileKind::IsLoading);
    QSignalSpy changed(&model, &HeaderViewModel::stateChanged);

    m_demo.wait(model.loadProfile());

    QCOMPARE(model.profileKind(), HeaderViewModel::ProfileKind::Loaded);
    QCOMPARE(model.state().value()->id, service().userId());
    QVERIFY(model.pictureURL().isValid());
    QCOMPARE(model.pictureURL(), *model.state().value()->imageURL());
    // A single stateChanged means the load went from loading to loaded with no step in between.
    QCOMPARE(changed.count(), 1);
}

void HeaderViewModelTest::failedProfileIsAnError()
{
    // failNext with a count of 1 breaks only this profile load, so the reload below succeeds.
    service().failNext(profilePath, 1, {200, {}, true});
    const auto model = loadedModel();

    QCOMPARE(model->profileKind(), HeaderViewModel::ProfileKind::Error);
    // An errored profile gives an empty picture URL.
    QVERIFY(model->pictureURL().isEmpty());

    // The next appearance loads it again.
    m_demo.wait(model->loadProfile());
    QCOMPARE(model->profileKind(), HeaderViewModel::ProfileKind::Loaded);
}

void HeaderViewModelTest::profileLoadIsIgnoredOnceTheHeaderLeft()
{
    service().setLatency(100ms);
    HeaderViewModel model;
    QSignalSpy changed(&model, &HeaderViewModel::stateChanged);

    model.startLoadingProfile();
    // Cancelled right after starting: the request still reaches the service, but its reply must
    // not change the model.
    model.cancelLoadingProfile();
    QTRY_COMPARE(m_demo.requestsTo(profilePath).size(), 1);
    // Long past the reply.
    QTest::qWait(500);

    // With 100 ms latency inside the 500 ms wait, the reply has arrived; the model is still
    // loading and never signalled, so the reply was dropped.
    QCOMPARE(model.profileKind(), HeaderViewModel::ProfileKind::IsLoading);
    QCOMPARE(changed.count(), 0);
}

void HeaderViewModelTest::detailsFillTheThreeFields()
{
    // The expected followed-artists count is read through the client itself instead of being fixed
    // here.
    const Result<qint64> followedArtists = m_demo.wait(UsersProfileClient().getFollowedArtistsAmount());
    QVERIFY(followedArtists && *followedArtists > 0);
    QStringList owned;
    // Collects owned playlist ids until the service returns an empty one; the details must list
    // exactly these, in this order.
    for (int i = 0; !service().ownedPlaylistId(i).isEmpty(); ++i)
        owned.append(service().ownedPlaylistId(i));
    QVERIFY(!service().followedPlaylistId(0).isEmpty());
    const auto model = loadedModel();

    const std::optional<HeaderViewModel::State> details = m_demo.wait(detailsOf(*model));

    QCOMPARE(details->kind(), Kind::loaded);
    QCOMPARE(details->value()->id, service().userId());
    QCOMPARE(details->value()->followings.value_or(noCount), *followedArtists);
    QVERIFY(details->value()->playlists);
    QCOMPARE(idsOf(*details->value()->playlists), owned);
    // The expected 33 is saved tracks plus local files.
    QCOMPARE(details->value()->savedTracksAmount.value_or(noCount), likedSongsCount);
    // Giving the details back leaves the state to the caller.
    QVERIFY(!model->state().value()->followings);
}

void HeaderViewModelTest::failingFetchGivesItsFallback_data()
{
    QTest::addColumn<QString>("failingPath");

    QTest::newRow("followed artists: 0") << followingPath;
    QTest::newRow("playlists: none") << playlistsPath;
    QTest::newRow("saved tracks: no count") << savedTracksPath;
}

void HeaderViewModelTest::failingFetchGivesItsFallback()
{
    QFETCH(QString, failingPath);
    const Result<qint64> followedArtists = m_demo.wait(UsersProfileClient().getFollowedArtistsAmount());
    QVERIFY(followedArtists && *followedArtists > 0);
    const auto model = loadedModel();
    // Set after the profile has loaded, so only the one detail fetch on the row's path fails.
    service().failNext(failingPath, 1, {200, {}, true});

    const std::optional<HeaderViewModel::State> details = m_demo.wait(detailsOf(*model));

    QCOMPARE(details->kind(), Kind::loaded);
    const UserProfile &profile = *details->value();
    // Only the failing detail falls back: a failed followings fetch gives 0, and in other rows
    // followings keeps the real count.
    QCOMPARE(profile.followings.value_or(noCount), failingPath == followingPath ? 0 : *followedArtists);
    // A failed fetch leaves the playlists unknown, not empty.
    QCOMPARE(profile.playlists.has_value(), failingPath != playlistsPath);
    // A failed saved-tracks fetch leaves the amount empty, read as -1, not 0.
    QCOMPARE(profile.savedTracksAmount.value_or(noCount), failingPath == savedTracksPath ? noCount : likedSongsCount);
}

void HeaderViewModelTest::detailsWithoutAProfileAreAnError()
{
    HeaderViewModel model;

    const std::optional<HeaderViewModel::State> details = m_demo.wait(detailsOf(model));

    // Without a loaded profile, the returned state stays loading, the model turns to Error, and no
    // request is sent at all.
    QCOMPARE(details->kind(), Kind::isLoading);
    QCOMPARE(model.profileKind(), HeaderViewModel::ProfileKind::Error);
    QVERIFY(service().receivedRequests().isEmpty());
}

void HeaderViewModelTest::detailFetchesRunAtOnce()
{
    const auto model = loadedModel();
    service().clearReceivedRequests();
    // Each reply is held back this long: fetches made one after another would reach
    // the service at least this far apart.
    service().setLatency(3s);
    std::optional<HeaderViewModel::State> details;

    // Connecting a handler instead of waiting lets the test watch the requests arrive while the
    // details task is still suspended.
    QCoro::connect(detailsOf(*model), model.get(),
                   [&details](const std::optional<HeaderViewModel::State> &state) { details = state; });

    // All three requests must arrive within 2 s; with 3 s held on each reply, fetches made in
    // sequence could not have sent the later ones in time.
    QTRY_VERIFY_WITH_TIMEOUT(m_demo.requestsTo(followingPath).size() == 1
                                 && m_demo.requestsTo(playlistsPath).size() == 1
                                 && m_demo.requestsTo(savedTracksPath).size() == 1,
                             2000);
    // No reply has come back yet, so the details are still pending.
    QVERIFY(!details);
    QTRY_VERIFY_WITH_TIMEOUT(details, 20'000);
    QCOMPARE(details->kind(), Kind::loaded);
    // Exactly three requests: loading the details does not fetch the profile again.
    QCOMPARE(service().receivedRequests().size(), 3);
}

void HeaderViewModelTest::tapShowsTheLoadingCircleUntilTheDetailsArrive()
{
    const auto model = loadedModel();
    service().clearReceivedRequests();
    service().setLatency(200ms);
    QSignalSpy loading(model.get(), &HeaderViewModel::isProfileLoadingChanged);
    QSignalSpy changed(model.get(), &HeaderViewModel::stateChanged);
    QSignalSpy fetched(model.get(), &HeaderViewModel::usersPlaylistsFetched);

    // openProfile starts loading the details and shows the loading circle, but the profile screen
    // appears only once the load ends.
    model->openProfile();
    QVERIFY(model->isProfileLoading());
    QVERIFY(!model->profileScreenModel());
    // Taps while the details load start nothing more.
    model->openProfile();
    QTRY_VERIFY_WITH_TIMEOUT(!model->isProfileLoading(), 20'000);
    // The fresh list goes to the deck, so a playlist made since launch can take likes.
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(idsOf(fetched.first().first().value<QList<SimplifiedPlaylist>>()),
             idsOf(*model->state().value()->playlists));
    // Presented once the details are in, made from them.
    QVERIFY(model->profileScreenModel());
    QCOMPARE(model->profileScreenModel()->userProfile().savedTracksAmount, model->state().value()->savedTracksAmount);
    model->dismissProfile();
    QVERIFY(!model->profileScreenModel());

    // Loading turned on and then off once; the single stateChanged shows that, unlike detailsOf, a
    // tap stores the details in the state.
    QCOMPARE(loading.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model->state().value()->savedTracksAmount.value_or(noCount), likedSongsCount);
    QVERIFY(model->state().value()->followings);
    // One followings request shows that the second tap started no second load.
    QCOMPARE(m_demo.requestsTo(followingPath).size(), 1);
}

void HeaderViewModelTest::destroyingTheModelMidLoadIsHarmless_data()
{
    QTest::addColumn<bool>("tapped");
    QTest::addColumn<QString>("pendingPath");

    QTest::newRow("loading the profile") << false << profilePath;
    // In the details row the test waits for saved tracks, one of the requests the details load
    // makes.
    QTest::newRow("loading the details") << true << savedTracksPath;
}

void HeaderViewModelTest::destroyingTheModelMidLoadIsHarmless()
{
    QFETCH(bool, tapped);
    QFETCH(QString, pendingPath);
    // The details row needs a loaded profile before it can tap; the profile row starts from a
    // fresh model.
    auto model = tapped ? loadedModel() : std::make_unique<HeaderViewModel>();
    service().clearReceivedRequests();
    service().setLatency(200ms);

    if (tapped)
        model->openProfile();
    else
        model->startLoadingProfile();
    QTRY_COMPARE(m_demo.requestsTo(pendingPath).size(), 1);
    const QPointer<HeaderViewModel> watched(model.get());
    // Destroyed while its request is still held by the 200 ms latency; the QPointer confirms the
    // object is gone.
    model.reset();
    QVERIFY(!watched);
    // Long past the replies: the work resumes without its model.
    QTest::qWait(800);
}

void HeaderViewModelTest::feedbackShowsThenHides()
{
    HeaderViewModel model;
    QCOMPARE(model.feedbackType(), FeedbackType::None);
    QSignalSpy changed(&model, &HeaderViewModel::feedbackTypeChanged);

    // The badge shows and emits once; showing the same type again emits nothing more.
    model.showFeedback(FeedbackType::SavedToPlaylist);
    QCOMPARE(model.feedbackType(), FeedbackType::SavedToPlaylist);
    QCOMPARE(changed.count(), 1);
    model.showFeedback(FeedbackType::SavedToPlaylist);
    QCOMPARE(changed.count(), 1);

    // The badge hides on its own within 5 s, emitting a second time.
    QTRY_COMPARE_WITH_TIMEOUT(model.feedbackType(), FeedbackType::None, 5000);
    QCOMPARE(changed.count(), 2);
}

void HeaderViewModelTest::earlierResetHidesALaterFeedback()
{
    HeaderViewModel model;
    QStringList sequence;
    // Records each badge value by its enum key name, so the order of changes can be compared as
    // text.
    connect(&model, &HeaderViewModel::feedbackTypeChanged, this, [&] {
        sequence.append(QString::fromLatin1(QMetaEnum::fromType<FeedbackType>().valueToKey(int(model.feedbackType()))));
    });

    model.showFeedback(FeedbackType::SavedToPlaylist);
    // The second badge comes a second into the first one, so the first badge's reset falls due
    // before the second badge's own.
    QTest::qWait(1000);
    // Due together with the second feedback's own reset, and queued before it.
    QTimer::singleShot(HeaderViewModel::feedbackDuration, this, [&] { sequence.append(u"second's reset due"_s); });
    model.showFeedback(FeedbackType::GenresSelected);
    // Four entries: both badges, one hide to None, and the marker.
    QTRY_COMPARE_WITH_TIMEOUT(sequence.size(), 4, 5000);

    // The first badge's reset hides the second badge early: None arrives before the second badge's
    // own reset falls due.
    QCOMPARE(sequence, (QStringList{u"SavedToPlaylist"_s, u"GenresSelected"_s, u"None"_s, u"second's reset due"_s}));
}

QTEST_MAIN(HeaderViewModelTest)
#include "HeaderViewModelTest.moc"
