#include "AuthorizationRedirect.h"

#include <QUrlQuery>

namespace {

int effectivePort(const QUrl &url)
{
    const int standardPort = url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1;
    return url.port(standardPort);
}

} // namespace

bool AuthorizationRedirect::isSameOrigin(const QUrl &url, const QUrl &other)
{
    return url.isValid() && url.scheme() == other.scheme() && url.host() == other.host()
        && effectivePort(url) == effectivePort(other);
}

bool AuthorizationRedirect::isRedirect(const QUrl &url, const QUrl &redirectURI)
{
    return isSameOrigin(url, redirectURI) && url.path() == redirectURI.path();
}

AuthorizationRedirect AuthorizationRedirect::read(const QUrl &url, const QUrl &redirectURI,
                                                  const std::function<bool(const QString &)> &isExpectedState)
{
    if (!isRedirect(url, redirectURI))
        return {Kind::notRedirect};
    const QUrlQuery query(url);
    const auto field = [&query](const char *name) {
        return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    };
    if (!isExpectedState(field("state")))
        return {Kind::unexpected};
    if (const QString code = field("code"); !code.isEmpty())
        return {Kind::code, code};
    if (const QString error = field("error"); !error.isEmpty()) {
        const QString description = field("error_description");
        return {Kind::refusal, description.isEmpty() ? error : description};
    }
    return {Kind::unexpected};
}
