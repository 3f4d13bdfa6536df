#pragma once

#include "Artist.h"
#include "ExternalURLs.h"
#include "SpotifyImage.h"

#include <QList>
#include <QString>

#include <optional>

// Spotify leaves out or nulls most of an album inside a track (markets always
// with a user token, the date and type often), so only the name is required.
struct Album
{
    std::optional<QString> albumType;
    std::optional<ExternalURLs> externalURLs;
    QList<SpotifyImage> images;
    QString name;
    QList<Artist> artists;
    std::optional<QString> releaseDate;

    // "1998-07-21", "1998-07" and "1998" all give "1998".
    [[nodiscard]] std::optional<QString> releaseYear() const;
};

template<>
struct JsonCoding<Album> : JsonRecordCoding<Album>
{
    static constexpr auto fields = std::tuple{
        Json::optional(u"album_type", &Album::albumType), Json::optional(u"external_urls", &Album::externalURLs),
        Json::optional(u"images", &Album::images),        Json::required(u"name", &Album::name),
        Json::optional(u"artists", &Album::artists),      Json::optional(u"release_date", &Album::releaseDate),
    };
};

extern template struct JsonRecordCoding<Album>;
