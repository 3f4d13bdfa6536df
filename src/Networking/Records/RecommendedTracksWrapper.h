#pragma once

#include "Track.h"

#include <QList>

struct RecommendedTracksWrapper
{
    QList<Track> tracks;
};

template<>
struct JsonCoding<RecommendedTracksWrapper> : JsonRecordCoding<RecommendedTracksWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::entries(u"tracks", &RecommendedTracksWrapper::tracks),
    };
};

extern template struct JsonRecordCoding<RecommendedTracksWrapper>;
