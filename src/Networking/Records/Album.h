#pragma once

#include "Artist.h"
#include "ExternalURLs.h"
#include "SpotifyImage.h"

#include <QList>
#include <QString>

#include <optional>

struct Album
{
    QString albumType;
    QList<QString> availableMarkets;
    ExternalURLs externalURLs;
    QList<SpotifyImage> images;
    QString name;
    QList<Artist> artists;
    QString releaseDate;

    // "1998-07-21", "1998-07" and "1998" all give "1998".
    [[nodiscard]] std::optional<QString> releaseYear() const;
};

template<>
struct JsonCoding<Album>
{
    static Result<Album> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const Album &album);
};
