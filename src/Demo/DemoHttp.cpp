/*
 * Builds the demo service's replies and reads its requests on top of Qt HTTP Server. Every JSON
 * reply goes through jsonReply() in compact form with the given status, and form bodies and query
 * strings share one parser, formFields().
 */
#include "DemoHttp.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Converts without any check, so the number is sent exactly as given.
QHttpServerResponse::StatusCode statusCode(int status)
{
    return static_cast<QHttpServerResponse::StatusCode>(status);
}

QHttpServerResponse jsonReply(const QJsonDocument &document, int status)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), document.toJson(QJsonDocument::Compact),
                               statusCode(status));
}

} // namespace

QHttpServerResponse DemoHttp::webAPIError(int status, const QString &message, const QString &reason)
{
    QJsonObject error{{QStringLiteral("status"), status}, {QStringLiteral("message"), message}};
    // An empty reason leaves the key out entirely rather than sending an empty string.
    if (!reason.isEmpty())
        error.insert(QStringLiteral("reason"), reason);
    return json({{QStringLiteral("error"), error}}, status);
}

QHttpServerResponse DemoHttp::accountsError(int status, const QString &error, const QString &description)
{
    return json({{QStringLiteral("error"), error}, {QStringLiteral("error_description"), description}}, status);
}

QHttpServerResponse DemoHttp::json(const QJsonObject &object, int status)
{
    return jsonReply(QJsonDocument(object), status);
}

QHttpServerResponse DemoHttp::jsonArray(const QJsonArray &array, int status)
{
    return jsonReply(QJsonDocument(array), status);
}

QHttpServerResponse DemoHttp::html(const QString &page, int status)
{
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8(), statusCode(status));
}

QHttpServerResponse DemoHttp::redirect(const QUrl &location)
{
    // A 302 reply; the Location value is the URL's encoded form, with non-ASCII parts
    // percent-encoded.
    QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
    response.addHeader(QByteArrayLiteral("Location"), location.toEncoded());
    return response;
}

QHash<QString, QString> DemoHttp::formFields(const QByteArray &encoded)
{
    // QUrlQuery keeps '+' literal, while forms use it for a space.
    const QUrlQuery query(QString::fromUtf8(QByteArray(encoded).replace('+', "%20")));
    QHash<QString, QString> fields;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // Only the first value of a repeated name is kept, so a=1&a=2 gives a=1.
        if (!fields.contains(name))
            fields.insert(name, value);
    }
    return fields;
}

QHash<QString, QString> DemoHttp::queryFields(const QHttpServerRequest &request)
{
    // The query is taken fully encoded so formFields() decodes it once, the same way as a form
    // body.
    return formFields(request.url().query(QUrl::FullyEncoded).toUtf8());
}

QByteArray DemoHttp::header(const QHttpServerRequest &request, QByteArrayView name)
{
    // The first matching header wins, and an absent header and an empty one both give an empty
    // array.
    for (const auto &[key, value] : request.headers()) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
