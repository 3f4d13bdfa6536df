#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

struct ExternalURLs
{
    QString spotify;

    friend bool operator==(const ExternalURLs &, const ExternalURLs &) = default;
};

template<>
struct JsonCoding<ExternalURLs> : JsonRecordCoding<ExternalURLs>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"spotify", &ExternalURLs::spotify),
    };
};

extern template struct JsonRecordCoding<ExternalURLs>;
