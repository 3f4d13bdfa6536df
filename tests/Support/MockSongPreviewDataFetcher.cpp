/*
 * Every call completes at once with an empty byte array, never nullopt.
 */
#include "MockSongPreviewDataFetcher.h"

QCoro::Task<std::optional<QByteArray>> MockSongPreviewDataFetcher::fetchPreviewData(QUrl, const QObject *)
{
    co_return QByteArray();
}
