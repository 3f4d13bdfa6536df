#pragma once

#include "MainScreen/SongPreviewDataFetching.h"

// Stands in for the clip download: always a clip, and an empty one.
class MockSongPreviewDataFetcher : public SongPreviewDataFetching
{
public:
    QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url, const QObject *requester) override;
};
