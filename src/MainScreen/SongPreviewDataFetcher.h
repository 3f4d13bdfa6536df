#pragma once

#include "SongPreviewDataFetching.h"

// Downloads a clip with one GET on the app's shared network access manager.
// Only audio counts: an error status, or a JSON or HTML body (a service's
// error page answered with 200), is no clip.
class SongPreviewDataFetcher : public SongPreviewDataFetching
{
public:
    QCoro::Task<std::optional<QByteArray>> fetchPreviewData(QUrl url, const QObject *requester) override;
};
