#include "RecommendedTracksWrapper.h"

Result<RecommendedTracksWrapper> JsonCoding<RecommendedTracksWrapper>::decode(const QJsonValue &value,
                                                                              const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(RecommendedTracksWrapper{
        .tracks = reader.entries<Track>(u"tracks"),
    });
}

QJsonValue JsonCoding<RecommendedTracksWrapper>::encode(const RecommendedTracksWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"tracks", wrapper.tracks);
    return writer.object();
}
