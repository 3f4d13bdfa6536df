#include "MockSongPreviewDataFetcher.h"

QCoro::Task<std::optional<QByteArray>> MockSongPreviewDataFetcher::fetchPreviewData(QUrl)
{
    co_return QByteArray();
}
