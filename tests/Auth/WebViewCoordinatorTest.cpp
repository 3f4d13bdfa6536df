#include "Auth/WebViewCoordinator.h"
#include "App/AppConfiguration.h"

#include <QTest>

using Decision = WebViewCoordinator::Decision;
using Kind = Decision::Kind;
using Navigation = WebViewCoordinator::Navigation;

Q_DECLARE_METATYPE(Decision)

namespace {

const QString expectedState = QStringLiteral("s7a8t9e");
const QString defaultRedirect = QStringLiteral("http://127.0.0.1:43117/tunvex/callback");

WebViewCoordinator coordinator(const QString &redirectURI = defaultRedirect,
                               const QString &accountsBaseURL = QStringLiteral("https://accounts.example"))
{
    const QStringList signInHosts{QStringLiteral("www.example"), QStringLiteral("*.cdn.example")};
    return WebViewCoordinator({QUrl(redirectURI), QUrl(accountsBaseURL), signInHosts},
                              [](const QString &state) { return state == expectedState; });
}

} // namespace

namespace QTest {
template<>
char *toString(const Decision &decision)
{
    static constexpr const char *kinds[]{"loadInPlace", "allow", "code", "error", "openExternally", "refuse"};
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
    void sheetKeepsToSignInPages_data();
    void sheetKeepsToSignInPages();
    void accountsOriginKeepsItsOwnScheme_data();
    void accountsOriginKeepsItsOwnScheme();
    void signInHostsSetting_data();
    void signInHostsSetting();
};

void WebViewCoordinatorTest::decide_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Navigation>("navigation");
    QTest::addColumn<Decision>("expected");

    const QString redirect = defaultRedirect;
    const QString state = QStringLiteral("&state=") + expectedState;
    constexpr Navigation page = Navigation::pageLoad;
    constexpr Navigation link = Navigation::followedLink;

    QTest::newRow("redirect with a code for this attempt")
        << redirect + "?code=abc" + state << page << Decision{Kind::code, "abc"};
    QTest::newRow("code is decoded") << redirect + "?code=a%2Bb%20c" + state << page << Decision{Kind::code, "a+b c"};
    QTest::newRow("code and error together")
        << redirect + "?error=access_denied&code=abc" + state << page << Decision{Kind::code, "abc"};
    QTest::newRow("code without a value") << redirect + "?code=" + state << page << Decision{Kind::error};
    QTest::newRow("code item without a value, then error")
        << redirect + "?code&error=access_denied" + state << page << Decision{Kind::error};
    QTest::newRow("error redirect") << redirect + "?error=access_denied" + state << page << Decision{Kind::error};
    QTest::newRow("redirect with neither") << redirect << page << Decision{Kind::error};
    QTest::newRow("state missing") << redirect + "?code=abc" << page << Decision{Kind::error};
    QTest::newRow("state of another attempt") << redirect + "?code=abc&state=other" << page << Decision{Kind::error};
    QTest::newRow("redirect reached by a followed link still reloads")
        << redirect + "?code=abc" + state << link << Decision{Kind::loadInPlace};
    QTest::newRow("redirect in a frame") << redirect + "?code=abc" + state << Navigation::frameLoad
                                         << Decision{Kind::code, "abc"};

    QTest::newRow("code on another page")
        << "https://accounts.example/authorize?code=abc" + state << page << Decision{Kind::allow};
    // Not the redirect, and not a sign-in page either.
    QTest::newRow("redirect host on another port")
        << "http://127.0.0.1:43118/tunvex/callback?code=abc" + state << page << Decision{Kind::openExternally};
    QTest::newRow("redirect host on another path")
        << "http://127.0.0.1:43117/tunvex/other?code=abc" + state << page << Decision{Kind::openExternally};
    QTest::newRow("redirect path over https")
        << "https://127.0.0.1:43117/tunvex/callback?code=abc" + state << page << Decision{Kind::openExternally};
    QTest::newRow("ordinary page") << QStringLiteral("https://accounts.example/login") << page << Decision{Kind::allow};
    QTest::newRow("followed link") << QStringLiteral("https://accounts.example/help") << link
                                   << Decision{Kind::loadInPlace};
    QTest::newRow("no URL") << QString() << page << Decision{Kind::allow};
    QTest::newRow("followed link without a URL") << QString() << link << Decision{Kind::allow};
}

void WebViewCoordinatorTest::decide()
{
    QFETCH(QString, url);
    QFETCH(Navigation, navigation);
    QFETCH(Decision, expected);

    QCOMPARE(coordinator().decide(QUrl(url), navigation), expected);
}

void WebViewCoordinatorTest::redirectPortDefaultsToTheSchemes_data()
{
    QTest::addColumn<QString>("redirectURI");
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
    QFETCH(QString, redirectURI);
    QFETCH(QString, url);
    QFETCH(bool, isRedirect);

    const Decision decision =
        coordinator(redirectURI).decide(QUrl(url + "?code=abc&state=" + expectedState), Navigation::pageLoad);
    const Decision expected = isRedirect ? Decision{Kind::code, "abc"} : Decision{Kind::openExternally};
    QCOMPARE(decision, expected);
}

// Accounts at https://accounts.example, sign-in hosts www.example and every subdomain of cdn.example.
void WebViewCoordinatorTest::sheetKeepsToSignInPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Navigation>("navigation");
    QTest::addColumn<Kind>("expected");

    constexpr Navigation page = Navigation::pageLoad;
    constexpr Navigation link = Navigation::followedLink;
    constexpr Navigation frame = Navigation::frameLoad;

    QTest::newRow("accounts page on another port") << "https://accounts.example:8443/login" << page << Kind::allow;
    QTest::newRow("listed host") << "https://www.example/signup" << page << Kind::allow;
    QTest::newRow("listed host in capitals") << "https://WWW.Example/signup" << page << Kind::allow;
    QTest::newRow("link to a listed host") << "https://www.example/signup" << link << Kind::loadInPlace;
    QTest::newRow("subdomain of a wildcard") << "https://a.b.cdn.example/x" << page << Kind::allow;
    QTest::newRow("wildcard's own domain") << "https://cdn.example/x" << page << Kind::openExternally;
    QTest::newRow("look-alike of a wildcard") << "https://evilcdn.example/x" << page << Kind::openExternally;
    QTest::newRow("listed host over http") << "http://www.example/signup" << page << Kind::openExternally;
    QTest::newRow("accounts host over http") << "http://accounts.example/login" << page << Kind::openExternally;
    QTest::newRow("subdomain of a listed host") << "https://evil.www.example/" << page << Kind::openExternally;
    QTest::newRow("listed host as user info") << "https://www.example@evil.example/" << page << Kind::openExternally;
    QTest::newRow("link to another site") << "https://help.elsewhere.example/" << link << Kind::openExternally;
    QTest::newRow("script sending the page elsewhere") << "https://elsewhere.example/" << page << Kind::openExternally;
    QTest::newRow("qrc") << "qrc:/qt/qml/Tunvex/App/Main.qml" << link << Kind::refuse;
    QTest::newRow("local file") << "file:///etc/passwd" << link << Kind::refuse;
    QTest::newRow("javascript") << "javascript:alert(1)" << link << Kind::refuse;
    QTest::newRow("data") << "data:text/html,<p>hi</p>" << page << Kind::refuse;
    QTest::newRow("mail") << "mailto:someone@www.example" << link << Kind::refuse;
    QTest::newRow("blank page") << "about:blank" << page << Kind::refuse;
    QTest::newRow("http without a host") << "http:/login" << page << Kind::refuse;

    QTest::newRow("frame from a challenge provider")
        << "https://captcha.elsewhere.example/frame" << frame << Kind::allow;
    QTest::newRow("frame the page writes") << "about:srcdoc" << frame << Kind::allow;
    QTest::newRow("frame over http") << "http://captcha.elsewhere.example/frame" << frame << Kind::refuse;
    QTest::newRow("frame from a local file") << "file:///etc/passwd" << frame << Kind::refuse;
    QTest::newRow("frame from qrc") << "qrc:/qt/qml/Tunvex/App/Main.qml" << frame << Kind::refuse;
}

void WebViewCoordinatorTest::sheetKeepsToSignInPages()
{
    QFETCH(QString, url);
    QFETCH(Navigation, navigation);
    QFETCH(Kind, expected);

    QCOMPARE(coordinator().decide(QUrl(url), navigation).kind, expected);
}

// The demo's and the tests' accounts service is plain http on loopback: that
// origin, and only it, is shown over http.
void WebViewCoordinatorTest::accountsOriginKeepsItsOwnScheme_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Navigation>("navigation");
    QTest::addColumn<Kind>("expected");

    QTest::newRow("accounts page") << "http://127.0.0.1:41234/authorize?x=1" << Navigation::pageLoad << Kind::allow;
    QTest::newRow("link on the accounts origin")
        << "http://127.0.0.1:41234/help" << Navigation::followedLink << Kind::loadInPlace;
    QTest::newRow("frame on the accounts origin")
        << "http://127.0.0.1:41234/frame" << Navigation::frameLoad << Kind::allow;
    QTest::newRow("same host, another port")
        << "http://127.0.0.1:41235/authorize" << Navigation::pageLoad << Kind::openExternally;
    QTest::newRow("frame on another port") << "http://127.0.0.1:41235/frame" << Navigation::frameLoad << Kind::refuse;
}

void WebViewCoordinatorTest::accountsOriginKeepsItsOwnScheme()
{
    QFETCH(QString, url);
    QFETCH(Navigation, navigation);
    QFETCH(Kind, expected);

    QCOMPARE(coordinator(defaultRedirect, QStringLiteral("http://127.0.0.1:41234")).decide(QUrl(url), navigation).kind,
             expected);
}

// TUNVEX_SIGN_IN_HOSTS or --sign-in-hosts, as the sheet then answers a page
// load; no expected answer means the setting is refused.
void WebViewCoordinatorTest::signInHostsSetting_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("url");
    QTest::addColumn<std::optional<Kind>>("expected");

    const QStringList none;
    const auto option = [](const char *hosts) { return QStringList{QStringLiteral("--sign-in-hosts"), hosts}; };
    const std::optional<Kind> refused;

    QTest::newRow("default: the accounts host")
        << QByteArray() << none << "https://accounts.spotify.com/login" << std::optional(Kind::allow);
    QTest::newRow("default: the challenge")
        << QByteArray() << none << "https://challenge.spotify.com/c/1" << std::optional(Kind::allow);
    QTest::newRow("default: the sign-up page")
        << QByteArray() << none << "https://www.spotify.com/signup" << std::optional(Kind::allow);
    QTest::newRow("default: Spotify's help")
        << QByteArray() << none << "https://support.spotify.com/article/" << std::optional(Kind::openExternally);
    QTest::newRow("environment") << QByteArray("login.example") << none << "https://login.example/"
                                 << std::optional(Kind::allow);
    QTest::newRow("environment replaces the default")
        << QByteArray("login.example") << none << "https://www.spotify.com/signup"
        << std::optional(Kind::openExternally);
    QTest::newRow("option over environment") << QByteArray("login.example") << option("other.example")
                                             << "https://login.example/" << std::optional(Kind::openExternally);
    QTest::newRow("spaces and capitals") << QByteArray() << option(" Login.Example , *.Static.Example,")
                                         << "https://a.static.example/" << std::optional(Kind::allow);
    QTest::newRow("empty: the accounts host still")
        << QByteArray() << option("") << "https://accounts.spotify.com/" << std::optional(Kind::allow);
    QTest::newRow("a URL, not a host") << QByteArray() << option("https://login.example") << "https://login.example/"
                                       << refused;
    QTest::newRow("a path") << QByteArray() << option("login.example/x") << "https://login.example/" << refused;
    QTest::newRow("a space inside") << QByteArray() << option("log in.example") << "https://login.example/" << refused;
    QTest::newRow("a wildcard inside") << QByteArray() << option("a.*.example") << "https://a.b.example/" << refused;
    QTest::newRow("a bare wildcard") << QByteArray("*.") << none << "https://login.example/" << refused;
}

void WebViewCoordinatorTest::signInHostsSetting()
{
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, url);
    QFETCH(std::optional<Kind>, expected);
    if (environment.isEmpty())
        qunsetenv("TUNVEX_SIGN_IN_HOSTS");
    else
        qputenv("TUNVEX_SIGN_IN_HOSTS", environment);

    const auto configuration =
        AppConfiguration::fromEnvironmentAndArguments(QStringList{QStringLiteral("tunvex")} + arguments);
    qunsetenv("TUNVEX_SIGN_IN_HOSTS");

    QCOMPARE(configuration.has_value(), expected.has_value());
    if (!configuration) {
        QVERIFY(configuration.error().contains(u"sign-in-hosts"));
        return;
    }
    const WebViewCoordinator coordinator(
        {configuration->redirectURI, configuration->accountsBaseURL, configuration->signInHosts},
        [](const QString &) { return false; });
    QCOMPARE(coordinator.decide(QUrl(url), Navigation::pageLoad).kind, *expected);
}

QTEST_APPLESS_MAIN(WebViewCoordinatorTest)
#include "WebViewCoordinatorTest.moc"
