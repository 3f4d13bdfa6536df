#include "SongPreviewDataFetcher.h"

#include "Networking/APIRequestDispatcher.h"

#include <QMimeDatabase>

QCoro::Task<std::optional<QByteArray>> SongPreviewDataFetcher::fetchPreviewData(QUrl url, const QObject *requester)
{
    Result<APIRequestDispatcher::ReplyBody> downloaded =
        co_await APIRequestDispatcher::download(std::move(url), requester);
    const Result<APIRequestDispatcher::ReplyBody> reply = APIRequestDispatcher::successful(std::move(downloaded));
    if (!reply)
        co_return std::nullopt;
    // Clips are binary; anything that reads as text is a page about an error.
    if (QMimeDatabase().mimeTypeForData(reply->bytes).inherits(QStringLiteral("text/plain")))
        co_return std::nullopt;
    co_return reply->bytes;
}
