#include "MainScreen/TrackSaveManager.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"
#include "DemoServiceFixture.h"
#include "Networking/UsersProfileClient.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManaging.h"

#include <QTest>
#include <QTimer>

namespace {

std::shared_ptr<PendingSavesStorageManaging> queue()
{
    return InjectedValues::pendingSavesStorageManager.currentValue();
}

std::shared_ptr<TrackSaveManager> manager()
{
    return InjectedValues::trackSaveManager.currentValue();
}

} // namespace

// The queue of likes the service has not taken yet, as it drains.
class TrackSaveManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrackSaveManager::retryOnEverySuccessfulRequest(); }
    void init();

    void retryGoesOldestFirstAndSendsAFailureToTheBack();
    void anotherRequestsSuccessDrainsTheQueue();
    void aFailureHoldsOffRetriesFromOtherRequests();
    void aLikeIsQueuedWhileItIsSent();
    void aLikeFailingAfterLogoutIsNotQueued();

private:
    // The n-th track of the catalogue, liked for Liked Songs.
    QString id(int n) const { return m_demo.service().catalogueTrackIds().at(n); }
    PendingSave liked(int n) const { return {id(n), std::nullopt}; }
    QStringList savedIDsInSendingOrder() const;
    void requestProfile() const
    {
        QVERIFY(DemoServiceFixture::wait(UsersProfileClient().getUserProfile()).has_value());
    }

    DemoServiceFixture m_demo;
};

void TrackSaveManagerTest::init()
{
    m_demo.reset();
    m_demo.signIn();
    m_demo.service().clearReceivedRequests();
}

QStringList TrackSaveManagerTest::savedIDsInSendingOrder() const
{
    QStringList ids;
    for (const auto &request : m_demo.requestsTo(QStringLiteral("/v1/me/tracks"))) {
        if (request.method == "PUT")
            ids.append(QString::fromLatin1(request.rawQuery.mid(qsizetype(strlen("ids=")))));
    }
    return ids;
}

void TrackSaveManagerTest::retryGoesOldestFirstAndSendsAFailureToTheBack()
{
    for (int n : {0, 1, 2})
        queue()->addPendingSave(liked(n));
    m_demo.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {.status = 503});

    DemoServiceFixture::wait(manager()->retryPendingSaves());
    // The first failure ends the round: the service is not taking saves now.
    QCOMPARE(savedIDsInSendingOrder(), QStringList{id(0)});
    QCOMPARE(queue()->pendingSaves(), (QList<PendingSave>{liked(1), liked(2), liked(0)}));

    DemoServiceFixture::wait(manager()->retryPendingSaves());
    QCOMPARE(savedIDsInSendingOrder(), (QStringList{id(0), id(1), id(2), id(0)}));
    QVERIFY(queue()->pendingSaves().isEmpty());
    for (int n : {0, 1, 2})
        QVERIFY(m_demo.service().savedTrackIds().contains(id(n)));
}

// Likes queued in an earlier run go out as soon as the service answers anything.
void TrackSaveManagerTest::anotherRequestsSuccessDrainsTheQueue()
{
    queue()->addPendingSave(liked(0));
    InjectedValues::trackSaveManager.setCurrentValue(std::make_shared<TrackSaveManager>());

    requestProfile();
    QTRY_VERIFY(queue()->pendingSaves().isEmpty());
    QCOMPARE(savedIDsInSendingOrder(), QStringList{id(0)});
}

// A service that just refused a save is not asked again on every other reply.
void TrackSaveManagerTest::aFailureHoldsOffRetriesFromOtherRequests()
{
    m_demo.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {.status = 500});
    QCOMPARE(DemoServiceFixture::wait(manager()->save(id(0), std::nullopt)), FeedbackType::NotSavedYet);

    requestProfile();
    requestProfile();
    QTest::qWait(50);
    QCOMPARE(savedIDsInSendingOrder(), QStringList{id(0)});
    QCOMPARE(queue()->pendingSaves(), QList<PendingSave>{liked(0)});

    // A like that goes through shows saves work again: the queue follows it.
    QCOMPARE(DemoServiceFixture::wait(manager()->save(id(1), std::nullopt)), FeedbackType::SavedToPlaylist);
    QTRY_VERIFY(queue()->pendingSaves().isEmpty());
    QCOMPARE(savedIDsInSendingOrder(), (QStringList{id(0), id(1), id(0)}));
}

// Closed mid-request, the app still finds the like on its next launch.
void TrackSaveManagerTest::aLikeIsQueuedWhileItIsSent()
{
    m_demo.service().setLatency(std::chrono::milliseconds(200));
    std::optional<FeedbackType> feedback;
    QCoro::connect(manager()->save(id(0), std::nullopt), manager().get(), [&](FeedbackType type) { feedback = type; });
    QCOMPARE(queue()->pendingSaves(), QList<PendingSave>{liked(0)});
    // A retry meanwhile leaves it to the save under way.
    DemoServiceFixture::wait(manager()->retryPendingSaves());
    QTRY_VERIFY(feedback);
    QCOMPARE(*feedback, FeedbackType::SavedToPlaylist);
    QVERIFY(queue()->pendingSaves().isEmpty());
    QCOMPARE(savedIDsInSendingOrder(), QStringList{id(0)});
}

// The like belonged to the account that left; the next one must not get it.
void TrackSaveManagerTest::aLikeFailingAfterLogoutIsNotQueued()
{
    m_demo.service().setLatency(std::chrono::milliseconds(200));
    m_demo.service().failNext(QStringLiteral("/v1/me/tracks"), 1, {.status = 503});
    QTimer::singleShot(50, [] { AuthManager::shared().logout(); });

    QCOMPARE(DemoServiceFixture::wait(manager()->save(id(0), std::nullopt)), FeedbackType::NotSavedYet);
    QVERIFY(queue()->pendingSaves().isEmpty());
}

QTEST_GUILESS_MAIN(TrackSaveManagerTest)
#include "TrackSaveManagerTest.moc"
