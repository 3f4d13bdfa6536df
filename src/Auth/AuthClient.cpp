#include "AuthClient.h"

#include "APIRouter.h"
#include "Networking/APIRequestDispatcher.h"

QCoro::Task<Result<AuthResponse>> AuthClient::fetchAccessToken()
{
    return APIRequestDispatcher::request<AuthResponse>(APIRouter::getAccessToken());
}
