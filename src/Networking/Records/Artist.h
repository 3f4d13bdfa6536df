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
struct JsonCoding<Artist>
{
    static Result<Artist> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Artist &artist);
};
