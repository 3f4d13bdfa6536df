#pragma once

#include "TracksWrapper.h"

// A search reply for the track type: its page of tracks under "tracks".
struct SearchTracksWrapper
{
    TracksWrapper tracks;
};

template<>
struct JsonCoding<SearchTracksWrapper> : JsonRecordCoding<SearchTracksWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"tracks", &SearchTracksWrapper::tracks),
    };
};

extern template struct JsonRecordCoding<SearchTracksWrapper>;
