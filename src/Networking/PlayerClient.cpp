#include "PlayerClient.h"

#include "APIRequestDispatcher.h"
#include "PlayerAPIRouter.h"

QCoro::Task<Result<void>> PlayerClient::play(QString uri, qint64 positionMs)
{
    return APIRequestDispatcher::requestWithoutResult(PlayerAPIRouter::play(uri, positionMs));
}

QCoro::Task<Result<void>> PlayerClient::pause()
{
    return APIRequestDispatcher::requestWithoutResult(PlayerAPIRouter::pause());
}
