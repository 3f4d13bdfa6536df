#include "WebViewCoordinator.h"

#include <QUrlQuery>

namespace {

int effectivePort(const QUrl &url)
{
    const int standardPort = url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1;
    return url.port(standardPort);
}

bool isSameOrigin(const QUrl &url, const QUrl &other)
{
    return url.isValid() && url.scheme() == other.scheme() && url.host() == other.host()
        && effectivePort(url) == effectivePort(other);
}

bool isWebPage(const QUrl &url)
{
    return (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

WebViewCoordinator::WebViewCoordinator(Sites sites, std::function<bool(const QString &)> isExpectedState)
    : m_sites(std::move(sites)), m_isExpectedState(std::move(isExpectedState))
{
}

WebViewCoordinator::Decision WebViewCoordinator::decide(const QUrl &url, Navigation navigation) const
{
    using Kind = Decision::Kind;
    if (url.isEmpty())
        return {Kind::allow};
    if (isRedirect(url)) {
        if (navigation == Navigation::followedLink)
            return {Kind::loadInPlace};
        const QUrlQuery query(url);
        const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        if (!code.isEmpty() && m_isExpectedState(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)))
            return {Kind::code, code};
        return {Kind::error};
    }
    if (navigation == Navigation::frameLoad) {
        // Frames belong to a sign-in page and may come from elsewhere (a
        // challenge's provider); they still never leave https. about: is a
        // frame the page writes itself.
        const bool isAllowedFrame =
            url.scheme() == u"https" || url.scheme() == u"about" || isSameOrigin(url, m_sites.accountsBaseURL);
        return {isAllowedFrame ? Kind::allow : Kind::refuse};
    }
    if (isSignInPage(url))
        return {navigation == Navigation::followedLink ? Kind::loadInPlace : Kind::allow};
    return {isWebPage(url) ? Kind::openExternally : Kind::refuse};
}

bool WebViewCoordinator::isRedirect(const QUrl &url) const
{
    return isSameOrigin(url, m_sites.redirectURI) && url.path() == m_sites.redirectURI.path();
}

bool WebViewCoordinator::isSignInPage(const QUrl &url) const
{
    // The accounts service keeps its own scheme: the demo's is plain http on loopback.
    if (isSameOrigin(url, m_sites.accountsBaseURL))
        return true;
    return url.isValid() && url.scheme() == u"https"
        && (url.host() == m_sites.accountsBaseURL.host() || isSignInHost(url.host()));
}

bool WebViewCoordinator::isSignInHost(const QString &host) const
{
    const QString wildcard = QStringLiteral("*.");
    for (const QString &entry : m_sites.signInHosts) {
        if (entry.startsWith(wildcard) ? host.endsWith(entry.sliced(1)) : host == entry)
            return true;
    }
    return false;
}
