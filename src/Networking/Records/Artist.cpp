#include "Artist.h"

Result<Artist> JsonCoding<Artist>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(Artist{
        .externalURLs = reader.optional<ExternalURLs>(u"external_urls"),
        .id = reader.optional<QString>(u"id"),
        .name = reader.optional<QString>(u"name"),
    });
}

QJsonValue JsonCoding<Artist>::encode(const Artist &artist)
{
    JsonObjectWriter writer;
    writer.add(u"external_urls", artist.externalURLs);
    writer.add(u"id", artist.id);
    writer.add(u"name", artist.name);
    return writer.object();
}
