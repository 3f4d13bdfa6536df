#include "SimplifiedPlaylist.h"

std::optional<QUrl> SimplifiedPlaylist::imageURL() const
{
    // Spotify sends null instead of a list for playlists without a cover.
    return images ? preferredImageURL(*images) : std::nullopt;
}

Result<SimplifiedPlaylist> JsonCoding<SimplifiedPlaylist>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(SimplifiedPlaylist{
        .id = reader.required<QString>(u"id"),
        .name = reader.required<QString>(u"name"),
        .openPlaylistURL = reader.required<ExternalURLs>(u"external_urls"),
        .images = reader.optional<QList<SpotifyImage>>(u"images"),
        // Since 2026 development-mode apps get the summary as "items", with "tracks" null.
        .tracksAmountWrapper = reader.requiredEither<TotalAmountWrapper>(u"tracks", u"items"),
        .owner = reader.required<PlaylistOwner>(u"owner"),
    });
}

QJsonValue JsonCoding<SimplifiedPlaylist>::encode(const SimplifiedPlaylist &playlist)
{
    JsonObjectWriter writer;
    writer.add(u"id", playlist.id);
    writer.add(u"name", playlist.name);
    writer.add(u"external_urls", playlist.openPlaylistURL);
    writer.add(u"images", playlist.images);
    writer.add(u"tracks", playlist.tracksAmountWrapper);
    writer.add(u"owner", playlist.owner);
    return writer.object();
}
