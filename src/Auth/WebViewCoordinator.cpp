#include "WebViewCoordinator.h"

#include <QUrlQuery>

namespace {

int effectivePort(const QUrl &url)
{
    const int standardPort = url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1;
    return url.port(standardPort);
}

} // namespace

WebViewCoordinator::WebViewCoordinator(QUrl redirectUri, std::function<bool(const QString &)> isExpectedState)
    : m_redirectUri(std::move(redirectUri)), m_isExpectedState(std::move(isExpectedState))
{
}

WebViewCoordinator::Decision WebViewCoordinator::decide(const QUrl &url, bool isFollowedLink) const
{
    using Kind = Decision::Kind;
    if (url.isEmpty())
        return {Kind::allow};
    if (isFollowedLink)
        return {Kind::loadInPlace};
    if (!isRedirect(url))
        return {Kind::allow};

    const QUrlQuery query(url);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (!code.isEmpty() && m_isExpectedState(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)))
        return {Kind::code, code};
    return {Kind::error};
}

bool WebViewCoordinator::isRedirect(const QUrl &url) const
{
    return url.isValid() && url.scheme() == m_redirectUri.scheme() && url.host() == m_redirectUri.host()
        && effectivePort(url) == effectivePort(m_redirectUri) && url.path() == m_redirectUri.path();
}
