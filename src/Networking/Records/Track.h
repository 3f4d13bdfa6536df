#pragma once

#include "Album.h"
#include "Artist.h"
#include "ExternalURLs.h"

#include <QList>
#include <QString>

#include <optional>

// A playable catalogue track: without its id, name and uri the app can neither
// show, save nor remember it.
struct Track
{
    std::optional<Album> album;
    std::optional<QList<Artist>> artists;
    std::optional<ExternalURLs> externalURLs;
    QString id;
    QString name;
    std::optional<QString> previewURL;
    std::optional<qint64> durationMs;
    std::optional<bool> isExplicit;
    QString uri;

    // A track is the same track wherever it shows up (library, recommendations),
    // even when the copies differ in detail, so only the id counts.
    friend bool operator==(const Track &lhs, const Track &rhs) { return lhs.id == rhs.id; }
};

size_t qHash(const Track &track, size_t seed = 0);

// Local files (`is_local`, or a null id) are in a user's library but not in
// the catalogue: nothing to deal, save or skip.
template<>
struct JsonPlaceholder<Track>
{
    static bool matches(const QJsonValue &value);
};

template<>
struct JsonCoding<Track>
{
    static Result<Track> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Track &track);
};
