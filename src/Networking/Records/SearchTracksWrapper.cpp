#include "SearchTracksWrapper.h"

Result<SearchTracksWrapper> JsonCoding<SearchTracksWrapper>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(SearchTracksWrapper{
        .tracks = reader.required<TracksWrapper>(u"tracks"),
    });
}

QJsonValue JsonCoding<SearchTracksWrapper>::encode(const SearchTracksWrapper &wrapper)
{
    JsonObjectWriter writer;
    writer.add(u"tracks", wrapper.tracks);
    return writer.object();
}
