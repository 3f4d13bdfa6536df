#pragma once

#include "Networking/APIError.h"
#include "Networking/Records/AuthResponse.h"

#include <QCoroTask>

class AuthorizationProtocol
{
public:
    virtual ~AuthorizationProtocol() = default;
    // Exchanges the stored authorization code for tokens.
    virtual QCoro::Task<Result<AuthResponse>> fetchAccessToken() = 0;
};
