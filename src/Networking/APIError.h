#pragma once

#include <QNetworkReply>
#include <QString>

#include <chrono>
#include <expected>
#include <optional>

// The one error type of every fallible operation. Layers pass it on unchanged;
// screen models turn it into their error states.
class APIError
{
public:
    enum class Kind {
        transport, // the transfer failed: no connection, timeout, cancelled
        badURL,    // the route's parts did not form a URL; nothing was sent
        noData,    // the transfer finished without a data object
        decoding,  // the body is not JSON or does not match the record
        http,      // the service answered with a status other than 2xx
        other,     // raised outside the network layer, e.g. by a substitute service
    };

    static APIError transport(QNetworkReply::NetworkError code, const QString &text);
    static APIError badURL();
    static APIError noData();
    static APIError decoding(const QString &keyPath, const QString &reason);
    // `message` is the service's own, from its error body; `retryAfter` comes with a 429;
    // `serviceReason` is the body's reason code, e.g. PREMIUM_REQUIRED.
    static APIError http(int status, const QString &message,
                         std::optional<std::chrono::seconds> retryAfter = std::nullopt,
                         const QString &serviceReason = {});
    static APIError other(int code, const QString &message);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const { return m_networkError; }
    // The HTTP status of an http error; the substitute's code of an other one.
    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] std::optional<std::chrono::seconds> retryAfter() const { return m_retryAfter; }
    // The key path of a decoding error, e.g. "items[3].track.album.available_markets";
    // empty when the failure is at the top of the document.
    [[nodiscard]] const QString &keyPath() const { return m_keyPath; }
    [[nodiscard]] const QString &reason() const { return m_reason; }
    // The reason code of an http error's body; empty when it has none.
    [[nodiscard]] const QString &serviceReason() const { return m_serviceReason; }
    [[nodiscard]] QString description() const;

    friend bool operator==(const APIError &, const APIError &) = default;

private:
    APIError(Kind kind, QNetworkReply::NetworkError networkError, QString keyPath, QString reason, int code = 0);

    Kind m_kind;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    int m_code = 0;
    QString m_keyPath;
    QString m_reason;
    QString m_serviceReason;
    std::optional<std::chrono::seconds> m_retryAfter;
};

template<class T>
using Result = std::expected<T, APIError>;
