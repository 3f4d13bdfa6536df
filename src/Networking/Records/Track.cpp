#include "Track.h"

#include <QHashFunctions>

size_t qHash(const Track &track, size_t seed)
{
    return qHash(track.id, seed);
}

bool JsonPlaceholder<Track>::matches(const QJsonValue &value)
{
    return value.isNull() || value[u"is_local"].toBool() || value[u"id"].isNull();
}

template struct JsonRecordCoding<Track>;
