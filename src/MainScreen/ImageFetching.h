#pragma once

#include "Networking/APIError.h"

#include <QCoroTask>
#include <QImage>
#include <QUrl>

#include <optional>

// Downloads and decodes a cover.
class ImageFetching
{
public:
    virtual ~ImageFetching() = default;
    // The decoded image, or nothing when it cannot be had (unreachable, not an
    // image). The transfer is dropped once the requester is destroyed.
    virtual QCoro::Task<Result<std::optional<QImage>>> fetchImage(QUrl url, const QObject *requester) = 0;
};
