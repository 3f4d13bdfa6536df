#pragma once

#include "ExternalURLs.h"
#include "SimplifiedPlaylist.h"
#include "SpotifyImage.h"
#include "TotalAmountWrapper.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct UserProfile
{
    QString id;
    // Null for accounts that never set one.
    std::optional<QString> displayName;
    std::optional<ExternalURLs> externalURLs;
    // Development-mode apps no longer get the followers.
    std::optional<TotalAmountWrapper> followers;
    QList<SpotifyImage> images;
    QString uri;
    std::optional<QString> accountType;
    // Filled in by the app from other requests; never part of the JSON.
    std::optional<qint64> followings;
    std::optional<QList<SimplifiedPlaylist>> playlists;
    std::optional<qint64> savedTracksAmount;

    [[nodiscard]] std::optional<QUrl> imageURL() const;
    // The display name, or the id for an account without one.
    [[nodiscard]] QString name() const { return displayName.value_or(id); }
    // The playlists this user owns, in their order; followed ones are dropped.
    [[nodiscard]] QList<SimplifiedPlaylist> ownedPlaylists(const QList<SimplifiedPlaylist> &playlists) const;
};

template<>
struct JsonCoding<UserProfile> : JsonRecordCoding<UserProfile>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"id", &UserProfile::id),
        Json::optional(u"display_name", &UserProfile::displayName),
        Json::optional(u"external_urls", &UserProfile::externalURLs),
        Json::optional(u"followers", &UserProfile::followers),
        Json::optional(u"images", &UserProfile::images),
        Json::required(u"uri", &UserProfile::uri),
        Json::optional(u"product", &UserProfile::accountType),
    };
};

extern template struct JsonRecordCoding<UserProfile>;
