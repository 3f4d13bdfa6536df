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
struct JsonCoding<Album>
{
    static Result<Album> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Album &album);
};
