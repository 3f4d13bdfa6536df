#pragma once

#include "ExternalURLs.h"
#include "PlaylistOwner.h"
#include "SpotifyImage.h"
#include "TotalAmountWrapper.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct SimplifiedPlaylist
{
    // Known to QML's tools, which see the user's playlists pass between the screen's models.
    Q_GADGET
    QML_ANONYMOUS

public:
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
struct JsonCoding<SimplifiedPlaylist> : JsonRecordCoding<SimplifiedPlaylist>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"id", &SimplifiedPlaylist::id),
        Json::required(u"name", &SimplifiedPlaylist::name),
        Json::required(u"external_urls", &SimplifiedPlaylist::openPlaylistURL),
        Json::optional(u"images", &SimplifiedPlaylist::images),
        // Since 2026 development-mode apps get the summary as "items", with "tracks" null.
        Json::requiredEither(u"tracks", u"items", &SimplifiedPlaylist::tracksAmountWrapper),
        Json::required(u"owner", &SimplifiedPlaylist::owner),
    };
};

extern template struct JsonRecordCoding<SimplifiedPlaylist>;
