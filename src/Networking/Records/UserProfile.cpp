#include "UserProfile.h"

#include <algorithm>
#include <iterator>

std::optional<QUrl> UserProfile::imageURL() const
{
    return preferredImageURL(images);
}

Result<UserProfile> JsonCoding<UserProfile>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(UserProfile{
        .id = reader.required<QString>(u"id"),
        .displayName = reader.optional<QString>(u"display_name"),
        .externalURLs = reader.optional<ExternalURLs>(u"external_urls"),
        .followers = reader.optional<TotalAmountWrapper>(u"followers"),
        .images = reader.optional<QList<SpotifyImage>>(u"images").value_or(QList<SpotifyImage>()),
        .uri = reader.required<QString>(u"uri"),
        .accountType = reader.optional<QString>(u"product"),
    });
}

QJsonValue JsonCoding<UserProfile>::encode(const UserProfile &profile)
{
    JsonObjectWriter writer;
    writer.add(u"id", profile.id);
    writer.add(u"display_name", profile.displayName);
    writer.add(u"external_urls", profile.externalURLs);
    writer.add(u"followers", profile.followers);
    writer.add(u"images", profile.images);
    writer.add(u"uri", profile.uri);
    writer.add(u"product", profile.accountType);
    return writer.object();
}

QList<SimplifiedPlaylist> UserProfile::ownedPlaylists(const QList<SimplifiedPlaylist> &playlists) const
{
    QList<SimplifiedPlaylist> owned;
    std::copy_if(playlists.cbegin(), playlists.cend(), std::back_inserter(owned),
                 [this](const SimplifiedPlaylist &playlist) { return playlist.owner.id == id; });
    return owned;
}
