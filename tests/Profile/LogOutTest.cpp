#include "App/InjectedValues.h"
#include "App/Navigator.h"
#include "DemoServiceFixture.h"
#include "MainScreen/SoundManager.h"
#include "Profile/ProfileScreenViewModel.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;
using Secret = SecretStoring::Secret;

// Logging out against the demo service: the user's Spotify device falls
// silent before the tokens go, whatever it was still being told.
class LogOutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_demo.reset(DemoServiceFixture::Client::confidential, AppConfiguration::APIMode::development);
        m_demo.signIn();
    }

    void logOutLeavesTheDeviceSilent_data();
    void logOutLeavesTheDeviceSilent();

private:
    DemoServiceFixture m_demo;
};

void LogOutTest::logOutLeavesTheDeviceSilent_data()
{
    QTest::addColumn<bool>("isPlayInFlight");
    QTest::newRow("device playing") << false;
    // The pause can only follow the play's answer, when the tokens would be gone.
    QTest::newRow("play still on its way") << true;
}

void LogOutTest::logOutLeavesTheDeviceSilent()
{
    QFETCH(bool, isPlayInFlight);
    DemoService &service = m_demo.service();
    service.setLatency(std::chrono::milliseconds(200));
    const qsizetype before = service.playerCommands().size();
    SoundManager player;
    Navigator navigator(Navigator::Screen::Main);
    const QString uri = u"spotify:track:"_s + service.catalogueTrackIds().first();
    player.playOnDevice(uri, 240'000);
    // Playing: the app has the device's answer, and the stop sends a pause of its own.
    if (!isPlayInFlight)
        QTRY_VERIFY(player.isPlaying());

    LoadingViewModel loading;
    ProfileScreenViewModel profile{UserProfile()};
    // Only the device's answer can end the wait in time, not the limit.
    profile.setDeviceSilenceLimit(std::chrono::hours(1));
    profile.logOut(&player, &navigator, &loading);
    QCOMPARE(loading.loadingState(), LoadingViewModel::LoadingState::IsShowing);

    // By the time the login screen shows, the device has taken the pause.
    QTRY_COMPARE(navigator.currentScreen(), Navigator::Screen::Login);
    QCOMPARE(service.playerCommands().mid(before), (QStringList{u"play %1 80000"_s.arg(uri), u"pause"_s}));
    QVERIFY(!service.playerState().isPlaying);
    QCOMPARE(loading.loadingState(), LoadingViewModel::LoadingState::IsHidden);
    QVERIFY(!InjectedValues::secretStore.currentValue()->secret(Secret::accessToken));
}

QTEST_MAIN(LogOutTest)
#include "LogOutTest.moc"
