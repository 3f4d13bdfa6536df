#include "Auth/BrowserSignInViewModel.h"
#include "App/InjectedValues.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "DemoServiceFixture.h"
#include "LoopbackPorts.h"
#include "RecordingURLOpener.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;
using Secret = SecretStoring::Secret;
using Client = DemoServiceFixture::Client;
using Failure = DemoService::Failure;

namespace {

bool storesAnything()
{
    const auto store = InjectedValues::secretStore.currentValue();
    return store->secret(Secret::authorizationCode) || store->secret(Secret::accessToken)
        || store->secret(Secret::refreshToken);
}

} // namespace

// Signing in through the user's own browser, against the demo accounts
// service: the browser is played by the test, following the consent page
// and its redirect as a browser would.
class BrowserSignInViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void consentInTheBrowserEndsTheWait_data();
    void consentInTheBrowserEndsTheWait();
    void failedExchangeSaysSo();
    void endingsWithoutAnAnswer_data();
    void endingsWithoutAnAnswer();
    void portTakenByAnotherProgram();

private:
    DemoServiceFixture m_fixture;
    std::shared_ptr<RecordingURLOpener> m_browser;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<LoadingViewModel> m_loading;
    std::unique_ptr<BrowserSignInViewModel> m_model;
    quint16 m_port = 0;
};

void BrowserSignInViewModelTest::init()
{
    // The native app's way: a public client with PKCE.
    m_fixture.reset(Client::publicClient);
    m_port = m_fixture.useRedirectPortOfItsOwn();
    m_browser = std::make_shared<RecordingURLOpener>();
    InjectedValues::urlOpener.setCurrentValue(m_browser);

    m_navigator = std::make_unique<Navigator>(Navigator::Screen::Login);
    m_loading = std::make_unique<LoadingViewModel>();
    m_model = std::make_unique<BrowserSignInViewModel>();
    m_model->setNavigator(m_navigator.get());
    m_model->setLoadingViewModel(m_loading.get());
}

void BrowserSignInViewModelTest::consentInTheBrowserEndsTheWait_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("failure");

    QTest::newRow("agreed") << true << u"You can close this tab and return to Tunvex."_s << QString();
    QTest::newRow("cancelled on the consent page")
        << false << u"Tunvex was not signed in: access_denied."_s
        << u"Spotify did not sign you in (access_denied). Please try again."_s;
}

void BrowserSignInViewModelTest::consentInTheBrowserEndsTheWait()
{
    QFETCH(bool, agree);
    QFETCH(QString, page);
    QFETCH(QString, failure);

    QSignalSpy cameBack(m_model.get(), &BrowserSignInViewModel::browserCameBack);
    m_model->start();
    QVERIFY(m_model->isWaiting());
    QCOMPARE(m_browser->opened.size(), 1);
    const QUrl authorization = m_browser->opened.first();
    QCOMPARE(authorization.host(), m_fixture.service().baseURL().host());
    QVERIFY(authorization.query().contains(u"code_challenge="_s));
    QVERIFY(LoopbackPorts::accepts(m_port));

    QVERIFY(m_model->isWaiting());
    const QUrl redirect = m_fixture.answerConsent(authorization, agree);
    QCOMPARE(redirect.port(), int(m_port));
    const DemoServiceFixture::BrowserPage visited = DemoServiceFixture::openInBrowser(redirect);
    QCOMPARE(visited.status, 200);
    QVERIFY2(visited.text.contains(page), qPrintable(visited.text));
    QVERIFY(!m_model->isWaiting());
    QVERIFY(!LoopbackPorts::accepts(m_port));
    // Either answer brings the app to the front.
    QCOMPARE(cameBack.size(), 1);

    if (agree) {
        QTRY_COMPARE(m_navigator->currentScreen(), Navigator::Screen::Main);
        QVERIFY(InjectedValues::secretStore.currentValue()->secret(Secret::accessToken));
        QCOMPARE(m_model->failureMessage(), QString());
    } else {
        QCOMPARE(m_model->failureMessage(), failure);
        QVERIFY(!storesAnything());
        QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    }
    QCOMPARE(m_loading->loadingState(), LoadingViewModel::LoadingState::IsHidden);
}

void BrowserSignInViewModelTest::failedExchangeSaysSo()
{
    m_model->start();
    const QUrl redirect = m_fixture.answerConsent(m_browser->opened.first(), true);
    m_fixture.service().failNext(u"/api/token"_s, 1, Failure{.status = 500, .body = R"({"error":"server_error"})"});
    QCOMPARE(DemoServiceFixture::openInBrowser(redirect).status, 200);
    QTRY_COMPARE(m_model->failureMessage(), u"Sign-in failed. Please try again."_s);
    QVERIFY(!storesAnything());
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    // A new attempt starts clean.
    m_model->start();
    QCOMPARE(m_model->failureMessage(), QString());
    QVERIFY(m_model->isWaiting());
}

void BrowserSignInViewModelTest::endingsWithoutAnAnswer_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("failure");

    QTest::newRow("cancel") << u"cancel"_s << u"Browser sign-in cancelled."_s;
    QTest::newRow("time-out") << u"time-out"_s
                              << u"Your browser did not come back within 1 minute(s). Please try again."_s;
    QTest::newRow("no browser") << u"no browser"_s << u"No browser could be opened. Use Connect Spotify instead."_s;
}

void BrowserSignInViewModelTest::endingsWithoutAnAnswer()
{
    QFETCH(QString, ending);
    QFETCH(QString, failure);

    if (ending == u"time-out")
        m_model->setWaitLimit(std::chrono::milliseconds(50));
    m_browser->opensLinks = ending != u"no browser";
    QSignalSpy waiting(m_model.get(), &BrowserSignInViewModel::isWaitingChanged);
    QSignalSpy cameBack(m_model.get(), &BrowserSignInViewModel::browserCameBack);
    m_model->start();
    QCOMPARE(m_browser->opened.size(), 1);
    if (ending == u"cancel") {
        QVERIFY(LoopbackPorts::accepts(m_port));
        m_model->cancel();
    }
    QTRY_COMPARE(m_model->failureMessage(), failure);
    QVERIFY(!m_model->isWaiting());
    QVERIFY(!LoopbackPorts::accepts(m_port));

    // The browser coming back late finds nobody, and nothing is stored.
    const QUrl redirect = m_fixture.answerConsent(m_browser->opened.first(), true);
    QCOMPARE(DemoServiceFixture::openInBrowser(redirect).status, 0);
    QVERIFY(!storesAnything());
    QCOMPARE(m_navigator->currentScreen(), Navigator::Screen::Login);
    // A late answer finds nobody: the app does not jump to the front.
    QCOMPARE(cameBack.size(), 0);
}

void BrowserSignInViewModelTest::portTakenByAnotherProgram()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, m_port));

    m_model->start();
    QCOMPARE(m_model->failureMessage(),
             u"Another program is using port %1, so Tunvex cannot hear back from your browser. Close that program "
             "and try again, or use Connect Spotify."_s.arg(m_port));
    QVERIFY(!m_model->isWaiting());
    // The browser is not sent to a page whose answer nobody would hear.
    QVERIFY(m_browser->opened.isEmpty());
    QVERIFY(!storesAnything());
}

QTEST_MAIN(BrowserSignInViewModelTest)
#include "BrowserSignInViewModelTest.moc"
