#pragma once

#include "Track.h"

#include <QList>

struct RecommendedTracksWrapper
{
    QList<Track> tracks;
};

template<>
struct JsonCoding<RecommendedTracksWrapper>
{
    static Result<RecommendedTracksWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const RecommendedTracksWrapper &wrapper);
};
