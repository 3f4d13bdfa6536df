#include "Album.h"

std::optional<QString> Album::releaseYear() const
{
    const QStringList parts = releaseDate.split(u'-', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.first();
}

Result<Album> JsonCoding<Album>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(Album{
        .albumType = reader.required<QString>(u"album_type"),
        .availableMarkets = reader.required<QList<QString>>(u"available_markets"),
        .externalURLs = reader.required<ExternalURLs>(u"external_urls"),
        .images = reader.required<QList<SpotifyImage>>(u"images"),
        .name = reader.required<QString>(u"name"),
        .artists = reader.required<QList<Artist>>(u"artists"),
        .releaseDate = reader.required<QString>(u"release_date"),
    });
}

QJsonValue JsonCoding<Album>::encode(const Album &album)
{
    JsonObjectWriter writer;
    writer.add(u"album_type", album.albumType);
    writer.add(u"available_markets", album.availableMarkets);
    writer.add(u"external_urls", album.externalURLs);
    writer.add(u"images", album.images);
    writer.add(u"name", album.name);
    writer.add(u"artists", album.artists);
    writer.add(u"release_date", album.releaseDate);
    return writer.object();
}
