#pragma once

#include "AuthorizationProtocol.h"

class AuthClient : public AuthorizationProtocol
{
public:
    QCoro::Task<Result<AuthResponse>> fetchAccessToken() override;
};
