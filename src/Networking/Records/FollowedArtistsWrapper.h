#pragma once

#include "TotalAmountWrapper.h"

struct FollowedArtistsWrapper
{
    TotalAmountWrapper overview;
};

template<>
struct JsonCoding<FollowedArtistsWrapper>
{
    static Result<FollowedArtistsWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const FollowedArtistsWrapper &wrapper);
};
