#include "WebViewCoordinator.h"

#include "AuthorizationRedirect.h"

namespace {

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
    if (AuthorizationRedirect::isRedirect(url, m_sites.redirectURI)) {
        if (navigation == Navigation::followedLink)
            return {Kind::loadInPlace};
        // A refusal, or a redirect that can't be trusted, ends the sheet alike.
        const AuthorizationRedirect redirect = AuthorizationRedirect::read(url, m_sites.redirectURI, m_isExpectedState);
        if (redirect.kind == AuthorizationRedirect::Kind::code)
            return {Kind::code, redirect.value};
        return {Kind::error};
    }
    if (navigation == Navigation::frameLoad) {
        // Frames belong to a sign-in page and may come from elsewhere (a
        // challenge's provider); they still never leave https. about: is a
        // frame the page writes itself.
        const bool isAllowedFrame = url.scheme() == u"https" || url.scheme() == u"about"
            || AuthorizationRedirect::isSameOrigin(url, m_sites.accountsBaseURL);
        return {isAllowedFrame ? Kind::allow : Kind::refuse};
    }
    if (isSignInPage(url))
        return {navigation == Navigation::followedLink ? Kind::loadInPlace : Kind::allow};
    return {isWebPage(url) ? Kind::openExternally : Kind::refuse};
}

bool WebViewCoordinator::isSignInPage(const QUrl &url) const
{
    // The accounts service keeps its own scheme: the demo's is plain http on loopback.
    if (AuthorizationRedirect::isSameOrigin(url, m_sites.accountsBaseURL))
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
