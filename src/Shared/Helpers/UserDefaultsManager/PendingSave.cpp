#include "PendingSave.h"

Result<PendingSave> JsonCoding<PendingSave>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(PendingSave{
        .trackID = reader.required<QString>(u"trackID"),
        .playlistID = reader.optional<QString>(u"playlistID"),
    });
}

QJsonValue JsonCoding<PendingSave>::encode(const PendingSave &save)
{
    JsonObjectWriter writer;
    writer.add(u"trackID", save.trackID);
    writer.add(u"playlistID", save.playlistID);
    return writer.object();
}
