#include "PlaylistsWrapper.h"

Result<PlaylistsWrapper> JsonCoding<PlaylistsWrapper>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(PlaylistsWrapper{
        .total = reader.required<qint64>(u"total"),
        .playlists = reader.entries<SimplifiedPlaylist>(u"items"),
    });
}

QJsonValue JsonCoding<PlaylistsWrapper>::encode(const PlaylistsWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"total", wrapper.total);
    writer.add(u"items", wrapper.playlists);
    return writer.object();
}
