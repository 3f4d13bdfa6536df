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
struct JsonCoding<AuthResponse> : JsonRecordCoding<AuthResponse>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"access_token", &AuthResponse::accessToken),
        Json::required(u"token_type", &AuthResponse::tokenType),
        Json::required(u"scope", &AuthResponse::scope),
        Json::required(u"expires_in", &AuthResponse::expiresInSeconds),
        Json::optional(u"refresh_token", &AuthResponse::refreshToken),
    };
};

extern template struct JsonRecordCoding<AuthResponse>;
