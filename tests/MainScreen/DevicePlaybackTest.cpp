#include "MainScreen/DevicePlayback.h"
#include "App/InjectedValues.h"
#include "DemoServiceFixture.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(DemoService::Failure)

// Tracks without a clip, played on the user's Spotify device through the demo's one device.
class DevicePlaybackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_demo.reset();
        m_demo.signIn();
    }

    void windowOfATrack_data();
    void windowOfATrack();
    void playsPausesAndPlaysOn();
    void nextTrackReplacesTheCurrentOne();
    void pauseRightAfterPlayLeavesTheDeviceSilent();
    void idleDeviceIsWokenByName();
    void refusalSaysWhyAndSendsNoPause_data();
    void refusalSaysWhyAndSendsNoPause();
    void refusedNextTrackSilencesTheLastOne();
    void resumeAfterARefusalTriesAgain();

private:
    DemoService &service() { return m_demo.service(); }
    // The track URI of a catalogue track, which the demo's player knows.
    [[nodiscard]] QString uriOf(int index) const
    {
        return u"spotify:track:"_s + m_demo.service().catalogueTrackIds().at(index);
    }
    // Stops and waits for the device to go quiet, so the playback's end sends
    // no pause that a later test would meet.
    void silence(DevicePlayback &playback)
    {
        playback.stop();
        QTRY_VERIFY(!service().playerState().isPlaying);
    }

    DemoServiceFixture m_demo;
};

void DevicePlaybackTest::windowOfATrack_data()
{
    QTest::addColumn<std::optional<qint64>>("durationMs");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("lengthMs");

    QTest::newRow("unknown length") << std::optional<qint64>() << qint64(0) << qint64(30'000);
    QTest::newRow("four minutes") << std::optional<qint64>(240'000) << qint64(80'000) << qint64(30'000);
    // A third in would leave less than the window.
    QTest::newRow("forty seconds") << std::optional<qint64>(40'000) << qint64(10'000) << qint64(30'000);
    QTest::newRow("shorter than the window") << std::optional<qint64>(20'000) << qint64(0) << qint64(20'000);
    QTest::newRow("negative") << std::optional<qint64>(-5) << qint64(0) << qint64(30'000);
}

void DevicePlaybackTest::windowOfATrack()
{
    QFETCH(std::optional<qint64>, durationMs);
    QTEST(DevicePlayback::windowStartMs(durationMs), "startMs");
    QTEST(DevicePlayback::windowLengthMs(durationMs), "lengthMs");
}

void DevicePlaybackTest::playsPausesAndPlaysOn()
{
    DevicePlayback playback;
    const QString uri = uriOf(3);
    playback.play(uri, 240'000);
    QTRY_VERIFY(playback.isPlaying());
    QCOMPARE(service().playerState().uri, uri);
    QCOMPARE(service().playerState().positionMs, 80'000);
    QVERIFY(service().playerState().isPlaying);
    QCOMPARE(playback.notice(), DeviceNotice::None);

    playback.pause();
    QVERIFY(!playback.isPlaying());
    QTRY_VERIFY(!service().playerState().isPlaying);

    playback.resume();
    QTRY_VERIFY(playback.isPlaying());
    QVERIFY(service().playerState().isPlaying);
    QCOMPARE(service().playerState().uri, uri);
    // Played on from where the window was paused, never from before its start.
    QVERIFY(service().playerState().positionMs >= 80'000);
    QVERIFY(service().playerState().positionMs < 80'000 + DevicePlayback::window.count());
    silence(playback);
}

void DevicePlaybackTest::nextTrackReplacesTheCurrentOne()
{
    DevicePlayback playback;
    playback.play(uriOf(3), std::nullopt);
    playback.play(uriOf(4), std::nullopt);
    QTRY_VERIFY(playback.isPlaying());
    QTRY_COMPARE(service().playerState().uri, uriOf(4));

    playback.stop();
    QVERIFY(!playback.isPlaying());
    QCOMPARE(playback.progress(), 0.0);
    QTRY_VERIFY(!service().playerState().isPlaying);
}

// The pause goes after the play it follows, never beside it.
void DevicePlaybackTest::pauseRightAfterPlayLeavesTheDeviceSilent()
{
    service().setLatency(std::chrono::milliseconds(30));
    const qsizetype before = service().playerCommands().size();
    DevicePlayback playback;
    playback.play(uriOf(6), 240'000);
    playback.pause();
    playback.resume();
    playback.pause();
    QTRY_COMPARE(service().playerCommands().mid(before), (QStringList{u"play %1 80000"_s.arg(uriOf(6)), u"pause"_s}));
    QVERIFY(!service().playerState().isPlaying);
    QVERIFY(!playback.isPlaying());
    // A later command goes after anything still queued: nothing else was left to send.
    playback.play(uriOf(9), std::nullopt);
    QTRY_VERIFY(playback.isPlaying());
    QCOMPARE(service().playerCommands().mid(before),
             (QStringList{u"play %1 80000"_s.arg(uriOf(6)), u"pause"_s, u"play %1 0"_s.arg(uriOf(9))}));
    silence(playback);
}

// Spotify open but idle: no active device, yet one is listed, and naming it plays there.
void DevicePlaybackTest::idleDeviceIsWokenByName()
{
    service().setDeviceIdle(true);
    DevicePlayback playback;
    playback.play(uriOf(7), 240'000);
    QTRY_VERIFY(playback.isPlaying());
    QCOMPARE(service().playerState().uri, uriOf(7));
    QCOMPARE(playback.notice(), DeviceNotice::None);
    const auto plays = m_demo.requestsTo(u"/v1/me/player/play"_s);
    QCOMPARE(plays.size(), 2);
    QCOMPARE(plays.first().rawQuery, QByteArray());
    QCOMPARE(plays.last().rawQuery, QByteArray("device_id=demo-device"));
    QCOMPARE(m_demo.requestsTo(u"/v1/me/player/devices"_s).size(), 1);

    // Active from then on: the next track needs no look-up.
    service().clearReceivedRequests();
    playback.play(uriOf(8), 240'000);
    QTRY_COMPARE(service().playerState().uri, uriOf(8));
    QVERIFY(m_demo.requestsTo(u"/v1/me/player/devices"_s).isEmpty());
    silence(playback);
}

void DevicePlaybackTest::refusalSaysWhyAndSendsNoPause_data()
{
    QTest::addColumn<bool>("deviceAvailable");
    QTest::addColumn<bool>("premium");
    QTest::addColumn<DemoService::Failure>("failure");
    QTest::addColumn<DeviceNotice>("notice");

    QTest::newRow("no active device") << false << true << DemoService::Failure{.status = 0}
                                      << DeviceNotice::NoActiveDevice;
    QTest::newRow("free account") << true << false << DemoService::Failure{.status = 0}
                                  << DeviceNotice::PremiumRequired;
    QTest::newRow("server error") << true << true << DemoService::Failure{.status = 500} << DeviceNotice::Unavailable;
    QTest::newRow("dropped connection") << true << true << DemoService::Failure{.status = 200, .dropConnection = true}
                                        << DeviceNotice::Unavailable;
}

void DevicePlaybackTest::refusalSaysWhyAndSendsNoPause()
{
    QFETCH(bool, deviceAvailable);
    QFETCH(bool, premium);
    QFETCH(DemoService::Failure, failure);
    service().setDeviceAvailable(deviceAvailable);
    if (!premium) {
        InjectedValues::secretStore.currentValue()->setSecret(
            SecretStoring::Secret::accessToken, service().issueAccessToken(DemoService::Account::unnamedUser));
    }
    if (failure.status != 0)
        service().failNext(u"/v1/me/player/play"_s, 1, failure);
    const QStringList commandsBefore = service().playerCommands();

    DevicePlayback playback;
    QSignalSpy notices(&playback, &DevicePlayback::noticeChanged);
    playback.play(uriOf(3), 240'000);
    QVERIFY(notices.wait());
    QTEST(playback.notice(), "notice");
    QVERIFY(!playback.isPlaying());

    service().clearReceivedRequests();
    playback.pause();
    // Back to a device that plays: the next play goes after anything the pause sent.
    service().setDeviceAvailable(true);
    m_demo.signIn();
    playback.resume();
    QTRY_VERIFY(playback.isPlaying());
    QVERIFY(m_demo.requestsTo(u"/v1/me/player/pause"_s).isEmpty());
    QCOMPARE(service().playerCommands(), commandsBefore + QStringList{u"play %1 80000"_s.arg(uriOf(3))});
    silence(playback);
}

// The device still plays the last card's track when the next one is refused: it goes quiet.
void DevicePlaybackTest::refusedNextTrackSilencesTheLastOne()
{
    DevicePlayback playback;
    playback.play(uriOf(3), 240'000);
    QTRY_VERIFY(playback.isPlaying());
    service().failNext(u"/v1/me/player/play"_s, 1, {.status = 500});
    QSignalSpy notices(&playback, &DevicePlayback::noticeChanged);
    playback.play(uriOf(4), 240'000);
    QVERIFY(notices.wait());
    QCOMPARE(playback.notice(), DeviceNotice::Unavailable);
    QVERIFY(!playback.isPlaying());
    QTRY_VERIFY(!service().playerState().isPlaying);
    QCOMPARE(service().playerState().uri, uriOf(3));
}

// Once the user opened Spotify somewhere, play tries again and the line goes.
void DevicePlaybackTest::resumeAfterARefusalTriesAgain()
{
    service().setDeviceAvailable(false);
    DevicePlayback playback;
    QSignalSpy notices(&playback, &DevicePlayback::noticeChanged);
    playback.play(uriOf(5), 240'000);
    QVERIFY(notices.wait());
    QCOMPARE(playback.notice(), DeviceNotice::NoActiveDevice);

    service().setDeviceAvailable(true);
    playback.resume();
    QTRY_VERIFY(playback.isPlaying());
    QCOMPARE(playback.notice(), DeviceNotice::None);
    QCOMPARE(service().playerState().uri, uriOf(5));
    QCOMPARE(service().playerState().positionMs, 80'000);
    silence(playback);
}

QTEST_GUILESS_MAIN(DevicePlaybackTest)
#include "DevicePlaybackTest.moc"
