#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServerResponse>
#include <QString>

class QHttpServerRequest;
class QJsonArray;
class QJsonObject;
class QUrl;

// Reply shapes and request reading shared by the demo service's handlers.
namespace DemoHttp {

// The Web API's error body: {"error":{"status":404,"message":"..."}}, with
// "reason" too when given, as player commands have.
QHttpServerResponse webAPIError(int status, const QString &message, const QString &reason = {});
// The accounts service's error body: {"error":"invalid_grant","error_description":"..."}.
QHttpServerResponse accountsError(int status, const QString &error, const QString &description);
QHttpServerResponse json(const QJsonObject &object, int status = 200);
QHttpServerResponse jsonArray(const QJsonArray &array, int status = 200);
QHttpServerResponse html(const QString &page, int status = 200);
QHttpServerResponse redirect(const QUrl &location);

// The fields of an application/x-www-form-urlencoded text, decoded; the first of repeated names wins.
QHash<QString, QString> formFields(const QByteArray &encoded);
// The query of a request, read like a form ('+' is a space, as browsers send it).
QHash<QString, QString> queryFields(const QHttpServerRequest &request);
// A header's value, its name compared without case; empty when absent.
QByteArray header(const QHttpServerRequest &request, QByteArrayView name);

} // namespace DemoHttp
