#include "PlayerClient.h"

#include "APIRequestDispatcher.h"
#include "PlayerAPIRouter.h"
#include "Records/Device.h"

#include <algorithm>

QCoro::Task<Result<void>> PlayerClient::play(QString uri, qint64 positionMs)
{
    Result<void> played = co_await APIRequestDispatcher::requestWithoutResult(PlayerAPIRouter::play(uri, positionMs));
    const bool hasNoActiveDevice =
        !played && played.error().kind() == APIError::Kind::http && played.error().code() == 404;
    if (!hasNoActiveDevice)
        co_return played;
    // Spotify may be open somewhere without having played yet: such a device
    // is listed but not active, and takes the play when it is named.
    const Result<DevicesWrapper> listed =
        co_await APIRequestDispatcher::request<DevicesWrapper>(PlayerAPIRouter::devices());
    if (!listed)
        co_return played;
    const auto usable = std::ranges::find_if(listed->devices, [](const Device &device) {
        return device.id && !device.id->isEmpty() && !device.isRestricted;
    });
    if (usable == listed->devices.cend())
        co_return played;
    Result<void> named =
        co_await APIRequestDispatcher::requestWithoutResult(PlayerAPIRouter::play(uri, positionMs, *usable->id));
    co_return named;
}

QCoro::Task<Result<void>> PlayerClient::pause()
{
    return APIRequestDispatcher::requestWithoutResult(PlayerAPIRouter::pause());
}
