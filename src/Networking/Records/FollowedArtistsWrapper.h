#pragma once

#include "TotalAmountWrapper.h"

struct FollowedArtistsWrapper
{
    TotalAmountWrapper overview;
};

template<>
struct JsonCoding<FollowedArtistsWrapper> : JsonRecordCoding<FollowedArtistsWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"artists", &FollowedArtistsWrapper::overview),
    };
};

extern template struct JsonRecordCoding<FollowedArtistsWrapper>;
