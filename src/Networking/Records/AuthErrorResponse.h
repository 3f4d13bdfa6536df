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
struct JsonCoding<AuthErrorResponse> : JsonRecordCoding<AuthErrorResponse>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"error", &AuthErrorResponse::error),
        Json::optional(u"error_description", &AuthErrorResponse::errorDescription),
    };
};

extern template struct JsonRecordCoding<AuthErrorResponse>;
