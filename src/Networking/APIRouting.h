#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

using QueryItems = QList<std::pair<QString, QString>>;
using Headers = QMap<QByteArray, QByteArray>;

// Where and how one request goes. Routes are small values; the dispatcher
// reads their properties when it builds the request.
class APIRouting
{
public:
    virtual ~APIRouting() = default;

    [[nodiscard]] virtual QString scheme() const = 0;
    [[nodiscard]] virtual QString host() const = 0;
    // The port when the service is not on its scheme's default (a local service).
    [[nodiscard]] virtual int port() const = 0;
    [[nodiscard]] virtual QString path() const = 0;
    [[nodiscard]] virtual QByteArray method() const = 0;
    // In the order they are to appear.
    [[nodiscard]] virtual std::optional<QueryItems> queryItems() const = 0;
    [[nodiscard]] virtual std::optional<Headers> headers() const = 0;
    // Form fields sent as an application/x-www-form-urlencoded body; only
    // token requests have them, so codes and tokens stay out of URLs.
    [[nodiscard]] virtual std::optional<QueryItems> formFields() const { return std::nullopt; }
    // A JSON body, for the routes that take their parameters that way (the player's).
    [[nodiscard]] virtual std::optional<QJsonObject> jsonBody() const { return std::nullopt; }
};
