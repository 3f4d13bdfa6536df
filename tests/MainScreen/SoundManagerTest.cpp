/*
 * Exercises SoundManager with real audio decoding: DemoTune WAV clips are played, paused, resumed,
 * stopped, preloaded and replaced, and the tests check hasPlayer, isPlaying, progress and the
 * change signals. play and preload return QCoro tasks. The helpers block on them with
 * QCoro::waitFor, while the overlap tests hold the task and await it later. The manager's direct
 * QTimer and QMediaPlayer children are counted to show that one progress timer is active while a
 * clip plays and that preloading keeps exactly two players. init gives each test a fresh manager.
 */
#include "MainScreen/SoundManager.h"
#include "Demo/DemoTune.h"
#include "DemoServiceFixture.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The demo service's clips for two tracks: WAVs of 6 to 10 seconds.
const QByteArray &clip()
{
    // Generated once and kept in a function-local static, so every test reuses the same bytes.
    static const QByteArray bytes = DemoTune::wav("4uLU6hMCjMI75M1A2tKUQC");
    return bytes;
}

const QByteArray &otherClip()
{
    static const QByteArray bytes = DemoTune::wav("7ouMYWpwJ422jRcDASZB7P");
    return bytes;
}

// This is not audio at all, and is used wherever loading must fail.
const QByteArray garbage = QByteArrayLiteral("this is text, not a sound");

// This is longer than the longest clip, so progress has time to reach the end and wrap around.
constexpr int clipTimeoutMSecs = 15'000;

// Only active, direct-child timers are counted; the tests read a count of one as progress updates
// running.
qsizetype runningTimers(const SoundManager &manager)
{
    const QList<QTimer *> timers = manager.findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return std::count_if(timers.cbegin(), timers.cend(), [](const QTimer *timer) { return timer->isActive(); });
}

void play(SoundManager &manager, const QByteArray &bytes)
{
    // waitFor spins the event loop until the play task completes, so the clip has loaded (or
    // failed to) on return.
    QCoro::waitFor(manager.play(bytes));
}

void preload(SoundManager &manager, const QByteArray &bytes)
{
    QCoro::waitFor(manager.preload(bytes));
}

qsizetype players(const SoundManager &manager)
{
    // Only direct children are counted, and the preload tests expect this to stay at two.
    return manager.findChildren<QMediaPlayer *>(Qt::FindDirectChildrenOnly).size();
}

} // namespace

class SoundManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_manager = std::make_unique<SoundManager>(); }
    void cleanup() { m_manager.reset(); }

    void playsInALoop();
    void pauseFreezesProgressAndResumeMovesIt();
    void secondPlayReplacesTheFirst();
    void newestOfOverlappingPlaysWins_data();
    void newestOfOverlappingPlaysWins();
    void clipThatDoesNotLoadLeavesNoPlayer_data();
    void clipThatDoesNotLoadLeavesNoPlayer();
    void stopLeavesNothingRunning();
    void stopDropsAPlayStillLoading();
    void pauseWhileLoadingHoldsTheClip_data();
    void pauseWhileLoadingHoldsTheClip();
    void withoutPlayerNothingRuns();
    void resetProgressSetsZeroAndStopsUpdates();
    void destroyedWhileLoading();
    void preloadedClipPlaysAtOnce_data();
    void preloadedClipPlaysAtOnce();
    void preloadLeavesThePlayingClipAlone();
    void twoPlayersServeEveryClip();
    void deviceTrackBetweenClips();

private:
    std::unique_ptr<SoundManager> m_manager;
};

void SoundManagerTest::playsInALoop()
{
    SoundManager &manager = *m_manager;
    QCOMPARE(manager.progress(), 0.0);
    play(manager, clip());
    QVERIFY(manager.hasPlayer());
    QVERIFY(manager.isPlaying());
    QCOMPARE(runningTimers(manager), 1);

    // progress runs from 0 to 1 over the clip; passing 0.8 and later dropping under 0.5 shows that
    // it wrapped.
    QTRY_VERIFY_WITH_TIMEOUT(manager.progress() > 0.8, clipTimeoutMSecs);
    // Past the end of the clip it starts over instead of stopping at 1.
    QTRY_VERIFY_WITH_TIMEOUT(manager.progress() < 0.5, clipTimeoutMSecs);
    QVERIFY(manager.isPlaying());
}

void SoundManagerTest::pauseFreezesProgressAndResumeMovesIt()
{
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);

    manager.pause();
    QVERIFY(!manager.isPlaying());
    QVERIFY(manager.hasPlayer());
    QCOMPARE(runningTimers(manager), 0);
    const double paused = manager.progress();
    // Half a second with no change shows that no timer is still updating progress.
    QTest::qWait(500);
    QCOMPARE(manager.progress(), paused);

    manager.resume();
    QVERIFY(manager.isPlaying());
    QCOMPARE(runningTimers(manager), 1);
    QTRY_VERIFY(manager.progress() > paused);
}

void SoundManagerTest::secondPlayReplacesTheFirst()
{
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);

    QSignalSpy isPlayingChanges(&manager, &SoundManager::isPlayingChanged);
    play(manager, otherClip());
    QVERIFY(manager.hasPlayer());
    QVERIFY(manager.isPlaying());
    // Dropped and then playing again.
    QCOMPARE(isPlayingChanges.size(), 2);
    QCOMPARE(runningTimers(manager), 1);
    // The total timer count, active or not, is one, so the first play left no timer behind.
    QCOMPARE(manager.findChildren<QTimer *>(Qt::FindDirectChildrenOnly).size(), 1);
}

void SoundManagerTest::newestOfOverlappingPlaysWins_data()
{
    QTest::addColumn<QByteArray>("older");
    QTest::addColumn<QByteArray>("newer");
    QTest::addColumn<bool>("playing");
    QTest::newRow("a clip, then garbage") << clip() << garbage << false;
    QTest::newRow("garbage, then a clip") << garbage << clip() << true;
}

// The older play is still loading when the newer one starts.
void SoundManagerTest::newestOfOverlappingPlaysWins()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, newer);
    QFETCH(bool, playing);
    SoundManager &manager = *m_manager;
    QSignalSpy playerChanges(&manager, &SoundManager::hasPlayerChanged);

    // Both plays start before either is awaited, so the older one is still loading. The newer one
    // is awaited first.
    QCoro::Task<> olderPlay = manager.play(older);
    QCoro::Task<> newerPlay = manager.play(newer);
    QCoro::waitFor(std::move(newerPlay));
    QCoro::waitFor(std::move(olderPlay));

    QCOMPARE(manager.hasPlayer(), playing);
    QCOMPARE(manager.isPlaying(), playing);
    // With garbage as the newer play there is no player and no hasPlayerChanged at all, so the
    // older clip that loaded was never installed.
    QCOMPARE(playerChanges.size(), playing ? 1 : 0);
    QCOMPARE(runningTimers(manager), playing ? 1 : 0);
}

void SoundManagerTest::clipThatDoesNotLoadLeavesNoPlayer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << garbage;
    QTest::newRow("empty") << QByteArray();
}

void SoundManagerTest::clipThatDoesNotLoadLeavesNoPlayer()
{
    QFETCH(QByteArray, bytes);
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);
    const double before = manager.progress();

    play(manager, bytes);
    QVERIFY(!manager.hasPlayer());
    QVERIFY(!manager.isPlaying());
    // A failed load drops the player but leaves progress where it was instead of resetting it.
    QCOMPARE(manager.progress(), before);
    QCOMPARE(runningTimers(manager), 0);
}

void SoundManagerTest::stopLeavesNothingRunning()
{
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);

    manager.stop();
    QVERIFY(!manager.hasPlayer());
    QVERIFY(!manager.isPlaying());
    QCOMPARE(runningTimers(manager), 0);
}

void SoundManagerTest::stopDropsAPlayStillLoading()
{
    SoundManager &manager = *m_manager;
    QCoro::Task<> loading = manager.play(clip());
    // stop lands before the load finishes; once the task completes, the clip must not be
    // installed.
    manager.stop();
    QCoro::waitFor(std::move(loading));
    QVERIFY(!manager.hasPlayer());
    QVERIFY(!manager.isPlaying());
    QCOMPARE(runningTimers(manager), 0);
}

void SoundManagerTest::pauseWhileLoadingHoldsTheClip_data()
{
    QTest::addColumn<bool>("resumedWhileLoading");
    QTest::addColumn<bool>("playsWhenLoaded");

    QTest::newRow("paused") << false << false;
    QTest::newRow("paused, then resumed") << true << true;
}

void SoundManagerTest::pauseWhileLoadingHoldsTheClip()
{
    QFETCH(bool, resumedWhileLoading);
    QFETCH(bool, playsWhenLoaded);

    SoundManager &manager = *m_manager;
    QCoro::Task<> loading = manager.play(clip());
    // Pausing before the clip has loaded keeps the player but holds the clip silent, unless a
    // resume follows before the load ends.
    manager.pause();
    if (resumedWhileLoading)
        manager.resume();
    QCoro::waitFor(std::move(loading));
    QVERIFY(manager.hasPlayer());
    QCOMPARE(manager.isPlaying(), playsWhenLoaded);
    QCOMPARE(runningTimers(manager), playsWhenLoaded ? 1 : 0);

    // A held clip starts on resume.
    manager.resume();
    QVERIFY(manager.isPlaying());
    QCOMPARE(runningTimers(manager), 1);
}

void SoundManagerTest::withoutPlayerNothingRuns()
{
    SoundManager &manager = *m_manager;
    QSignalSpy isPlayingChanges(&manager, &SoundManager::isPlayingChanged);
    // With no player, resume, pause and stop change nothing and emit no isPlayingChanged.
    manager.resume();
    QCOMPARE(runningTimers(manager), 0);
    manager.pause();
    manager.stop();
    QVERIFY(!manager.hasPlayer());
    QVERIFY(!manager.isPlaying());
    QCOMPARE(isPlayingChanges.size(), 0);
    QCOMPARE(runningTimers(manager), 0);
}

void SoundManagerTest::resetProgressSetsZeroAndStopsUpdates()
{
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);

    QSignalSpy progressChanges(&manager, &SoundManager::progressChanged);
    // One progressChanged to 0 and the timer stops, yet the player stays and keeps playing.
    manager.resetProgress();
    QCOMPARE(manager.progress(), 0.0);
    QCOMPARE(progressChanges.size(), 1);
    QCOMPARE(runningTimers(manager), 0);
    // The clip plays on until the next play, pause or stop.
    QVERIFY(manager.hasPlayer());
    QVERIFY(manager.isPlaying());
}

void SoundManagerTest::destroyedWhileLoading()
{
    QCoro::Task<> loading = m_manager->play(clip());
    m_manager.reset();
    // The task outlives the manager; the test only requires that awaiting it still returns.
    QCoro::waitFor(std::move(loading));
}

void SoundManagerTest::preloadedClipPlaysAtOnce_data()
{
    QTest::addColumn<std::optional<QByteArray>>("preloaded");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("this clip preloaded") << std::optional(clip()) << true;
    QTest::newRow("another clip preloaded") << std::optional(otherClip()) << false;
    QTest::newRow("nothing preloaded") << std::optional<QByteArray>() << false;
}

// A preloaded clip starts in the same step; any other loads first, as before.
void SoundManagerTest::preloadedClipPlaysAtOnce()
{
    QFETCH(std::optional<QByteArray>, preloaded);
    QFETCH(bool, atOnce);
    SoundManager &manager = *m_manager;
    if (preloaded)
        preload(manager, *preloaded);
    QVERIFY(!manager.hasPlayer());
    QVERIFY(!manager.isPlaying());

    QCoro::Task<> playing = manager.play(clip());
    // isReady straight after play tells whether the task finished in the same step, which happens
    // only when the same bytes were preloaded.
    QCOMPARE(playing.isReady(), atOnce);
    QCOMPARE(manager.isPlaying(), atOnce);
    QCoro::waitFor(std::move(playing));
    QVERIFY(manager.hasPlayer());
    QVERIFY(manager.isPlaying());
    QTRY_VERIFY(manager.progress() > 0);
}

void SoundManagerTest::preloadLeavesThePlayingClipAlone()
{
    SoundManager &manager = *m_manager;
    play(manager, clip());
    QTRY_VERIFY(manager.progress() > 0);
    QSignalSpy isPlayingChanges(&manager, &SoundManager::isPlayingChanged);
    QSignalSpy playerChanges(&manager, &SoundManager::hasPlayerChanged);

    preload(manager, otherClip());
    QVERIFY(manager.isPlaying());
    const double before = manager.progress();
    QTRY_VERIFY(manager.progress() > before);
    QCOMPARE(isPlayingChanges.size(), 0);
    QCOMPARE(playerChanges.size(), 0);
    QCOMPARE(players(manager), 2);
}

// Card after card, the next clip preloaded while the current one plays (a
// clip that does not load among them): the same two players serve them all,
// and each holds one clip at a time.
void SoundManagerTest::twoPlayersServeEveryClip()
{
    QList<QByteArray> clips;
    const QList<QByteArray> ids{"4uLU6hMCjMI75M1A2tKUQC", "7ouMYWpwJ422jRcDASZB7P", "0VjIjW4GlUZAMYd2vXMi3b",
                                "3n3Ppam7vgaVa1iaRUc9Lp", "6habFhsOp2NvshLv26DqMb"};
    // Three rounds of five generated clips, each round followed by garbage, give 18 clips in all.
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray &id : ids)
            clips.append(DemoTune::wav(id));
        clips.append(garbage);
    }
    SoundManager &manager = *m_manager;
    play(manager, clips.first());
    for (qsizetype index = 1; index < clips.size(); ++index) {
        const QByteArray &next = clips.at(index);
        preload(manager, next);
        QCoro::Task<> playing = manager.play(next);
        // Each clip was preloaded just before, so play finishes in the same step even for garbage,
        // which then leaves no player.
        QVERIFY(playing.isReady());
        QCOMPARE(manager.hasPlayer(), next != garbage);
        QCOMPARE(manager.isPlaying(), next != garbage);
        QCOMPARE(players(manager), 2);
        // findChildren searches recursively here, so two temporary files in the whole tree means
        // each of the two players holds one clip.
        QCOMPARE(manager.findChildren<QTemporaryFile *>().size(), 2);
    }
}

// A track without a clip plays on the device in between; the clip after it
// still starts from the idle player, and the device is paused.
void SoundManagerTest::deviceTrackBetweenClips()
{
    DemoServiceFixture demo;
    // The demo service starts from a reset, signed-in state so the device's player state begins
    // fresh.
    demo.reset();
    demo.signIn();
    SoundManager &manager = *m_manager;
    play(manager, clip());
    // The fourth catalogue id is made into a track URI, as the device expects.
    const QString uri = u"spotify:track:"_qs + demo.service().catalogueTrackIds().at(3);

    manager.playOnDevice(uri, 240'000);
    preload(manager, otherClip());
    // A track on the device has no local player, yet it still counts as playing once the device
    // reports it.
    QVERIFY(!manager.hasPlayer());
    QTRY_VERIFY(manager.isPlaying());
    QCOMPARE(demo.service().playerState().uri, uri);
    QVERIFY(demo.service().playerState().isPlaying);

    QCoro::Task<> playing = manager.play(otherClip());
    // otherClip was preloaded while the device played, so it starts in the same step.
    QVERIFY(playing.isReady());
    QVERIFY(manager.hasPlayer());
    QVERIFY(manager.isPlaying());
    QCOMPARE(manager.deviceNotice(), DeviceNotice::None);
    // The device is paused through the service asynchronously, so this polls until its state
    // reports it stopped.
    QTRY_VERIFY(!demo.service().playerState().isPlaying);
}

// QTEST_MAIN creates a full application object rather than a GUI-less one.
QTEST_MAIN(SoundManagerTest)
#include "SoundManagerTest.moc"
