#pragma once

#include "ExternalURLs.h"

#include <QString>

#include <optional>

struct Artist
{
    std::optional<ExternalURLs> externalURLs;
    std::optional<QString> id;
    std::optional<QString> name;
};

template<>
struct JsonCoding<Artist> : JsonRecordCoding<Artist>
{
    static constexpr auto fields = std::tuple{
        Json::optional(u"external_urls", &Artist::externalURLs),
        Json::optional(u"id", &Artist::id),
        Json::optional(u"name", &Artist::name),
    };
};

extern template struct JsonRecordCoding<Artist>;
