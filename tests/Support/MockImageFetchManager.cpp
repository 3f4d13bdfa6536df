/*
 * Each call fails with code 123 when shouldThrowError is set; otherwise it yields the album logo
 * from the app's resources, whatever URL or requester is given.
 */
#include "MockImageFetchManager.h"

namespace {

constexpr int errorCode = 123;

} // namespace

QCoro::Task<Result<std::optional<QImage>>> MockImageFetchManager::fetchImage(QUrl, const QObject *)
{
    if (shouldThrowError)
        co_return std::unexpected(APIError::other(errorCode, QStringLiteral("image loading error")));
    co_return std::optional<QImage>(QImage(QStringLiteral(":/qt/qml/Tunvex/DesignSystem/Images/album-logo.svg")));
}
