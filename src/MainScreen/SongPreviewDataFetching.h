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
    // The bytes at the URL, or nothing when the transfer fails.
    virtual QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url) = 0;
};
