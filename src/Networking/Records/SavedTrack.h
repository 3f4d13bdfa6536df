#pragma once

#include "Track.h"

struct SavedTrack
{
    Track track;
};

template<>
struct JsonCoding<SavedTrack>
{
    static Result<SavedTrack> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const SavedTrack &savedTrack);
};
