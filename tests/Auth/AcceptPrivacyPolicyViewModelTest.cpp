#include "Auth/AcceptPrivacyPolicyViewModel.h"
#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "RecordingURLOpener.h"

#include <QTest>
#include <QUrl>

// The acceptance page's link to the legal documents.
class AcceptPrivacyPolicyViewModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAnHttpsPageThePlatformCanOpenIsOpened_data();
    void onlyAnHttpsPageThePlatformCanOpenIsOpened();
};

void AcceptPrivacyPolicyViewModelTest::onlyAnHttpsPageThePlatformCanOpenIsOpened_data()
{
    QTest::addColumn<QUrl>("termsURL");
    QTest::addColumn<bool>("platformCanOpen");
    QTest::addColumn<bool>("platformOpens");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opens");

    const QUrl https(QStringLiteral("https://tunvex.example/legal"));
    QTest::newRow("https page") << https << true << true << true << true;
    QTest::newRow("https page, nothing to open it") << https << false << true << false << false;
    QTest::newRow("https page, the browser fails") << https << true << false << true << false;
    QTest::newRow("plain http") << QUrl(QStringLiteral("http://tunvex.example/legal")) << true << true << false
                                << false;
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd")) << true << true << false << false;
}

void AcceptPrivacyPolicyViewModelTest::onlyAnHttpsPageThePlatformCanOpenIsOpened()
{
    QFETCH(QUrl, termsURL);
    QFETCH(bool, platformCanOpen);
    QFETCH(bool, platformOpens);
    QFETCH(bool, asked);
    QFETCH(bool, opens);
    auto configuration = std::make_shared<AppConfiguration>();
    configuration->termsURL = termsURL;
    InjectedValues::appConfiguration.setCurrentValue(configuration);
    auto opener = std::make_shared<RecordingURLOpener>();
    opener->canOpenAnything = platformCanOpen;
    opener->opensLinks = platformOpens;
    InjectedValues::urlOpener.setCurrentValue(opener);

    QCOMPARE(AcceptPrivacyPolicyViewModel().openPrivacyPolicy(), opens);
    QCOMPARE(opener->opened, asked ? QList<QUrl>{termsURL} : QList<QUrl>{});
}

QTEST_APPLESS_MAIN(AcceptPrivacyPolicyViewModelTest)
#include "AcceptPrivacyPolicyViewModelTest.moc"
