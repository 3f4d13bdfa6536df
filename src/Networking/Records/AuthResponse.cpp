#include "AuthResponse.h"

Result<AuthResponse> JsonCoding<AuthResponse>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(AuthResponse{
        .accessToken = reader.required<QString>(u"access_token"),
        .tokenType = reader.required<QString>(u"token_type"),
        .scope = reader.required<QString>(u"scope"),
        .expiresInSeconds = reader.required<qint64>(u"expires_in"),
        .refreshToken = reader.optional<QString>(u"refresh_token"),
    });
}

QJsonValue JsonCoding<AuthResponse>::encode(const AuthResponse &response)
{
    JsonObjectWriter writer;
    writer.add(u"access_token", response.accessToken);
    writer.add(u"token_type", response.tokenType);
    writer.add(u"scope", response.scope);
    writer.add(u"expires_in", response.expiresInSeconds);
    writer.add(u"refresh_token", response.refreshToken);
    return writer.object();
}
