#include "Song.h"

std::optional<Song> Song::make(const Track &track, QImage image, QByteArray previewData)
{
    if (!track.artists || !track.album || !track.externalURLs)
        return std::nullopt;
    const QUrl openSpotifyURL(track.externalURLs->spotify, QUrl::StrictMode);
    if (!openSpotifyURL.isValid() || openSpotifyURL.isRelative())
        return std::nullopt;
    return Song{
        .id = track.id,
        .name = track.name,
        .image = std::move(image),
        .albumName = track.album->name,
        .releaseYear = track.album->releaseYear(),
        .artists = *track.artists,
        .previewData = std::move(previewData),
        .durationMs = track.durationMs,
        .openSpotifyURL = openSpotifyURL,
        .uri = track.uri,
        .isExplicit = track.isExplicit.value_or(false),
    };
}

QStringList Song::artistNames() const
{
    QStringList names;
    for (const Artist &artist : artists) {
        if (artist.name)
            names.append(*artist.name);
    }
    return names;
}
