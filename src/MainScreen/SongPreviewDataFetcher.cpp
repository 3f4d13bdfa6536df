#include "SongPreviewDataFetcher.h"

#include "Networking/APIRequestDispatcher.h"

QCoro::Task<std::optional<QByteArray>> SongPreviewDataFetcher::fetchPreviewData(QUrl url)
{
    const Result<APIRequestDispatcher::ReplyBody> reply = co_await APIRequestDispatcher::download(std::move(url));
    if (!reply)
        co_return std::nullopt;
    co_return reply->bytes;
}
