#include "APIRequestDispatcher.h"

#include "Auth/AuthManager.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace {

constexpr int transferTimeoutMSecs = 60'000;

QByteArray encodeComponent(const QString &text)
{
    // ':' and ',' (track URIs, joined seeds) are legal in a query and go as they are.
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(":,"));
}

QByteArray encodeItems(const QueryItems &items)
{
    QByteArrayList pairs;
    pairs.reserve(items.size());
    for (const auto &[name, value] : items)
        pairs.append(encodeComponent(name) + '=' + encodeComponent(value));
    return pairs.join('&');
}

} // namespace

std::optional<QUrl> APIRequestDispatcher::url(const APIRouting &route)
{
    QUrl url;
    url.setScheme(route.scheme());
    url.setHost(route.host());
    url.setPort(route.port());
    const QString path = route.path();
    if (!path.startsWith(u'/'))
        return std::nullopt;
    url.setPath(path);
    if (const auto items = route.queryItems(); items && !items->isEmpty())
        url.setQuery(QString::fromLatin1(encodeItems(*items)), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

namespace {

// Qt reports 4xx and 5xx statuses as errors too; those replies did arrive and
// their bodies decide. A transfer failed when no status arrived, or when the
// network layer broke it after the status (a reply cut short, a timeout).
bool isTransportError(const QNetworkReply &reply)
{
    constexpr int lastNetworkLayerError = QNetworkReply::UnknownProxyError;
    const QNetworkReply::NetworkError error = reply.error();
    return error != QNetworkReply::NoError
        && (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || error <= lastNetworkLayerError);
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

QNetworkAccessManager &APIRequestDispatcher::network()
{
    // Owned by the application object so it goes before the event loop's threads do.
    static QNetworkAccessManager *const manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::send(const APIRouting &route)
{
    const std::optional<QUrl> url = APIRequestDispatcher::url(route);
    if (!url)
        co_return std::unexpected(ApiError::badURL());

    QNetworkRequest request(*url);
    if (const auto headers = route.headers()) {
        for (auto it = headers->cbegin(); it != headers->cend(); ++it)
            request.setRawHeader(it.key(), it.value());
    }
    const auto fields = route.formFields();
    const QByteArray body = fields ? encodeItems(*fields) : QByteArray();
    // Awaited into a variable: g++ 12 mishandles temporaries inside a co_await expression.
    Result<ReplyBody> reply = co_await perform(request, route.method(), body);
    co_return reply;
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::download(QUrl url)
{
    return perform(QNetworkRequest(url), QByteArrayLiteral("GET"), {});
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::perform(QNetworkRequest request, QByteArray method,
                                                                                   QByteArray body)
{
    request.setTransferTimeout(transferTimeoutMSecs);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network().sendCustomRequest(request, method, body));

    co_await reply.get();

    if (isTransportError(*reply))
        co_return std::unexpected(ApiError::transport(reply->error(), reply->errorString()));
    co_return ReplyBody{reply->readAll()};
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::transfer(const APIRouting &route)
{
    co_await AuthManager::shared().refreshTokenIfNeeded();
    Result<ReplyBody> reply = co_await send(route);
    co_return reply;
}
