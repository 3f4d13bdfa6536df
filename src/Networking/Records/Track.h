#pragma once

#include "Album.h"
#include "Artist.h"
#include "ExternalURLs.h"

#include <QList>
#include <QString>

#include <optional>

struct Track
{
    std::optional<Album> album;
    std::optional<QList<Artist>> artists;
    std::optional<QList<QString>> availableMarkets;
    std::optional<ExternalURLs> externalURLs;
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> previewURL;
    std::optional<bool> isExplicit;
    QString uri;

    // A track is the same track wherever it shows up (library, recommendations),
    // even when the copies differ in detail, so only the id counts.
    friend bool operator==(const Track &lhs, const Track &rhs) { return lhs.id == rhs.id; }
};

size_t qHash(const Track &track, size_t seed = 0);

template<>
struct JsonCoding<Track>
{
    static Result<Track> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Track &track);
};
