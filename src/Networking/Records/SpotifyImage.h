#pragma once

#include "Networking/JsonCoding.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct SpotifyImage
{
    QString url;
    std::optional<qint64> height;
    std::optional<qint64> width;

    friend bool operator==(const SpotifyImage &, const SpotifyImage &) = default;
};

// The image to show for a playlist or profile: the first one at least 300 px
// high, else the first at all; absent when there is none or its url is not a URL.
std::optional<QUrl> preferredImageURL(const QList<SpotifyImage> &images);

template<>
struct JsonCoding<SpotifyImage> : JsonRecordCoding<SpotifyImage>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"url", &SpotifyImage::url),
        Json::optional(u"height", &SpotifyImage::height),
        Json::optional(u"width", &SpotifyImage::width),
    };
};

extern template struct JsonRecordCoding<SpotifyImage>;
