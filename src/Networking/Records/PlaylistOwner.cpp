#include "PlaylistOwner.h"

Result<PlaylistOwner> JsonCoding<PlaylistOwner>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(PlaylistOwner{
        .id = reader.required<QString>(u"id"),
    });
}

QJsonValue JsonCoding<PlaylistOwner>::encode(const PlaylistOwner &owner)
{
    JsonObjectWriter writer;
    writer.add(u"id", owner.id);
    return writer.object();
}
