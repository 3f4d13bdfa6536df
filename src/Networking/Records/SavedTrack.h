#pragma once

#include "Track.h"

struct SavedTrack
{
    Track track;
};

template<>
struct JsonPlaceholder<SavedTrack>
{
    static bool matches(const QJsonValue &value)
    {
        return value.isNull() || JsonPlaceholder<Track>::matches(value[u"track"]);
    }
};

template<>
struct JsonCoding<SavedTrack>
{
    static Result<SavedTrack> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const SavedTrack &savedTrack);
};
