#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <optional>

// Downloads a whole preview clip into memory.
class SongPreviewDataFetching
{
public:
    virtual ~SongPreviewDataFetching() = default;
    // The clip at the URL, or nothing when the transfer fails or what came is
    // no clip. The transfer is dropped once the requester is destroyed.
    virtual QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url, const QObject *requester) = 0;
};
