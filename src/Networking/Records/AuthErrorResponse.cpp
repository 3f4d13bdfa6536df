#include "AuthErrorResponse.h"

Result<AuthErrorResponse> JsonCoding<AuthErrorResponse>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(AuthErrorResponse{
        .error = reader.required<QString>(u"error"),
        .errorDescription = reader.optional<QString>(u"error_description"),
    });
}
