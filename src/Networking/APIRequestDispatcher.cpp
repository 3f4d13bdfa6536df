#include "APIRequestDispatcher.h"

#include "Auth/AuthManager.h"
#include "Shared/Log.h"
#include "SharedNetworkAccessManagerFactory.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace {

constexpr int transferTimeoutMSecs = 60'000;
// A read answered 429 is tried again at most this often, and only while the
// waits add up to no more than the budget.
constexpr int maximumRateLimitRetries = 2;
constexpr std::chrono::seconds rateLimitBudget{30};
// When a 429 names no wait.
constexpr std::chrono::seconds defaultRetryAfter{1};

std::function<void()> &successObserver()
{
    static std::function<void()> observer;
    return observer;
}

std::optional<std::chrono::seconds> retryAfterOf(const QNetworkReply &reply)
{
    bool isNumber = false;
    const qint64 seconds = reply.rawHeader("Retry-After").trimmed().toLongLong(&isNumber);
    if (!isNumber || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

// The message of a Spotify error body: {"error": {"status": 403, "message": "..."}}
// from the Web API, {"error": "invalid_grant", "error_description": "..."} from accounts.
QString errorMessageOf(const QByteArray &body)
{
    const Result<QJsonValue> parsed = Json::parse(body);
    if (!parsed)
        return {};
    const QJsonValue error = (*parsed)[u"error"];
    if (error.isObject())
        return error[u"message"].toString();
    const QString description = (*parsed)[u"error_description"].toString();
    return description.isEmpty() ? error.toString() : QStringLiteral("%1 (%2)").arg(error.toString(), description);
}

// The reason code some Web API errors carry, e.g. {"error": {..., "reason": "PREMIUM_REQUIRED"}}.
QString errorReasonOf(const QByteArray &body)
{
    const Result<QJsonValue> parsed = Json::parse(body);
    return parsed ? (*parsed)[u"error"][u"reason"].toString() : QString();
}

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
    // Made as the QML engine's managers are, so all of them share one HTTP cache.
    static QNetworkAccessManager *const manager =
        SharedNetworkAccessManagerFactory().create(QCoreApplication::instance());
    return *manager;
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::send(const APIRouting &route)
{
    const std::optional<QUrl> url = APIRequestDispatcher::url(route);
    if (!url)
        co_return std::unexpected(APIError::badURL());

    QNetworkRequest request(*url);
    // Replies to routes carry the account's data: they stay off the disk.
    // With nothing stored, Qt also never answers a 5xx with an older reply.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt would send the bearer token or the client credential, set by hand,
    // on to wherever a redirect points: neither service redirects its API, so
    // a redirect is refused, not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (const auto headers = route.headers()) {
        for (auto it = headers->cbegin(); it != headers->cend(); ++it)
            request.setRawHeader(it.key(), it.value());
    }
    QByteArray body;
    if (const auto fields = route.formFields()) {
        body = encodeItems(*fields);
    } else if (const auto json = route.jsonBody()) {
        body = QJsonDocument(*json).toJson(QJsonDocument::Compact);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    // Awaited into a variable: g++ 12 mishandles temporaries inside a co_await expression.
    Result<ReplyBody> reply = co_await perform(request, route.method(), body);
    if (reply && reply->status >= 300 && reply->status < 400) {
        co_return std::unexpected(
            APIError::transport(QNetworkReply::InsecureRedirectError,
                                QStringLiteral("The service answered with a redirect (HTTP %1), which is not followed.")
                                    .arg(reply->status)));
    }
    co_return reply;
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::download(QUrl url, const QObject *requester)
{
    return perform(QNetworkRequest(url), QByteArrayLiteral("GET"), {}, requester);
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>>
APIRequestDispatcher::perform(QNetworkRequest request, QByteArray method, QByteArray body, const QObject *requester)
{
    request.setTransferTimeout(transferTimeoutMSecs);
    // Only a plain GET goes through the HTTP cache: Qt sends a custom verb past
    // it, and even drops the URL's stored reply.
    const bool isPlainGet = method == "GET" && body.isEmpty();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(isPlainGet ? network().get(request)
                                                                  : network().sendCustomRequest(request, method, body));
    // Queued: abort() ends the transfer at once, and that end must not run
    // inside the requester's destructor.
    if (requester)
        QObject::connect(requester, &QObject::destroyed, reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);

    co_await reply.get();

    // The path only: queries can carry ids and, at the token endpoint, codes.
    const QString path = request.url().path();
    if (isTransportError(*reply)) {
        // The error's code, not its text: Qt's texts quote the whole URL.
        qCDebug(lcNetworking).noquote() << method << path << "failed:" << reply->error() << "after" << timer.elapsed()
                                        << "ms";
        co_return std::unexpected(APIError::transport(reply->error(), reply->errorString()));
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qCDebug(lcNetworking).noquote() << method << path << status << "in" << timer.elapsed() << "ms";
    co_return ReplyBody{
        .bytes = reply->readAll(),
        .status = status,
        .retryAfter = status == 429 ? retryAfterOf(*reply) : std::nullopt,
    };
}

Result<APIRequestDispatcher::ReplyBody> APIRequestDispatcher::successful(Result<ReplyBody> reply)
{
    if (!reply || reply->isSuccess())
        return reply;
    return std::unexpected(
        APIError::http(reply->status, errorMessageOf(reply->bytes), reply->retryAfter, errorReasonOf(reply->bytes)));
}

void APIRequestDispatcher::setSuccessObserver(std::function<void()> observer)
{
    successObserver() = std::move(observer);
}

QCoro::Task<Result<APIRequestDispatcher::ReplyBody>> APIRequestDispatcher::transfer(const APIRouting &route)
{
    const bool isRead = route.method() == "GET";
    std::chrono::seconds waited{0};
    bool hasRetriedRefusal = false;
    for (int retries = 0;; ++retries) {
        co_await AuthManager::shared().refreshTokenIfNeeded();
        const std::optional<Headers> headers = route.headers();
        const bool sentBearer = headers && headers->value("Authorization").startsWith("Bearer ");
        Result<ReplyBody> reply = co_await send(route);
        // A token the service no longer takes (revoked, or its expiry was
        // wrong) is refreshed once and the request sent again. A 401 without
        // a bearer (the token endpoint's) is about credentials no refresh mends.
        if (reply && reply->status == 401 && sentBearer && !hasRetriedRefusal) {
            hasRetriedRefusal = true;
            const bool refreshed = co_await AuthManager::shared().refreshAfterRefusal();
            if (refreshed) {
                --retries;
                continue;
            }
        }
        if (reply && reply->isSuccess()) {
            if (const auto &observer = successObserver())
                observer();
            co_return reply;
        }
        if (!reply || reply->status != 429 || !isRead || retries == maximumRateLimitRetries)
            co_return successful(std::move(reply));
        const std::chrono::seconds wait = reply->retryAfter.value_or(defaultRetryAfter);
        if (waited + wait > rateLimitBudget)
            co_return successful(std::move(reply));
        waited += wait;
        co_await QCoro::sleepFor(wait);
    }
}
