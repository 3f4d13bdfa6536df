#pragma once

#include "TracksWrapper.h"

// A search reply for the track type: its page of tracks under "tracks".
struct SearchTracksWrapper
{
    TracksWrapper tracks;
};

template<>
struct JsonCoding<SearchTracksWrapper>
{
    static Result<SearchTracksWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const SearchTracksWrapper &wrapper);
};
