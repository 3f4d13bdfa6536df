#pragma once

#include "Networking/JsonCoding.h"

// Only the count of a Spotify collection (playlist tracks, followers, followed artists).
struct TotalAmountWrapper
{
    qint64 total = 0;

    friend bool operator==(const TotalAmountWrapper &, const TotalAmountWrapper &) = default;
};

template<>
struct JsonCoding<TotalAmountWrapper> : JsonRecordCoding<TotalAmountWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"total", &TotalAmountWrapper::total),
    };
};

extern template struct JsonRecordCoding<TotalAmountWrapper>;
