#pragma once

#include "ExternalURLs.h"
#include "PlaylistOwner.h"
#include "SpotifyImage.h"
#include "TotalAmountWrapper.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct SimplifiedPlaylist
{
    QString id;
    QString name;
    ExternalURLs openPlaylistURL;
    std::optional<QList<SpotifyImage>> images;
    TotalAmountWrapper tracksAmountWrapper;
    PlaylistOwner owner;

    [[nodiscard]] std::optional<QUrl> imageURL() const;

    friend bool operator==(const SimplifiedPlaylist &, const SimplifiedPlaylist &) = default;
};

template<>
struct JsonCoding<SimplifiedPlaylist>
{
    static Result<SimplifiedPlaylist> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const SimplifiedPlaylist &playlist);
};
