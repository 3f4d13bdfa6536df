#include "ImageFetchManager.h"

#include "Networking/APIRequestDispatcher.h"

QCoro::Task<Result<std::optional<QImage>>> ImageFetchManager::fetchImage(QUrl url, const QObject *requester)
{
    const Result<APIRequestDispatcher::ReplyBody> reply =
        co_await APIRequestDispatcher::download(std::move(url), requester);
    if (!reply)
        co_return std::nullopt;
    QImage image = QImage::fromData(reply->bytes);
    if (image.isNull())
        co_return std::nullopt;
    co_return std::optional<QImage>(std::move(image));
}
