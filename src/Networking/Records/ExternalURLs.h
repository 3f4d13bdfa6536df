#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

struct ExternalURLs
{
    QString spotify;

    friend bool operator==(const ExternalURLs &, const ExternalURLs &) = default;
};

template<>
struct JsonCoding<ExternalURLs>
{
    static Result<ExternalURLs> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const ExternalURLs &urls);
};
