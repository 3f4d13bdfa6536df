#pragma once

#include "MainScreen/ImageFetching.h"

// Stands in for cover downloads: the app's album logo for every URL, or the
// same error for every call when shouldThrowError is set.
class MockImageFetchManager : public ImageFetching
{
public:
    bool shouldThrowError = false;

    QCoro::Task<Result<std::optional<QImage>>> fetchImage(QUrl url, const QObject *requester) override;
};
