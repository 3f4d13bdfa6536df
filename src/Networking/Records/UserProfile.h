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
struct JsonCoding<UserProfile>
{
    static Result<UserProfile> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const UserProfile &profile);
};
