#pragma once

#include "SongPreviewDataFetching.h"

// Downloads a clip with one GET on the app's shared network access manager.
// The status is not examined: an error page's body comes back as bytes.
class SongPreviewDataFetcher : public SongPreviewDataFetching
{
public:
    QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url) override;
};
