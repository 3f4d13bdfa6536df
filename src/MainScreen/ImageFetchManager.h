#pragma once

#include "ImageFetching.h"

// Downloads a cover and decodes it. Never fails: a transfer that
// breaks or a body that is not an image gives nothing.
class ImageFetchManager : public ImageFetching
{
public:
    QCoro::Task<Result<std::optional<QImage>>> fetchImage(QUrl url, const QObject *requester) override;
};
