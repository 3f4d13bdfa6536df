#include "Track.h"

#include <QHashFunctions>

size_t qHash(const Track &track, size_t seed)
{
    return qHash(track.id, seed);
}

bool JsonPlaceholder<Track>::matches(const QJsonValue &value)
{
    return value.isNull() || value[u"is_local"].toBool() || value[u"id"].isNull();
}

Result<Track> JsonCoding<Track>::decode(const QJsonValue &value, const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(Track{
        .album = reader.optional<Album>(u"album"),
        .artists = reader.optional<QList<Artist>>(u"artists"),
        .externalURLs = reader.optional<ExternalURLs>(u"external_urls"),
        .id = reader.required<QString>(u"id"),
        .name = reader.required<QString>(u"name"),
        .previewURL = reader.optional<QString>(u"preview_url"),
        .durationMs = reader.optional<qint64>(u"duration_ms"),
        .isExplicit = reader.optional<bool>(u"explicit"),
        .uri = reader.required<QString>(u"uri"),
    });
}

QJsonValue JsonCoding<Track>::encode(const Track &track)
{
    JsonObjectWriter writer;
    writer.add(u"album", track.album);
    writer.add(u"artists", track.artists);
    writer.add(u"external_urls", track.externalURLs);
    writer.add(u"id", track.id);
    writer.add(u"name", track.name);
    writer.add(u"preview_url", track.previewURL);
    writer.add(u"duration_ms", track.durationMs);
    writer.add(u"explicit", track.isExplicit);
    writer.add(u"uri", track.uri);
    return writer.object();
}
