#include "Album.h"

std::optional<QString> Album::releaseYear() const
{
    if (!releaseDate)
        return std::nullopt;
    const QStringList parts = releaseDate->split(u'-', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.first();
}

Result<Album> JsonCoding<Album>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(Album{
        .albumType = reader.optional<QString>(u"album_type"),
        .externalURLs = reader.optional<ExternalURLs>(u"external_urls"),
        .images = reader.optional<QList<SpotifyImage>>(u"images").value_or(QList<SpotifyImage>()),
        .name = reader.required<QString>(u"name"),
        .artists = reader.optional<QList<Artist>>(u"artists").value_or(QList<Artist>()),
        .releaseDate = reader.optional<QString>(u"release_date"),
    });
}

QJsonValue JsonCoding<Album>::encode(const Album &album)
{
    JsonObjectWriter writer;
    writer.add(u"album_type", album.albumType);
    writer.add(u"external_urls", album.externalURLs);
    writer.add(u"images", album.images);
    writer.add(u"name", album.name);
    writer.add(u"artists", album.artists);
    writer.add(u"release_date", album.releaseDate);
    return writer.object();
}
