/*
 * Builds APIError values of each kind through the private constructor and renders their messages.
 * Only http errors carry a retry wait and a service reason, and only http and other ones set the
 * code; the rest leave it at 0.
 */
#include "APIError.h"

#include <utility>

APIError::APIError(Kind kind, QNetworkReply::NetworkError networkError, QString keyPath, QString reason, int code)
    : m_kind(kind), m_networkError(networkError), m_code(code), m_keyPath(std::move(keyPath)),
      m_reason(std::move(reason))
{
}

APIError APIError::transport(QNetworkReply::NetworkError code, const QString &text)
{
    // The network layer's text becomes the reason, which description() returns unchanged.
    return {Kind::transport, code, {}, text};
}

APIError APIError::badURL()
{
    return {Kind::badURL, QNetworkReply::NoError, {}, QStringLiteral("The route does not form a valid URL.")};
}

APIError APIError::noData()
{
    return {Kind::noData, QNetworkReply::NoError, {}, QStringLiteral("The transfer produced no data.")};
}

APIError APIError::decoding(const QString &keyPath, const QString &reason)
{
    return {Kind::decoding, QNetworkReply::NoError, keyPath, reason};
}

APIError APIError::http(int status, const QString &message, std::optional<std::chrono::seconds> retryAfter,
                        const QString &serviceReason)
{
    // E.g. status 404 with message "Not found" gives "HTTP status 404: Not found"; an empty
    // message gives "HTTP status 404".
    APIError error(Kind::http, QNetworkReply::NoError, {},
                   message.isEmpty() ? QStringLiteral("HTTP status %1").arg(status)
                                     : QStringLiteral("HTTP status %1: %2").arg(status).arg(message),
                   status);
    // Set after construction, as the constructor takes no wait or service reason.
    error.m_retryAfter = retryAfter;
    error.m_serviceReason = serviceReason;
    return error;
}

APIError APIError::other(int code, const QString &message)
{
    return {Kind::other, QNetworkReply::NoError, {}, message, code};
}

QString APIError::description() const
{
    if (m_kind == Kind::decoding) {
        // Built on each call from the key path and reason, with the key path left out when empty.
        return m_keyPath.isEmpty() ? QStringLiteral("The data couldn't be read: %1").arg(m_reason)
                                   : QStringLiteral("The data couldn't be read at \"%1\": %2").arg(m_keyPath, m_reason);
    }
    return m_reason;
}
