#pragma once

#include <QString>

#include <optional>

// The sign-in secrets (authorization code, access token, refresh token).
// They never go to the plain settings file.
class SecretStoring
{
public:
    enum class Secret { authorizationCode, accessToken, refreshToken };

    virtual ~SecretStoring() = default;
    [[nodiscard]] virtual std::optional<QString> secret(Secret which) const = 0;
    virtual void setSecret(Secret which, const QString &value) = 0;
    virtual void removeSecret(Secret which) = 0;
};
