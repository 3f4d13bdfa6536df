#pragma once

#include "Album.h"
#include "Artist.h"
#include "ExternalURLs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A playable catalogue track: without its id, name and uri the app can neither
// show, save nor remember it.
struct Track
{
    // Known to QML's tools, which see dealt track lists pass between the screen's models.
    Q_GADGET
    QML_ANONYMOUS

public:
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
struct JsonCoding<Track> : JsonRecordCoding<Track>
{
    static constexpr auto fields = std::tuple{
        Json::optional(u"album", &Track::album),
        Json::optional(u"artists", &Track::artists),
        Json::optional(u"external_urls", &Track::externalURLs),
        Json::required(u"id", &Track::id),
        Json::required(u"name", &Track::name),
        Json::optional(u"preview_url", &Track::previewURL),
        Json::optional(u"duration_ms", &Track::durationMs),
        Json::optional(u"explicit", &Track::isExplicit),
        Json::required(u"uri", &Track::uri),
    };
};

extern template struct JsonRecordCoding<Track>;
