#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

struct PlaylistOwner
{
    QString id;

    friend bool operator==(const PlaylistOwner &, const PlaylistOwner &) = default;
};

template<>
struct JsonCoding<PlaylistOwner>
{
    static Result<PlaylistOwner> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const PlaylistOwner &owner);
};
