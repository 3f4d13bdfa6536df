#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

#include <optional>

// The token endpoint's reply, for both the code and the refresh grant.
struct AuthResponse
{
    QString accessToken;
    QString tokenType;
    QString scope;
    qint64 expiresInSeconds = 0;
    std::optional<QString> refreshToken;
};

template<>
struct JsonCoding<AuthResponse>
{
    static Result<AuthResponse> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const AuthResponse &response);
};
