/*
 * Builds the Web API's JSON objects from catalogue indexes and library entries. Linked objects
 * start from entity(), which adds external_urls, href, id, type and uri. Local files go through
 * unlinked(), where those fields are empty or null. Nested objects, such as a track's album and
 * artists, come from the same writers. The generation is held by reference, so each call reads the
 * current setting: development drops preview clips and the profile's country, followers and
 * product, and moves a playlist's track summary under items.
 */
#include "DemoAPIObjects.h"

#include "DemoCatalogue.h"

namespace {

// A followers object with a null href and the given total.
QJsonObject followers(int total)
{
    return {{QStringLiteral("href"), QJsonValue::Null}, {QStringLiteral("total"), total}};
}

} // namespace

DemoAPIObjects::DemoAPIObjects(const QUrl &baseURL, const DemoCatalogue &catalogue, const DemoAPIGeneration &generation)
    : m_base(baseURL.toString()), m_catalogue(catalogue), m_generation(generation)
{
}

QJsonObject DemoAPIObjects::track(qsizetype index) const
{
    const DemoCatalogue::Track &track = m_catalogue.tracks().at(index);
    // A preview URL is written only when the track has a clip and the generation is extended; in
    // development every preview_url is null.
    const bool hasPreview = track.hasPreview && m_generation == DemoAPIGeneration::extended;
    // The nested album and artists come from album() and artists() with the track's catalogue
    // indexes, so they carry the same fields as when they are asked for directly.
    return entity(
        QStringLiteral("track"), track.id,
        {
            {QStringLiteral("album"), album(track.album)},
            {QStringLiteral("artists"), artists(track.artists)},
            {QStringLiteral("disc_number"), 1},
            {QStringLiteral("duration_ms"), track.durationMs},
            {QStringLiteral("explicit"), track.isExplicit},
            {QStringLiteral("external_ids"), QJsonObject{{QStringLiteral("isrc"), track.isrc}}},
            {QStringLiteral("is_local"), false},
            {QStringLiteral("name"), track.name},
            {QStringLiteral("popularity"), track.popularity},
            {QStringLiteral("preview_url"),
             hasPreview ? QJsonValue(url(QStringLiteral("/previews/%1.wav").arg(track.id))) : QJsonValue::Null},
            {QStringLiteral("track_number"), track.trackNumber},
        });
}

QJsonObject DemoAPIObjects::album(qsizetype index) const
{
    const DemoCatalogue::Album &album = m_catalogue.albums().at(index);
    QJsonObject object =
        entity(QStringLiteral("album"), album.id,
               {
                   {QStringLiteral("album_type"), album.albumType},
                   {QStringLiteral("artists"), artists(album.artists)},
                   {QStringLiteral("images"), images(album.id, {640, 300, 64}, album.largestCoverMeasured)},
                   {QStringLiteral("name"), album.name},
                   {QStringLiteral("total_tracks"), qint64(album.totalTracks)},
               });
    // Without a release date, both release_date and release_date_precision are left out of the
    // object rather than written as null.
    if (!album.releaseDate.isEmpty()) {
        object.insert(QStringLiteral("release_date"), album.releaseDate);
        object.insert(QStringLiteral("release_date_precision"), album.releaseDatePrecision);
    }
    return object;
}

QJsonObject DemoAPIObjects::artist(qsizetype index) const
{
    const DemoCatalogue::Artist &artist = m_catalogue.artists().at(index);
    return entity(QStringLiteral("artist"), artist.id, {{QStringLiteral("name"), artist.name}});
}

QJsonArray DemoAPIObjects::artists(const QList<qsizetype> &indexes) const
{
    QJsonArray artists;
    for (const qsizetype index : indexes)
        artists.append(artist(index));
    return artists;
}

QJsonObject DemoAPIObjects::fullArtist(qsizetype index) const
{
    const DemoCatalogue::Artist &artist = m_catalogue.artists().at(index);
    QJsonArray genres;
    // Genres are written as their seed values, in the artist's order.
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

QJsonObject DemoAPIObjects::localTrack(const DemoLibrary::LocalFile &file)
{
    // No catalogue lookups and no generation here: one artists array is shared by the track and
    // its album, numbers and popularity are zero, and the file's own uri replaces the null one
    // from unlinked() because fields are inserted last.
    const QJsonArray artists{unlinked(QStringLiteral("artist"), {{QStringLiteral("name"), file.artist}})};
    const QJsonObject album = unlinked(QStringLiteral("album"),
                                       {
                                           {QStringLiteral("album_type"), QJsonValue::Null},
                                           {QStringLiteral("artists"), artists},
                                           {QStringLiteral("images"), QJsonArray()},
                                           {QStringLiteral("name"), file.album},
                                           {QStringLiteral("release_date"), QJsonValue::Null},
                                           {QStringLiteral("release_date_precision"), QJsonValue::Null},
                                       });
    return unlinked(QStringLiteral("track"),
                    {
                        {QStringLiteral("album"), album},
                        {QStringLiteral("artists"), artists},
                        {QStringLiteral("disc_number"), 0},
                        {QStringLiteral("duration_ms"), file.durationMs},
                        {QStringLiteral("explicit"), false},
                        {QStringLiteral("external_ids"), QJsonObject()},
                        {QStringLiteral("is_local"), true},
                        {QStringLiteral("name"), file.title},
                        {QStringLiteral("popularity"), 0},
                        {QStringLiteral("preview_url"), QJsonValue::Null},
                        {QStringLiteral("track_number"), 0},
                        {QStringLiteral("uri"), file.uri()},
                    });
}

QJsonObject DemoAPIObjects::savedTrack(const DemoLibrary::SavedTrack &saved) const
{
    // A null catalogue track means the saved item is a local file; std::get then requires the
    // variant to hold a LocalFile and throws std::bad_variant_access otherwise.
    const qsizetype *catalogueTrack = saved.catalogueTrack();
    return {
        {QStringLiteral("added_at"), saved.addedAt.toString(Qt::ISODate)},
        {QStringLiteral("track"),
         catalogueTrack ? track(*catalogueTrack) : localTrack(std::get<DemoLibrary::LocalFile>(saved.item))},
    };
}

QJsonObject DemoAPIObjects::playlist(const DemoLibrary::Playlist &playlist) const
{
    QJsonValue images;
    // Called only for cover and mosaic pictures, which use the first track's album cover; such a
    // playlist must have at least one track.
    const auto firstAlbumId = [&] {
        return m_catalogue.albums().at(m_catalogue.tracks().at(playlist.tracks.first()).album).id;
    };
    switch (playlist.images) {
    case DemoLibrary::Playlist::Images::cover:
        // cover gives one measured 640 picture; mosaic gives 640, 300 and 64, with the 640 entry's
        // height and width null.
        images = this->images(firstAlbumId(), {640});
        break;
    case DemoLibrary::Playlist::Images::mosaic:
        images = this->images(firstAlbumId(), {640, 300, 64}, /*largestMeasured=*/false);
        break;
    case DemoLibrary::Playlist::Images::empty:
        images = QJsonArray();
        break;
    case DemoLibrary::Playlist::Images::absent:
        images = QJsonValue::Null;
        break;
    }
    // The track summary moves from tracks to items when the playlist asks for it or the generation
    // is development. For playlist p1 with 12 tracks in extended mode, tracks is {href:
    // <base>/v1/playlists/p1/tracks, total: 12}; in development, tracks is null and items holds
    // {href: <base>/v1/playlists/p1/items, total: 12}.
    const bool summaryAsItems = playlist.summaryAsItems || m_generation == DemoAPIGeneration::development;
    const QString summaryName = summaryAsItems ? QStringLiteral("items") : QStringLiteral("tracks");
    const QJsonObject summary{
        {QStringLiteral("href"), url(QStringLiteral("/v1/playlists/%1/%2").arg(playlist.id, summaryName))},
        {QStringLiteral("total"), qint64(playlist.tracks.size())},
    };
    QJsonObject object = entity(QStringLiteral("playlist"), playlist.id,
                                {
                                    {QStringLiteral("collaborative"), playlist.collaborative},
                                    {QStringLiteral("description"), playlist.description},
                                    {QStringLiteral("images"), images},
                                    {QStringLiteral("name"), playlist.name},
                                    {QStringLiteral("owner"), user(playlist.ownerId, playlist.ownerName)},
                                    {QStringLiteral("public"), playlist.isPublic},
                                    {QStringLiteral("snapshot_id"), playlist.snapshotId()},
                                    {QStringLiteral("tracks"), summaryAsItems ? QJsonValue::Null : QJsonValue(summary)},
                                });
    if (summaryAsItems)
        object.insert(QStringLiteral("items"), summary);
    return object;
}

QJsonObject DemoAPIObjects::currentUser(DemoAccount account) const
{
    // The profile starts from the same user object that playlist owners get; pictures come in 300
    // and 64, both measured, or as an empty array.
    const DemoUser &person = DemoUser::of(account);
    QJsonObject profile = user(person.id, person.displayName);
    profile.insert(QStringLiteral("images"), person.hasPicture ? images(person.id, {300, 64}) : QJsonArray());
    // Spotify keeps the account's country, followers and plan from development mode apps.
    if (m_generation == DemoAPIGeneration::extended) {
        profile.insert(QStringLiteral("country"), person.country);
        profile.insert(QStringLiteral("followers"), followers(person.followers));
        profile.insert(QStringLiteral("product"), person.product);
    }
    return profile;
}

QJsonObject DemoAPIObjects::device(bool isActive)
{
    // Every field but is_active is fixed: one player, not private or restricted, at volume 60.
    return {
        {QStringLiteral("id"), DemoPlayer::deviceId()},      {QStringLiteral("is_active"), isActive},
        {QStringLiteral("is_private_session"), false},       {QStringLiteral("is_restricted"), false},
        {QStringLiteral("name"), DemoPlayer::deviceName()},  {QStringLiteral("supports_volume"), true},
        {QStringLiteral("type"), QStringLiteral("Speaker")}, {QStringLiteral("volume_percent"), 60},
    };
}

QJsonObject DemoAPIObjects::playback(const DemoPlayer::State &state) const
{
    // state.uri must name a catalogue track, because the lookup's result is dereferenced without a
    // check.
    return {
        {QStringLiteral("device"), device(true)},
        {QStringLiteral("is_playing"), state.isPlaying},
        {QStringLiteral("item"), track(*m_catalogue.trackIndexOfURI(state.uri))},
        {QStringLiteral("progress_ms"), state.positionMs},
    };
}

QJsonObject DemoAPIObjects::page(const QString &path, qsizetype total, qsizetype limit, qsizetype offset,
                                 const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery) const
{
    // Builds href, next and previous for a given offset; the limit and any extraQuery stay the
    // same on every link.
    const auto pageURL = [&](qsizetype pageOffset) {
        QString link = url(QStringLiteral("%1?offset=%2&limit=%3").arg(path).arg(pageOffset).arg(limit));
        if (!extraQuery.isEmpty())
            link += u'&' + extraQuery;
        return link;
    };
    QJsonArray items;
    // Writes indexes from offset up to min(total, offset + limit) - 1. With total 45, limit 20 and
    // offset 40, that is items 40 to 44; next is null because 60 is not below 45, and previous
    // starts at 20. With offset 10, previous is clamped to 0. An offset at or past total gives no
    // items.
    for (qsizetype index = offset; index < std::min(total, offset + limit); ++index)
        items.append(item(index));
    return {
        {QStringLiteral("href"), pageURL(offset)},
        {QStringLiteral("items"), items},
        {QStringLiteral("limit"), qint64(limit)},
        {QStringLiteral("next"), offset + limit < total ? QJsonValue(pageURL(offset + limit)) : QJsonValue::Null},
        {QStringLiteral("offset"), qint64(offset)},
        {QStringLiteral("previous"),
         offset > 0 ? QJsonValue(pageURL(std::max<qsizetype>(0, offset - limit))) : QJsonValue::Null},
        {QStringLiteral("total"), qint64(total)},
    };
}

QJsonObject DemoAPIObjects::entity(const QString &type, const QString &id,
                                   std::initializer_list<std::pair<QString, QJsonValue>> fields) const
{
    // href adds an s to the type, so a track's is <base>/v1/tracks/<id> and a user's is
    // <base>/v1/users/<id>; external_urls and uri are built from the same type and id.
    QJsonObject object{
        {QStringLiteral("external_urls"),
         QJsonObject{{QStringLiteral("spotify"), QStringLiteral("https://open.spotify.com/%1/%2").arg(type, id)}}},
        {QStringLiteral("href"), url(QStringLiteral("/v1/%1s/%2").arg(type, id))},
        {QStringLiteral("id"), id},
        {QStringLiteral("type"), type},
        {QStringLiteral("uri"), QStringLiteral("spotify:%1:%2").arg(type, id)},
    };
    // Fields are inserted after the common ones, so a field with one of their keys replaces it.
    for (const auto &[key, value] : fields)
        object.insert(key, value);
    return object;
}

QJsonObject DemoAPIObjects::unlinked(const QString &type, std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    QJsonObject object{
        {QStringLiteral("external_urls"), QJsonObject()}, {QStringLiteral("href"), QJsonValue::Null},
        {QStringLiteral("id"), QJsonValue::Null},         {QStringLiteral("type"), type},
        {QStringLiteral("uri"), QJsonValue::Null},
    };
    for (const auto &[key, value] : fields)
        object.insert(key, value);
    return object;
}

QJsonObject DemoAPIObjects::user(const QString &id, const std::optional<QString> &name) const
{
    // A missing name is written as a null display_name, not left out.
    const QJsonValue displayName = name ? QJsonValue(*name) : QJsonValue::Null;
    return entity(QStringLiteral("user"), id, {{QStringLiteral("display_name"), displayName}});
}

QJsonArray DemoAPIObjects::images(const QString &id, std::initializer_list<int> sizes, bool largestMeasured) const
{
    QJsonArray images;
    for (const int size : sizes) {
        // Only the first entry can be unmeasured. With sizes 640, 300, 64 and largestMeasured
        // false, the 640 entry has null height and width, and the others carry their size. Each
        // url is <base>/covers/<id>/<size>.jpg.
        const QJsonValue side = images.isEmpty() && !largestMeasured ? QJsonValue::Null : QJsonValue(size);
        images.append(QJsonObject{
            {QStringLiteral("height"), side},
            {QStringLiteral("url"), url(QStringLiteral("/covers/%1/%2.jpg").arg(id).arg(size))},
            {QStringLiteral("width"), side},
        });
    }
    return images;
}
