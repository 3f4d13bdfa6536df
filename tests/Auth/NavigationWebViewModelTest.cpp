#include "Auth/NavigationWebViewModel.h"
#include "App/InjectedValues.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "DemoServiceFixture.h"
#include "RecordingURLOpener.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"

#include <QSignalSpy>
#include <QTest>

using Answer = NavigationWebViewModel::Answer;
using LoadingState = LoadingViewModel::LoadingState;
using Secret = SecretStoring::Secret;
using Client = DemoServiceFixture::Client;
using Failure = DemoService::Failure;

Q_DECLARE_METATYPE(Failure)

namespace {

std::optional<QString> stored(Secret which)
{
    return InjectedValues::secretStore.currentValue()->secret(which);
}

} // namespace

// The sign-in sheet's model against the demo accounts service: which
// redirects end the sheet, and the code exchange that follows.
class NavigationWebViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void agreedConsentSignsInAndShowsTheMainScreen_data();
    void agreedConsentSignsInAndShowsTheMainScreen();
    void untrustedOrRefusedRedirectsStoreNothing_data();
    void untrustedOrRefusedRedirectsStoreNothing();
    void pagesBeforeTheRedirectStayInTheSheet();
    void failedExchangeStaysOnTheLoginScreen_data();
    void failedExchangeStaysOnTheLoginScreen();
    void exchangeFinishesAfterTheSheetsModelIsGone();
    void pagesOffTheSignInHostsOpenInTheBrowser_data();
    void pagesOffTheSignInHostsOpenInTheBrowser();
    void barShowsThePagesHost_data();
    void barShowsThePagesHost();

private:
    // The redirect the service answers the current attempt's consent page with.
    QUrl consentRedirect(bool agree);

    DemoServiceFixture m_fixture;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<LoadingViewModel> m_loading;
    std::unique_ptr<NavigationWebViewModel> m_model;
};

void NavigationWebViewModelTest::init()
{
    m_fixture.reset();
    m_navigator = std::make_unique<Navigator>(Navigator::Screen::Login);
    m_loading = std::make_unique<LoadingViewModel>();
    m_model = std::make_unique<NavigationWebViewModel>();
    m_model->setNavigator(m_navigator.get());
    m_model->setLoadingViewModel(m_loading.get());
}

QUrl NavigationWebViewModelTest::consentRedirect(bool agree)
{
    const QUrl authorization = m_model->makeAuthorizationRequest();
    if (authorization.isEmpty())
        qFatal("No authorization URL.");
    return m_fixture.answerConsent(authorization, agree);
}

void NavigationWebViewModelTest::agreedConsentSignsInAndShowsTheMainScreen_data()
{
    QTest::addColumn<Client>("client");
    QTest::newRow("confidential client") << Client::confidential;
    QTest::newRow("public client") << Client::publicClient;
}

void NavigationWebViewModelTest::agreedConsentSignsInAndShowsTheMainScreen()
{
    QFETCH(Client, client);
    m_fixture.reset(client);
    const QUrl redirect = consentRedirect(true);
    QSignalSpy loadingChanged(m_loading.get(), &LoadingViewModel::loadingStateChanged);

    QCOMPARE(m_model->answerNavigation(redirect, false, true), Answer::Dismiss);
    QVERIFY(stored(Secret::authorizationCode));
    QCOMPARE(m_loading->loadingState(), LoadingState::IsShowing);
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);

    QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QCOMPARE(loadingChanged.count(), 2);
    QVERIFY(m_navigator->isMainScreenPresentedModally());
    QVERIFY(stored(Secret::accessToken));
    QVERIFY(stored(Secret::refreshToken));
    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);
}

void NavigationWebViewModelTest::untrustedOrRefusedRedirectsStoreNothing_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("newAttemptSinceConsent");

    QTest::newRow("cancelled consent") << false << false;
    QTest::newRow("code of an earlier attempt") << true << true;
}

void NavigationWebViewModelTest::untrustedOrRefusedRedirectsStoreNothing()
{
    QFETCH(bool, agree);
    QFETCH(bool, newAttemptSinceConsent);
    const QUrl redirect = consentRedirect(agree);
    if (newAttemptSinceConsent)
        m_model->makeAuthorizationRequest();

    QCOMPARE(m_model->answerNavigation(redirect, false, true), Answer::Dismiss);
    QCoreApplication::processEvents();

    QVERIFY(!stored(Secret::authorizationCode));
    QVERIFY(!stored(Secret::accessToken));
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    QVERIFY(m_fixture.requestsTo(QStringLiteral("/api/token")).isEmpty());
}

void NavigationWebViewModelTest::pagesBeforeTheRedirectStayInTheSheet()
{
    const QUrl authorization = m_model->makeAuthorizationRequest();
    QCOMPARE(m_model->answerNavigation(authorization, false, true), Answer::Allow);
    QCOMPARE(m_model->answerNavigation(authorization, true, true), Answer::LoadInPlace);
    QVERIFY(!stored(Secret::authorizationCode));
}

void NavigationWebViewModelTest::failedExchangeStaysOnTheLoginScreen_data()
{
    QTest::addColumn<Failure>("failure");

    QTest::newRow("server error") << Failure{.status = 500, .body = R"({"error":"server_error"})"};
    QTest::newRow("dropped connection") << Failure{.dropConnection = true};
    QTest::newRow("code refused") << Failure{
        .status = 400, .body = R"({"error":"invalid_grant","error_description":"Invalid authorization code"})"};
}

// No token, no main screen: the user sees why and can connect again.
void NavigationWebViewModelTest::failedExchangeStaysOnTheLoginScreen()
{
    QFETCH(Failure, failure);
    const QUrl redirect = consentRedirect(true);
    m_fixture.service().failNext(QStringLiteral("/api/token"), 1, failure);
    QSignalSpy failed(m_model.get(), &NavigationWebViewModel::hasSignInFailedChanged);

    QCOMPARE(m_model->answerNavigation(redirect, false, true), Answer::Dismiss);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsShowing);

    QTRY_VERIFY(m_model->hasSignInFailed());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    QVERIFY(!m_navigator->isMainScreenPresentedModally());
    for (const Secret secret : {Secret::accessToken, Secret::refreshToken, Secret::authorizationCode})
        QVERIFY(!stored(secret));
    const auto settings = InjectedValues::userDefaultsManager.currentValue();
    QVERIFY(!settings->getValue<bool>(UserDefaultsKey::userSignedIn));
    QVERIFY(!settings->getValue<QDateTime>(UserDefaultsKey::expiresIn));

    // Connect again: the message goes with the new attempt, which signs in.
    const QUrl retry = consentRedirect(true);
    QVERIFY(!m_model->hasSignInFailed());
    QCOMPARE(m_model->answerNavigation(retry, false, true), Answer::Dismiss);
    QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
    QVERIFY(stored(Secret::accessToken));
    QVERIFY(!m_model->hasSignInFailed());
}

void NavigationWebViewModelTest::exchangeFinishesAfterTheSheetsModelIsGone()
{
    const QUrl redirect = consentRedirect(true);
    m_fixture.service().setLatency(std::chrono::milliseconds(50));

    QCOMPARE(m_model->answerNavigation(redirect, false, true), Answer::Dismiss);
    m_model.reset();

    QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QVERIFY(stored(Secret::accessToken));
}

void NavigationWebViewModelTest::pagesOffTheSignInHostsOpenInTheBrowser_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("isFollowedLink");
    QTest::addColumn<bool>("isMainFrame");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opensInBrowser");

    const QUrl elsewhere(QStringLiteral("https://help.elsewhere.example/faq"));
    QTest::newRow("link to another site") << elsewhere << true << true << Answer::Reject << true;
    QTest::newRow("page sent to another site") << elsewhere << false << true << Answer::Reject << true;
    QTest::newRow("frame from another site") << elsewhere << false << false << Answer::Allow << false;
    QTest::newRow("plain http elsewhere")
        << QUrl(QStringLiteral("http://elsewhere.example/")) << true << true << Answer::Reject << true;
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd")) << true << true << Answer::Reject
                                << false;
    QTest::newRow("qrc") << QUrl(QStringLiteral("qrc:/qt/qml/Tunvex/App/Main.qml")) << true << true << Answer::Reject
                         << false;
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << true << true << Answer::Reject
                                << false;
    QTest::newRow("Spotify's sign-up page")
        << QUrl(QStringLiteral("https://www.spotify.com/signup")) << true << true << Answer::LoadInPlace << false;
}

void NavigationWebViewModelTest::pagesOffTheSignInHostsOpenInTheBrowser()
{
    QFETCH(QUrl, url);
    QFETCH(bool, isFollowedLink);
    QFETCH(bool, isMainFrame);
    QFETCH(Answer, answer);
    QFETCH(bool, opensInBrowser);
    auto opener = std::make_shared<RecordingURLOpener>();
    InjectedValues::urlOpener.setCurrentValue(opener);
    m_model->makeAuthorizationRequest();

    QCOMPARE(m_model->answerNavigation(url, isFollowedLink, isMainFrame), answer);
    QCOMPARE(opener->opened, opensInBrowser ? QList<QUrl>{url} : QList<QUrl>{});
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    QVERIFY(!stored(Secret::authorizationCode));
}

void NavigationWebViewModelTest::barShowsThePagesHost_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("host");

    QTest::newRow("Spotify") << QUrl(QStringLiteral("https://accounts.spotify.com/en/login?continue=x"))
                             << QStringLiteral("accounts.spotify.com");
    QTest::newRow("with its port") << QUrl(QStringLiteral("http://127.0.0.1:41234/authorize"))
                                   << QStringLiteral("127.0.0.1:41234");
    QTest::newRow("user info left out") << QUrl(QStringLiteral("https://accounts.spotify.com@evil.example/"))
                                        << QStringLiteral("evil.example");
    QTest::newRow("no page yet") << QUrl() << QString();
}

void NavigationWebViewModelTest::barShowsThePagesHost()
{
    QFETCH(QUrl, url);
    QFETCH(QString, host);

    QCOMPARE(m_model->pageHost(url), host);
}

QTEST_MAIN(NavigationWebViewModelTest)
#include "NavigationWebViewModelTest.moc"
