#include "Auth/WebViewCoordinator.h"

#include <QTest>

using Decision = WebViewCoordinator::Decision;
using Kind = Decision::Kind;

Q_DECLARE_METATYPE(Decision)

namespace {

const QString expectedState = QStringLiteral("s7a8t9e");

WebViewCoordinator coordinator(const QString &redirectUri = QStringLiteral("http://127.0.0.1:43117/tunvex/callback"))
{
    return WebViewCoordinator(QUrl(redirectUri), [](const QString &state) { return state == expectedState; });
}

} // namespace

namespace QTest {
template<>
char *toString(const Decision &decision)
{
    static constexpr const char *kinds[]{"loadInPlace", "allow", "code", "error"};
    return qstrdup(QByteArray(kinds[int(decision.kind)]).append(' ').append(decision.code.toUtf8()).constData());
}
} // namespace QTest

// The sign-in sheet's answer to each navigation.
class WebViewCoordinatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decide_data();
    void decide();
    void redirectPortDefaultsToTheSchemes_data();
    void redirectPortDefaultsToTheSchemes();
};

void WebViewCoordinatorTest::decide_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isFollowedLink");
    QTest::addColumn<Decision>("expected");

    const QString redirect = QStringLiteral("http://127.0.0.1:43117/tunvex/callback");
    const QString state = QStringLiteral("&state=") + expectedState;

    QTest::newRow("redirect with a code for this attempt")
        << redirect + "?code=abc" + state << false << Decision{Kind::code, "abc"};
    QTest::newRow("code is decoded") << redirect + "?code=a%2Bb%20c" + state << false << Decision{Kind::code, "a+b c"};
    QTest::newRow("code and error together") << redirect + "?error=access_denied&code=abc" + state << false
                                             << Decision{Kind::code, "abc"};
    QTest::newRow("code without a value") << redirect + "?code=" + state << false << Decision{Kind::error};
    QTest::newRow("code item without a value, then error") << redirect + "?code&error=access_denied" + state << false
                                                           << Decision{Kind::error};
    QTest::newRow("error redirect") << redirect + "?error=access_denied" + state << false << Decision{Kind::error};
    QTest::newRow("redirect with neither") << redirect << false << Decision{Kind::error};
    QTest::newRow("state missing") << redirect + "?code=abc" << false << Decision{Kind::error};
    QTest::newRow("state of another attempt") << redirect + "?code=abc&state=other" << false << Decision{Kind::error};
    QTest::newRow("redirect reached by a followed link still reloads")
        << redirect + "?code=abc" + state << true << Decision{Kind::loadInPlace};

    QTest::newRow("code on another page") << "https://accounts.example/authorize?code=abc" + state << false
                                          << Decision{Kind::allow};
    QTest::newRow("redirect host on another port") << "http://127.0.0.1:43118/tunvex/callback?code=abc" + state
                                                   << false << Decision{Kind::allow};
    QTest::newRow("redirect host on another path") << "http://127.0.0.1:43117/tunvex/other?code=abc" + state << false
                                                   << Decision{Kind::allow};
    QTest::newRow("redirect path over https") << "https://127.0.0.1:43117/tunvex/callback?code=abc" + state << false
                                              << Decision{Kind::allow};
    QTest::newRow("ordinary page") << QStringLiteral("https://accounts.example/login") << false << Decision{Kind::allow};
    QTest::newRow("followed link") << QStringLiteral("https://accounts.example/help") << true
                                   << Decision{Kind::loadInPlace};
    QTest::newRow("no URL") << QString() << false << Decision{Kind::allow};
    QTest::newRow("followed link without a URL") << QString() << true << Decision{Kind::allow};
}

void WebViewCoordinatorTest::decide()
{
    QFETCH(QString, url);
    QFETCH(bool, isFollowedLink);
    QFETCH(Decision, expected);

    QCOMPARE(coordinator().decide(QUrl(url), isFollowedLink), expected);
}

void WebViewCoordinatorTest::redirectPortDefaultsToTheSchemes_data()
{
    QTest::addColumn<QString>("redirectUri");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isRedirect");

    QTest::newRow("port given in the URL only") << "https://app.example/callback"
                                                << "https://app.example:443/callback" << true;
    QTest::newRow("port given in the registration only") << "https://app.example:443/callback"
                                                         << "https://app.example/callback" << true;
    QTest::newRow("another port than the default") << "http://app.example/callback"
                                                   << "http://app.example:8080/callback" << false;
    QTest::newRow("host differs in case only") << "https://app.example/callback"
                                               << "https://APP.example/callback" << true;
}

void WebViewCoordinatorTest::redirectPortDefaultsToTheSchemes()
{
    QFETCH(QString, redirectUri);
    QFETCH(QString, url);
    QFETCH(bool, isRedirect);

    const Decision decision = coordinator(redirectUri).decide(QUrl(url + "?code=abc&state=" + expectedState), false);
    const Decision expected = isRedirect ? Decision{Kind::code, "abc"} : Decision{Kind::allow};
    QCOMPARE(decision, expected);
}

QTEST_APPLESS_MAIN(WebViewCoordinatorTest)
#include "WebViewCoordinatorTest.moc"
