#pragma once

#include "APIRouting.h"
#include "JsonCoding.h"

#include <QCoroTask>

#include <QNetworkRequest>
#include <QUrl>

#include <chrono>
#include <concepts>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Sends every request of the app. Each request first lets the sign-in state
// refresh a token that is about to expire, then goes out with the route's
// query, headers and 60-second transfer timeout. Only a 2xx reply succeeds;
// a read answered 429 is tried again after the service's Retry-After, and a
// request whose token is refused (401) once more after a token refresh.
namespace APIRequestDispatcher {

// The one network access manager of the process; it keeps connections alive
// and caches in the HTTP cache the QML engine's managers share.
QNetworkAccessManager &network();

// The route's URL; nothing when its parts do not form one (a path must begin with "/").
std::optional<QUrl> url(const APIRouting &route);

// A reply's body. Wrapped because a task's result must not be constructible
// from nullptr: QCoro 0.8 compares a coroutine handle with nullptr, and with
// GCC 12 that drags in std::expected<QByteArray>'s comparison and recurses.
struct ReplyBody
{
    QByteArray bytes;
    int status = 0;
    // The Retry-After of a 429, in seconds.
    std::optional<std::chrono::seconds> retryAfter;

    [[nodiscard]] bool isSuccess() const { return status >= 200 && status < 300; }
};

// The reply as it is when its status is 2xx, else the http error it stands for.
Result<ReplyBody> successful(Result<ReplyBody> reply);

// Called after every Web API or accounts request that got a 2xx reply.
void setSuccessObserver(std::function<void()> observer);

// The reply to a route, whatever its status, without the token-freshness step
// (the token refresh itself goes this way). The route must outlive the task.
QCoro::Task<Result<ReplyBody>> send(const APIRouting &route);
// A 2xx reply to a route after the token-freshness step; 429s to reads are
// retried, and a 401 to a bearer token once after a refresh.
QCoro::Task<Result<ReplyBody>> transfer(const APIRouting &route);
// A plain GET of an address (covers, clips): no route, no authorization;
// answered from the HTTP cache while the stored reply is fresh. Once the
// requester (when given) is destroyed, the transfer is dropped: a transport error.
QCoro::Task<Result<ReplyBody>> download(QUrl url, const QObject *requester = nullptr);
// One transfer on the shared manager, with the app's transfer timeout; dropped like a download's.
QCoro::Task<Result<ReplyBody>> perform(QNetworkRequest request, QByteArray method, QByteArray body,
                                       const QObject *requester = nullptr);

// Decodes the reply body into T.
template<class T, std::derived_from<APIRouting> Route>
QCoro::Task<Result<T>> request(Route route)
{
    const Result<ReplyBody> reply = co_await transfer(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return Json::fromBytes<T>(reply->bytes);
}

// For requests whose reply is not read: succeeds on a 2xx reply.
template<std::derived_from<APIRouting> Route>
QCoro::Task<Result<void>> requestWithoutResult(Route route)
{
    const Result<ReplyBody> reply = co_await transfer(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return Result<void>{};
}

} // namespace APIRequestDispatcher
