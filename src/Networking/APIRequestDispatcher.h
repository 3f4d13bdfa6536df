#pragma once

#include "APIRouting.h"
#include "JsonCoding.h"

#include <QCoroTask>

#include <QNetworkRequest>
#include <QUrl>

#include <concepts>

class QNetworkAccessManager;

// Sends every request of the app. Each request first lets the sign-in state
// refresh a token that is about to expire, then goes out with the route's
// query, headers and 60-second transfer timeout. The HTTP status is not
// examined: the body decides (decoding) or the transfer alone does (no result).
namespace APIRequestDispatcher {

// The one network access manager of the process; it keeps connections alive.
QNetworkAccessManager &network();

// The route's URL; nothing when its parts do not form one (a path must begin with "/").
std::optional<QUrl> url(const APIRouting &route);

// A reply's body. Wrapped because a task's result must not be constructible
// from nullptr: QCoro 0.8 compares a coroutine handle with nullptr, and with
// GCC 12 that drags in std::expected<QByteArray>'s comparison and recurses.
struct ReplyBody
{
    QByteArray bytes;
};

// The body of the reply to a route, without the token-freshness step (the
// token refresh itself goes this way). The route must outlive the task.
QCoro::Task<Result<ReplyBody>> send(const APIRouting &route);
// The same after the token-freshness step.
QCoro::Task<Result<ReplyBody>> transfer(const APIRouting &route);
// A plain GET of an address (covers, clips): no route, no authorization.
QCoro::Task<Result<ReplyBody>> download(QUrl url);
// One transfer on the shared manager, with the app's transfer timeout.
QCoro::Task<Result<ReplyBody>> perform(QNetworkRequest request, QByteArray method, QByteArray body);

// Decodes the reply body into T.
template<class T, std::derived_from<APIRouting> Route>
QCoro::Task<Result<T>> request(Route route)
{
    const Result<ReplyBody> reply = co_await transfer(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return Json::fromBytes<T>(reply->bytes);
}

// For requests whose reply is not read: succeeds whenever the transfer does.
template<std::derived_from<APIRouting> Route>
QCoro::Task<Result<void>> requestWithoutResult(Route route)
{
    const Result<ReplyBody> reply = co_await transfer(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return Result<void>{};
}

} // namespace APIRequestDispatcher
