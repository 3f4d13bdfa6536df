#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

struct PlaylistOwner
{
    QString id;

    friend bool operator==(const PlaylistOwner &, const PlaylistOwner &) = default;
};

template<>
struct JsonCoding<PlaylistOwner> : JsonRecordCoding<PlaylistOwner>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"id", &PlaylistOwner::id),
    };
};

extern template struct JsonRecordCoding<PlaylistOwner>;
