#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

#include <optional>

// The token endpoint's error reply, e.g. {"error": "invalid_grant"}.
struct AuthErrorResponse
{
    QString error;
    std::optional<QString> errorDescription;
};

template<>
struct JsonCoding<AuthErrorResponse>
{
    static Result<AuthErrorResponse> decode(const QJsonValue &value, const QString &path);
};
