/*
 * Implements the Web API route handlers over a catalogue and a library, turning query or JSON-body
 * parameters into JSON replies or 400, 403 and 404 errors. The anonymous-namespace helpers read
 * parameters (query first, then body), check whole numbers against a range and build seed objects.
 * List routes go through paged, which validates limit and offset and hands an index-to-JSON
 * callback to m_objects.page. Routes that name tracks go through namedTracks with a catalogue
 * member pointer for the lookup. recommendations gathers a candidate pool from its seeds, and deal
 * shuffles it with a seed taken from an MD5 of the seed list plus a per-key round counter kept in
 * m_recommendationRounds, so repeated asks differ.
 */
#include "DemoWebApi.h"

#include "DemoCatalogue.h"
#include "DemoHttp.h"
#include "DemoLibrary.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QVariant>
#include <QtEndian>

#include <algorithm>

namespace {

// Used when no limit is given, by paged, followedArtists and recommendations alike.
constexpr qsizetype defaultLimit = 20;
constexpr qsizetype pageLimit = 50;
constexpr qsizetype recommendationsLimit = 100;
constexpr qsizetype maximumSeeds = 5;
constexpr qsizetype maximumIdsPerSave = 50;
// Caps on how many entries one request may name: ids when saving, uris when adding to a playlist.
constexpr qsizetype maximumUrisPerAdd = 100;

// A parameter from the query, or else from a JSON body, as the Web API takes
// both; an array comes back comma-separated.
QString parameter(const QHttpServerRequest &request, const QString &name)
{
    // The query wins, so a name given both in the query and in the body takes the query's value.
    const QHash<QString, QString> query = DemoHttp::queryFields(request);
    if (query.contains(name))
        return query.value(name);
    const QJsonValue value = QJsonDocument::fromJson(request.body()).object().value(name);
    // An array such as ["a","b"] becomes "a,b", so listParameter splits a body list the same way
    // as a query list; a body that is not a JSON object yields an empty string, the same as
    // absent.
    return value.isArray() ? value.toVariant().toStringList().join(u',') : value.toVariant().toString();
}

QStringList listParameter(const QHttpServerRequest &request, const QString &name)
{
    // SkipEmptyParts turns "a,,b" into [a, b], and an absent parameter into an empty list.
    return parameter(request, name).split(u',', Qt::SkipEmptyParts);
}

// A whole-number parameter: `fallback` when absent, nothing when malformed or outside [minimum, maximum].
std::optional<qsizetype> numberParameter(const QHttpServerRequest &request, const QString &name, qsizetype fallback,
    qsizetype minimum, qsizetype maximum)
{
    const QString text = parameter(request, name);
    // An empty value counts as absent, so "limit=" gets the fallback rather than an error.
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    // "12x" or "1.5" fail to parse and give nullopt, as does limit=51 against a maximum of 50.
    const qsizetype value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

QHttpServerResponse badRequest(const QString &message)
{
    return DemoHttp::webApiError(400, message);
}

// All three size fields carry the same poolSize.
QJsonObject seed(const QString &type, const QString &id, const QJsonValue &href, qsizetype poolSize)
{
    return {
        {QStringLiteral("afterFilteringSize"), qint64(poolSize)},
        {QStringLiteral("afterRelinkingSize"), qint64(poolSize)},
        {QStringLiteral("href"), href},
        {QStringLiteral("id"), id},
        {QStringLiteral("initialPoolSize"), qint64(poolSize)},
        {QStringLiteral("type"), type},
    };
}

// Keeps first-seen order and skips duplicates; contains scans the pool, so each append costs a
// linear search.
void appendNew(QList<qsizetype> &pool, const QList<qsizetype> &tracks)
{
    for (const qsizetype track : tracks) {
        if (!pool.contains(track))
            pool.append(track);
    }
}

} // namespace

DemoWebApi::DemoWebApi(const QUrl &baseUrl, const DemoCatalogue &catalogue, DemoLibrary &library)
    : m_objects(baseUrl, catalogue), m_catalogue(catalogue), m_library(library)
{}

QHttpServerResponse DemoWebApi::currentUser(DemoAccount account) const
{
    return DemoHttp::json(m_objects.currentUser(account));
}

QHttpServerResponse DemoWebApi::playlists(const QHttpServerRequest &request) const
{
    const QList<DemoLibrary::Playlist> &playlists = m_library.playlists();
    // The null sits at nullPosition in a list one longer than the playlists; with 3 playlists and
    // the null at 1, indices 0..3 map to playlist 0, null, playlist 1, playlist 2.
    const qsizetype nullPosition = m_library.nullPlaylistPosition();
    return paged(request, playlists.size() + 1, [&](qsizetype index) -> QJsonValue {
        if (index == nullPosition)
            return QJsonValue::Null;
        return m_objects.playlist(playlists.at(index < nullPosition ? index : index - 1));
    });
}

QHttpServerResponse DemoWebApi::followedArtists(const QHttpServerRequest &request) const
{
    // An absent type reads as empty and is refused the same as a wrong one.
    if (parameter(request, QStringLiteral("type")) != u"artist")
        return badRequest(QStringLiteral("type must be artist"));
    const std::optional<qsizetype> limit =
        numberParameter(request, QStringLiteral("limit"), defaultLimit, 1, pageLimit);
    if (!limit)
        return badRequest(QStringLiteral("Invalid limit"));

    // The cursor is the id of the last artist of the previous page.
    const QList<qsizetype> &followed = m_library.followedArtists();
    const QString after = parameter(request, QStringLiteral("after"));
    qsizetype start = 0;
    if (!after.isEmpty()) {
        // The cursor is found by scanning the followed list for the artist's id; an unknown id is
        // a 400, not an empty page.
        const auto previous = std::find_if(followed.cbegin(), followed.cend(),
            [&](qsizetype artist) { return m_catalogue.artists().at(artist).id == after; });
        if (previous == followed.cend())
            return badRequest(QStringLiteral("Invalid after cursor"));
        // A cursor artist at position 4 starts the page at 5.
        start = previous - followed.cbegin() + 1;
    }
    // With 12 followed, start 5 and limit 10, end is 12 and hasMore is false.
    const qsizetype end = std::min(followed.size(), start + *limit);
    QJsonArray items;
    for (qsizetype index = start; index < end; ++index)
        items.append(m_objects.fullArtist(followed.at(index)));

    const auto pageUrl = [&](const QString &cursor) {
        QString link = m_objects.url(QStringLiteral("/v1/me/following?type=artist&limit=%1").arg(*limit));
        if (!cursor.isEmpty())
            link += QStringLiteral("&after=") + cursor;
        return link;
    };
    const bool hasMore = end < followed.size();
    // On the last page the cursor is null; otherwise it is the id of the page's last artist, which
    // the next link carries as after.
    const QJsonValue lastId =
        hasMore ? QJsonValue(m_catalogue.artists().at(followed.at(end - 1)).id) : QJsonValue::Null;
    return DemoHttp::json({{QStringLiteral("artists"),
        QJsonObject{
            {QStringLiteral("href"), pageUrl(after)},
            {QStringLiteral("items"), items},
            {QStringLiteral("limit"), qint64(*limit)},
            {QStringLiteral("next"), hasMore ? QJsonValue(pageUrl(lastId.toString())) : QJsonValue::Null},
            {QStringLiteral("cursors"), QJsonObject{{QStringLiteral("after"), lastId}}},
            {QStringLiteral("total"), qint64(followed.size())},
        }}});
}

QHttpServerResponse DemoWebApi::savedTracks(const QHttpServerRequest &request) const
{
    const QList<DemoLibrary::SavedTrack> &saved = m_library.savedTracks();
    return paged(request, saved.size(), [&](qsizetype index) { return m_objects.savedTrack(saved.at(index)); });
}

QHttpServerResponse DemoWebApi::saveTracks(const QHttpServerRequest &request)
{
    std::expected<QList<qsizetype>, QHttpServerResponse> tracks =
        namedTracks(request, QStringLiteral("ids"), maximumIdsPerSave, &DemoCatalogue::trackIndex);
    if (!tracks)
        return std::move(tracks).error();
    m_library.save(*tracks);
    return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok);
}

QHttpServerResponse DemoWebApi::topTracks(const QHttpServerRequest &request) const
{
    // Built once; the keys are the accepted time_range values.
    static const QHash<QString, DemoLibrary::TimeRange> ranges{
        {QStringLiteral("short_term"), DemoLibrary::TimeRange::shortTerm},
        {QStringLiteral("medium_term"), DemoLibrary::TimeRange::mediumTerm},
        {QStringLiteral("long_term"), DemoLibrary::TimeRange::longTerm},
    };
    QString rangeName = parameter(request, QStringLiteral("time_range"));
    // An absent or empty time_range means medium_term.
    if (rangeName.isEmpty())
        rangeName = QStringLiteral("medium_term");
    if (!ranges.contains(rangeName))
        return badRequest(QStringLiteral("Invalid time range"));
    const QList<qsizetype> top = m_library.topTracks(ranges.value(rangeName));
    return paged(
        request, top.size(), [&](qsizetype index) { return m_objects.track(top.at(index)); },
        QStringLiteral("time_range=") + rangeName);
}

QHttpServerResponse DemoWebApi::recommendations(const QHttpServerRequest &request)
{
    const QStringList genreSeeds = listParameter(request, QStringLiteral("seed_genres"));
    const QStringList trackSeeds = listParameter(request, QStringLiteral("seed_tracks"));
    // Seeds are counted before any is checked, and duplicates count, so 3 genres and 3 tracks give
    // 6 and a 400.
    const qsizetype seedCount = genreSeeds.size() + trackSeeds.size();
    if (seedCount == 0)
        return badRequest(QStringLiteral("At least one seed is required"));
    if (seedCount > maximumSeeds)
        return badRequest(QStringLiteral("At most %1 seeds are allowed").arg(maximumSeeds));
    const std::optional<qsizetype> limit =
        numberParameter(request, QStringLiteral("limit"), defaultLimit, 1, recommendationsLimit);
    if (!limit)
        return badRequest(QStringLiteral("Invalid limit"));

    QJsonArray seeds;
    QList<qsizetype> pool;
    // Each seed is checked while the pool is built; the first invalid one returns 400 before deal
    // runs, so its round counter is not advanced.
    for (const QString &seedValue : genreSeeds) {
        const std::optional<Genre> genre = DemoCatalogue::genreOfSeed(seedValue);
        if (!genre)
            return badRequest(QStringLiteral("Invalid seed genre: %1").arg(seedValue));
        const QList<qsizetype> tracks = m_catalogue.tracksOfGenre(*genre);
        seeds.append(seed(QStringLiteral("GENRE"), seedValue, QJsonValue::Null, tracks.size()));
        appendNew(pool, tracks);
    }
    QList<qsizetype> seedTracks;
    for (const QString &id : trackSeeds) {
        const std::optional<qsizetype> track = m_catalogue.trackIndex(id);
        if (!track)
            return badRequest(QStringLiteral("Invalid seed track: %1").arg(id));
        // Related: the tracks of the genres of the seed's main artist, which include the artist's own.
        const qsizetype before = pool.size();
        for (const Genre genre : m_catalogue.mainArtist(*track).genres)
            appendNew(pool, m_catalogue.tracksOfGenre(genre));
        seeds.append(
            seed(QStringLiteral("TRACK"), id, m_objects.url(QStringLiteral("/v1/tracks/") + id), pool.size() - before));
        seedTracks.append(*track);
    }
    QJsonArray tracks;
    // The key joins genres then tracks in the order given, so the same seeds in another order are
    // a different key with their own round counter.
    for (const qsizetype track : deal(pool, seedTracks, (genreSeeds + trackSeeds).join(u','), *limit))
        tracks.append(m_objects.track(track));
    return DemoHttp::json({{QStringLiteral("seeds"), seeds}, {QStringLiteral("tracks"), tracks}});
}

QHttpServerResponse DemoWebApi::addToPlaylist(const QHttpServerRequest &request, DemoAccount account,
    const QString &playlistId)
{
    // An unknown playlist is a 404 before ownership is checked.
    const std::optional<qsizetype> index = m_library.playlistIndex(playlistId);
    if (!index)
        return DemoHttp::webApiError(404, QStringLiteral("Resource not found"));
    const DemoLibrary::Playlist &playlist = m_library.playlists().at(*index);
    if (playlist.ownerId != DemoUser::of(account).id)
        return DemoHttp::webApiError(403, QStringLiteral("You cannot add tracks to a playlist you don't own."));

    std::expected<QList<qsizetype>, QHttpServerResponse> tracks =
        namedTracks(request, QStringLiteral("uris"), maximumUrisPerAdd, &DemoCatalogue::trackIndexOfUri);
    if (!tracks)
        return std::move(tracks).error();

    // The position defaults to the end and may be 0 through the track count inclusive: with 5
    // tracks, 0 to 5 pass and 6 is a 400.
    const std::optional<qsizetype> position =
        numberParameter(request, QStringLiteral("position"), playlist.tracks.size(), 0, playlist.tracks.size());
    if (!position)
        return badRequest(QStringLiteral("Index out of bounds"));

    // The tracks and the position are both checked before the library changes.
    m_library.addToPlaylist(*index, *tracks, *position);
    // The snapshot id is read after the add, so it reflects the new contents.
    return DemoHttp::json({{QStringLiteral("snapshot_id"), m_library.playlists().at(*index).snapshotId()}}, 201);
}

QList<qsizetype> DemoWebApi::deal(QList<qsizetype> pool, const QList<qsizetype> &seedTracks, const QString &seedKey,
    qsizetype limit)
{
    // Seed tracks are removed, so a seed never comes back as its own recommendation.
    pool.removeIf([&](qsizetype track) { return seedTracks.contains(track); });

    // The same seeds asked again deal the pool in a new order, so a deck that
    // keeps asking keeps getting unseen tracks while any are left.
    const QByteArray digest = QCryptographicHash::hash(seedKey.toUtf8(), QCryptographicHash::Md5);
    // The first four digest bytes as a little-endian word, plus the round count before the
    // increment: a new key is inserted by operator[] at 0, so the first ask uses 0 and the next 1.
    const quint32 seedWords[]{qFromLittleEndian<quint32>(digest.constData()), m_recommendationRounds[seedKey]++};
    QRandomGenerator random(seedWords, std::size(seedWords));
    std::shuffle(pool.begin(), pool.end(), random);
    // A pool smaller than the limit is returned whole; an empty pool gives an empty list.
    return pool.first(std::min(limit, pool.size()));
}

std::expected<QList<qsizetype>, QHttpServerResponse> DemoWebApi::namedTracks(const QHttpServerRequest &request,
    const QString &name, qsizetype maximum, TrackLookUp lookUp) const
{
    const QStringList values = listParameter(request, name);
    // Missing and empty lists are refused alike, naming the parameter.
    if (values.isEmpty())
        return std::unexpected(badRequest(QStringLiteral("Missing required parameter: %1").arg(name)));
    if (values.size() > maximum)
        return std::unexpected(badRequest(QStringLiteral("Too many %1 requested").arg(name)));
    QList<qsizetype> tracks;
    for (const QString &value : values) {
        // The caller picks the lookup, trackIndex for ids or trackIndexOfUri for uris; repeated
        // values are kept as repeated tracks.
        const std::optional<qsizetype> track = (m_catalogue.*lookUp)(value);
        if (!track)
            return std::unexpected(badRequest(QStringLiteral("Invalid %1 value: %2").arg(name, value)));
        tracks.append(*track);
    }
    return tracks;
}

QHttpServerResponse DemoWebApi::paged(const QHttpServerRequest &request, qsizetype total,
    const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery) const
{
    const std::optional<qsizetype> limit =
        numberParameter(request, QStringLiteral("limit"), defaultLimit, 1, pageLimit);
    if (!limit)
        return badRequest(QStringLiteral("Invalid limit"));
    // Offsets from 0 to 100000 pass here, defaulting to 0.
    const std::optional<qsizetype> offset = numberParameter(request, QStringLiteral("offset"), 0, 0, 100'000);
    if (!offset)
        return badRequest(QStringLiteral("Invalid offset"));
    // Only the path of the request goes on; the page's query is given through limit, offset and
    // extraQuery.
    return DemoHttp::json(m_objects.page(request.url().path(), total, *limit, *offset, item, extraQuery));
}
