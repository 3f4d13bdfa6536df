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
    // The clip at the URL, or nothing when the transfer fails or what came is no clip.
    virtual QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url) = 0;
};
