#include "SpotifyImage.h"

#include <algorithm>

std::optional<QUrl> preferredImageURL(const QList<SpotifyImage> &images)
{
    if (images.isEmpty())
        return std::nullopt;
    // Thumbnails look blurry at card size, so any larger image wins over them.
    constexpr qint64 minimumHeight = 300;
    const auto large = std::ranges::find_if(
        images, [](const SpotifyImage &image) { return image.height && *image.height >= minimumHeight; });
    const SpotifyImage &chosen = large != images.end() ? *large : images.first();
    const QUrl url(chosen.url, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

template struct JsonRecordCoding<SpotifyImage>;
