#include "CoverImageProvider.h"

QMutex CoverImageProvider::s_mutex;
QHash<QString, QImage> CoverImageProvider::s_covers;

CoverImageProvider::CoverImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QUrl CoverImageProvider::sourceFor(const QString &songId)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1StringView(providerId), songId));
}

void CoverImageProvider::publish(const QString &songId, const QImage &image)
{
    QMutexLocker lock(&s_mutex);
    s_covers.insert(songId, image);
}

void CoverImageProvider::withdraw(const QString &songId)
{
    QMutexLocker lock(&s_mutex);
    s_covers.remove(songId);
}

qsizetype CoverImageProvider::publishedCount()
{
    QMutexLocker lock(&s_mutex);
    return s_covers.size();
}

QImage CoverImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    {
        QMutexLocker lock(&s_mutex);
        image = s_covers.value(id);
    }
    if (size)
        *size = image.size();
    if (requestedSize.isValid() && !image.isNull())
        return image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
