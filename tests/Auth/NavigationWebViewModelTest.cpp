#include "App/InjectedValues.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "Auth/NavigationWebViewModel.h"
#include "DemoServiceFixture.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QSignalSpy>
#include <QTest>

using Answer = NavigationWebViewModel::Answer;
using LoadingState = LoadingViewModel::LoadingState;
using Secret = SecretStoring::Secret;
using Client = DemoServiceFixture::Client;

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
    void failedExchangeStillShowsTheMainScreen();
    void exchangeFinishesAfterTheSheetsModelIsGone();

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

    QCOMPARE(m_model->answerNavigation(redirect, false), Answer::Dismiss);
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

    QCOMPARE(m_model->answerNavigation(redirect, false), Answer::Dismiss);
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
    QCOMPARE(m_model->answerNavigation(authorization, false), Answer::Allow);
    QCOMPARE(m_model->answerNavigation(authorization, true), Answer::LoadInPlace);
    QVERIFY(!stored(Secret::authorizationCode));
}

void NavigationWebViewModelTest::failedExchangeStillShowsTheMainScreen()
{
    const QUrl redirect = consentRedirect(true);
    m_fixture.service().failNext(QStringLiteral("/api/token"), 1, {.status = 500, .body = "{}"});

    QCOMPARE(m_model->answerNavigation(redirect, false), Answer::Dismiss);

    QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QVERIFY(!stored(Secret::accessToken));
}

void NavigationWebViewModelTest::exchangeFinishesAfterTheSheetsModelIsGone()
{
    const QUrl redirect = consentRedirect(true);
    m_fixture.service().setLatency(std::chrono::milliseconds(50));

    QCOMPARE(m_model->answerNavigation(redirect, false), Answer::Dismiss);
    m_model.reset();

    QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
    QCOMPARE(m_loading->loadingState(), LoadingState::IsHidden);
    QVERIFY(stored(Secret::accessToken));
}

QTEST_MAIN(NavigationWebViewModelTest)
#include "NavigationWebViewModelTest.moc"
