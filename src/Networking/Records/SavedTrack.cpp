#include "SavedTrack.h"

Result<SavedTrack> JsonCoding<SavedTrack>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(SavedTrack{
        .track = reader.required<Track>(u"track"),
    });
}

QJsonValue JsonCoding<SavedTrack>::encode(const SavedTrack &savedTrack)
{
    JsonObjectWriter writer;
    writer.add(u"track", savedTrack.track);
    return writer.object();
}
