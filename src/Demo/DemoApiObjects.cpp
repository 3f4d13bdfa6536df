/*
 * Builds the JSON objects the demo Web API returns, from catalogue indexes and library records.
 * Each object starts from entity(), which supplies id, type, uri, href and the external link, and
 * the caller's fields are laid over it. Nested parts come from the same methods, so a track
 * carries the simplified album and simplified artists that album() and artists() make. Links go
 * through url(), with m_base holding the base address given at construction. page() wraps any item
 * builder in the paging envelope with next and previous links.
 */
#include "DemoApiObjects.h"

#include "DemoCatalogue.h"

namespace {

// The follower total put on the current user's profile by currentUser().
constexpr int followersOfTheUser = 17;

// Every track and album lists this same set of markets; the array is built afresh on each call.
QJsonArray availableMarkets()
{
    return {QStringLiteral("AR"), QStringLiteral("AU"), QStringLiteral("BR"), QStringLiteral("CA"),
        QStringLiteral("DE"), QStringLiteral("ES"), QStringLiteral("FR"), QStringLiteral("GB"), QStringLiteral("JP"),
        QStringLiteral("MX"), QStringLiteral("NL"), QStringLiteral("SE"), QStringLiteral("US")};
}

// The Web API's followers object; here its href is always null and only the total varies.
QJsonObject followers(int total)
{
    return {{QStringLiteral("href"), QJsonValue::Null}, {QStringLiteral("total"), total}};
}

} // namespace

DemoApiObjects::DemoApiObjects(const QUrl &baseUrl, const DemoCatalogue &catalogue)
    : m_base(baseUrl.toString()), m_catalogue(catalogue)
{}

// index is a position in the catalogue's tracks(), not an id; callers turn ids into indexes with
// DemoCatalogue::trackIndex() first.
QJsonObject DemoApiObjects::track(qsizetype index) const
{
    const DemoCatalogue::Track &track = m_catalogue.tracks().at(index);
    // The album here is the simplified one from album(), with no track list; preview_url points at
    // a served clip only when hasPreview is set, and is null otherwise.
    return entity(QStringLiteral("track"), track.id,
        {
            {QStringLiteral("album"), album(track.album)},
            {QStringLiteral("artists"), artists(track.artists)},
            {QStringLiteral("available_markets"), availableMarkets()},
            {QStringLiteral("disc_number"), 1},
            {QStringLiteral("duration_ms"), track.durationMs},
            {QStringLiteral("explicit"), track.isExplicit},
            {QStringLiteral("external_ids"), QJsonObject{{QStringLiteral("isrc"), track.isrc}}},
            {QStringLiteral("is_local"), false},
            {QStringLiteral("name"), track.name},
            {QStringLiteral("popularity"), track.popularity},
            {QStringLiteral("preview_url"),
                track.hasPreview ? QJsonValue(url(QStringLiteral("/previews/%1.wav").arg(track.id)))
                                 : QJsonValue::Null},
            {QStringLiteral("track_number"), track.trackNumber},
        });
}

QJsonObject DemoApiObjects::album(qsizetype index) const
{
    // Covers come in three square sizes, 640, 300 and 64, all keyed by the album id, so the same
    // album always yields the same image URLs.
    const DemoCatalogue::Album &album = m_catalogue.albums().at(index);
    return entity(QStringLiteral("album"), album.id,
        {
            {QStringLiteral("album_type"), album.albumType},
            {QStringLiteral("artists"), artists(album.artists)},
            {QStringLiteral("available_markets"), availableMarkets()},
            {QStringLiteral("images"), images(album.id, {640, 300, 64})},
            {QStringLiteral("name"), album.name},
            {QStringLiteral("release_date"), album.releaseDate},
            {QStringLiteral("release_date_precision"), album.releaseDatePrecision},
            {QStringLiteral("total_tracks"), qint64(album.totalTracks)},
        });
}

// The simplified artist has only the entity fields and a name, which is the form nested inside
// tracks and albums.
QJsonObject DemoApiObjects::artist(qsizetype index) const
{
    const DemoCatalogue::Artist &artist = m_catalogue.artists().at(index);
    return entity(QStringLiteral("artist"), artist.id, {{QStringLiteral("name"), artist.name}});
}

// Keeps the order of the indexes, so a track's main artist stays first and featured artists
// follow.
QJsonArray DemoApiObjects::artists(const QList<qsizetype> &indexes) const
{
    QJsonArray artists;
    for (const qsizetype index : indexes)
        artists.append(artist(index));
    return artists;
}

// The full artist adds followers, genres, images and popularity; genres go out as their seed
// values, main genre first, so an artist with three genres yields three seed strings.
QJsonObject DemoApiObjects::fullArtist(qsizetype index) const
{
    const DemoCatalogue::Artist &artist = m_catalogue.artists().at(index);
    QJsonArray genres;
    for (const Genre genre : artist.genres)
        genres.append(genre.seedValue());
    return entity(QStringLiteral("artist"), artist.id,
        {
            {QStringLiteral("followers"), followers(artist.followers)},
            {QStringLiteral("genres"), genres},
            {QStringLiteral("images"), images(artist.id, {640, 300, 64})},
            {QStringLiteral("name"), artist.name},
            {QStringLiteral("popularity"), artist.popularity},
        });
}

QJsonObject DemoApiObjects::savedTrack(const DemoLibrary::SavedTrack &saved) const
{
    return {
        {QStringLiteral("added_at"), saved.addedAt.toString(Qt::ISODate)},
        {QStringLiteral("track"), track(saved.track)},
    };
}

QJsonObject DemoApiObjects::playlist(const DemoLibrary::Playlist &playlist) const
{
    // cover uses the 640 image of the album of the playlist's first track, so it relies on the
    // playlist having a track; empty sends [] and absent sends null. Any other kind leaves images
    // default-constructed, which is a JSON null.
    QJsonValue images;
    switch (playlist.images) {
    case DemoLibrary::Playlist::Images::cover:
        images =
            this->images(m_catalogue.albums().at(m_catalogue.tracks().at(playlist.tracks.first()).album).id, {640});
        break;
    case DemoLibrary::Playlist::Images::empty:
        images = QJsonArray();
        break;
    case DemoLibrary::Playlist::Images::absent:
        images = QJsonValue::Null;
        break;
    }
    // snapshot_id follows the playlist's version, and the tracks summary gives only a link and a
    // count, never the items themselves.
    return entity(QStringLiteral("playlist"), playlist.id,
        {
            {QStringLiteral("collaborative"), playlist.collaborative},
            {QStringLiteral("description"), playlist.description},
            {QStringLiteral("images"), images},
            {QStringLiteral("name"), playlist.name},
            {QStringLiteral("owner"), user(playlist.ownerId, playlist.ownerName)},
            {QStringLiteral("public"), playlist.isPublic},
            {QStringLiteral("snapshot_id"), playlist.snapshotId()},
            {QStringLiteral("tracks"),
                QJsonObject{{QStringLiteral("href"), url(QStringLiteral("/v1/playlists/%1/tracks").arg(playlist.id))},
                    {QStringLiteral("total"), qint64(playlist.tracks.size())}}},
        });
}

QJsonObject DemoApiObjects::currentUser() const
{
    // The current user is the plain user entity plus profile fields; country and product are
    // fixed, and the avatar image URLs are keyed by the user id.
    QJsonObject profile = user(DemoLibrary::userId(), DemoLibrary::userName());
    profile.insert(QStringLiteral("country"), QStringLiteral("SE"));
    profile.insert(QStringLiteral("followers"), followers(followersOfTheUser));
    profile.insert(QStringLiteral("images"), images(DemoLibrary::userId(), {300, 64}));
    profile.insert(QStringLiteral("product"), QStringLiteral("premium"));
    return profile;
}

// Lists up to limit items from offset, each built by item(index). For total 25, limit 10, offset
// 10 it lists items 10 to 19, next points at offset 20 and previous at offset 0; at offset 20 it
// lists 20 to 24 and next is null because 30 is not below 25.
QJsonObject DemoApiObjects::page(const QString &path, qsizetype total, qsizetype limit, qsizetype offset,
    const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery) const
{
    // Every link repeats path, limit and extraQuery, so following next or previous keeps the page
    // size and any extra filters.
    const auto pageUrl = [&](qsizetype pageOffset) {
        QString link = url(QStringLiteral("%1?offset=%2&limit=%3").arg(path).arg(pageOffset).arg(limit));
        if (!extraQuery.isEmpty())
            link += u'&' + extraQuery;
        return link;
    };
    QJsonArray items;
    // An offset at or past total gives an empty items array rather than an error.
    for (qsizetype index = offset; index < std::min(total, offset + limit); ++index)
        items.append(item(index));
    // previous is clamped at offset 0, so offset 5 with limit 10 links back to offset 0 instead of
    // a negative one.
    return {
        {QStringLiteral("href"), pageUrl(offset)},
        {QStringLiteral("items"), items},
        {QStringLiteral("limit"), qint64(limit)},
        {QStringLiteral("next"), offset + limit < total ? QJsonValue(pageUrl(offset + limit)) : QJsonValue::Null},
        {QStringLiteral("offset"), qint64(offset)},
        {QStringLiteral("previous"),
            offset > 0 ? QJsonValue(pageUrl(std::max<qsizetype>(0, offset - limit))) : QJsonValue::Null},
        {QStringLiteral("total"), qint64(total)},
    };
}

// The base fields are set first and the given fields inserted afterwards, so a given field with a
// base key's name replaces that base value.
QJsonObject DemoApiObjects::entity(const QString &type, const QString &id,
    std::initializer_list<std::pair<QString, QJsonValue>> fields) const
{
    // The external link, href and uri all derive from type and id; href pluralises the type by
    // adding s, so type track with id X gives /v1/tracks/X.
    QJsonObject object{
        {QStringLiteral("external_urls"),
            QJsonObject{{QStringLiteral("spotify"), QStringLiteral("https://open.spotify.com/%1/%2").arg(type, id)}}},
        {QStringLiteral("href"), url(QStringLiteral("/v1/%1s/%2").arg(type, id))},
        {QStringLiteral("id"), id},
        {QStringLiteral("type"), type},
        {QStringLiteral("uri"), QStringLiteral("spotify:%1:%2").arg(type, id)},
    };
    for (const auto &[key, value] : fields)
        object.insert(key, value);
    return object;
}

// A user is an entity of type user whose only extra field is display_name.
QJsonObject DemoApiObjects::user(const QString &id, const QString &name) const
{
    return entity(QStringLiteral("user"), id, {{QStringLiteral("display_name"), name}});
}

// One square image per size, in the order given, each URL keyed by both the id and the size.
QJsonArray DemoApiObjects::images(const QString &id, std::initializer_list<int> sizes) const
{
    QJsonArray images;
    for (const int size : sizes) {
        images.append(QJsonObject{
            {QStringLiteral("height"), size},
            {QStringLiteral("url"), url(QStringLiteral("/covers/%1/%2.jpg").arg(id).arg(size))},
            {QStringLiteral("width"), size},
        });
    }
    return images;
}
