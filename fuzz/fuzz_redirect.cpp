// The sign-in sheet's navigations: the input is one URL as the web view
// reports it, decided as a page load, a followed link and a frame. Whatever the
// URL, a code comes only from the registered redirect with this attempt's
// state, and the sheet shows nothing but https pages on the sign-in hosts and
// the accounts service's origin.
#include "FuzzSupport.h"

#include "Auth/WebViewCoordinator.h"

namespace {

using Kind = WebViewCoordinator::Decision::Kind;
using Navigation = WebViewCoordinator::Navigation;

const QString expectedState = QStringLiteral("s7a8t9e");
const QUrl redirectURI(QStringLiteral("http://127.0.0.1:43117/tunvex/callback"));
const QUrl accountsBaseURL(QStringLiteral("https://accounts.spotify.com"));

bool isOnSignInHost(const QUrl &url)
{
    const QString host = url.host();
    return host == u"accounts.spotify.com" || host == u"www.spotify.com" || host.endsWith(u".scdn.example");
}

bool isRedirectOrigin(const QUrl &url)
{
    return url.scheme() == u"http" && url.host() == redirectURI.host() && url.port() == redirectURI.port();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool stateAccepted = false;
    const WebViewCoordinator coordinator(
        {redirectURI, accountsBaseURL, {QStringLiteral("www.spotify.com"), QStringLiteral("*.scdn.example")}},
        [&stateAccepted](const QString &state) { return stateAccepted = state == expectedState; });
    const QUrl url(QString::fromUtf8(Fuzz::bytes(data, size)));

    for (const Navigation navigation : {Navigation::pageLoad, Navigation::followedLink, Navigation::frameLoad}) {
        stateAccepted = false;
        const WebViewCoordinator::Decision decision = coordinator.decide(url, navigation);
        if (decision.kind == Kind::code) {
            Fuzz::require(stateAccepted && !decision.code.isEmpty(), "a code without this attempt's state");
            Fuzz::require(isRedirectOrigin(url) && url.path() == redirectURI.path(), "a code from another page");
        }
        const bool shown = decision.kind == Kind::allow || decision.kind == Kind::loadInPlace;
        if (!shown || url.isEmpty())
            continue;
        if (navigation == Navigation::frameLoad)
            Fuzz::require(url.scheme() == u"https" || url.scheme() == u"about", "a frame off https");
        else
            Fuzz::require((url.scheme() == u"https" && isOnSignInHost(url))
                              || (decision.kind == Kind::loadInPlace && isRedirectOrigin(url)),
                          "the sheet shows a page off the sign-in hosts");
    }
    return 0;
}
