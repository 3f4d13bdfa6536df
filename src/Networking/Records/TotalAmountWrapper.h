#pragma once

#include "Networking/JsonCoding.h"

// Only the count of a Spotify collection (playlist tracks, followers, followed artists).
struct TotalAmountWrapper
{
    qint64 total = 0;

    friend bool operator==(const TotalAmountWrapper &, const TotalAmountWrapper &) = default;
};

template<>
struct JsonCoding<TotalAmountWrapper>
{
    static Result<TotalAmountWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const TotalAmountWrapper &wrapper);
};
