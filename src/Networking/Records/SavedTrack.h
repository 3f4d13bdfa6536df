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
struct JsonCoding<SavedTrack> : JsonRecordCoding<SavedTrack>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"track", &SavedTrack::track),
    };
};

extern template struct JsonRecordCoding<SavedTrack>;
