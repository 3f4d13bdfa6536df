#include "DemoMedia.h"

#include "DemoArtwork.h"
#include "DemoCatalogue.h"
#include "DemoHttp.h"
#include "DemoTune.h"
#include "DemoUsers.h"

#include <QBuffer>
#include <QHttpServerResponse>

namespace {

// Room for about a hundred clips or several hundred covers.
constexpr qsizetype cacheBytes = 32 * 1024 * 1024;
constexpr int jpegQuality = 88;

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", jpegQuality);
    return bytes;
}

QHttpServerResponse notFound()
{
    return DemoHttp::webAPIError(404, QStringLiteral("Resource not found"));
}

// A cover or clip never changes under its URL: like Spotify's media hosts,
// the reply says so with a long max-age, and clients cache on it.
QHttpServerResponse media(const QByteArray &mimeType, const QByteArray &bytes)
{
    QHttpServerResponse response(mimeType, bytes);
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("public, max-age=31536000"));
    return response;
}

} // namespace

DemoMedia::DemoMedia(const DemoCatalogue &catalogue) : m_catalogue(catalogue), m_cache(cacheBytes) {}

QHttpServerResponse DemoMedia::cover(const QString &id, int size)
{
    const bool isUser = id == DemoUser::of(DemoAccount::demoUser).id;
    const bool knownSize = size == 300 || size == 64 || (size == 640 && !isUser);
    if (!knownSize || !(isUser || m_catalogue.hasAlbum(id) || m_catalogue.hasArtist(id)))
        return notFound();
    const QString key = QStringLiteral("/covers/%1/%2.jpg").arg(id).arg(size);
    return media(QByteArrayLiteral("image/jpeg"), cached(key, [&] {
                     const QByteArray seed = id.toUtf8();
                     return jpeg(isUser ? DemoArtwork::avatar(seed, size) : DemoArtwork::cover(seed, size));
                 }));
}

QHttpServerResponse DemoMedia::preview(const QString &trackId)
{
    const std::optional<qsizetype> track = m_catalogue.trackIndex(trackId);
    if (!track || !m_catalogue.tracks().at(*track).hasPreview)
        return notFound();
    return media(QByteArrayLiteral("audio/wav"), tune(trackId));
}

QByteArray DemoMedia::tune(const QString &trackId)
{
    const QString key = QStringLiteral("/previews/%1.wav").arg(trackId);
    return cached(key, [&] { return DemoTune::wav(trackId.toUtf8()); });
}

QByteArray DemoMedia::cached(const QString &key, const std::function<QByteArray()> &make)
{
    if (const QByteArray *bytes = m_cache.object(key))
        return *bytes;
    const QByteArray bytes = make();
    m_cache.insert(key, new QByteArray(bytes), bytes.size());
    return bytes;
}
