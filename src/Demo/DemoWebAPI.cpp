/*
 * Answers the Web API's endpoints from the catalogue, the demo library and the player, and returns
 * every reply, errors included, as a QHttpServerResponse. Parameters are read from the query first
 * and from a JSON body second, so a route accepts either, and lists may come comma-separated or as
 * JSON arrays. Track lists are checked as a whole through namedTracks before the library or the
 * player changes. Paged listings go through page and paged, which check limit and offset and hand
 * an item callback to the shared object builder. Recommendations keep a round count for each seed
 * set, so asking again deals the pool in a new order.
 */
#include "DemoWebAPI.h"

#include "DemoCatalogue.h"
#include "DemoHttp.h"
#include "DemoLibrary.h"
#include "DemoPlayer.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// Bounds for the ordinary paged listings: 20 items unless asked, 1 to 50 per page, offsets up to
// 100,000. Recommendations and search set their own maximums.
constexpr qsizetype defaultLimit = 20;
constexpr qsizetype pageLimit = 50;
constexpr qsizetype recommendationsLimit = 100;
constexpr qsizetype maximumSeeds = 5;
constexpr qsizetype maximumOffset = 100'000;
// Caps on how many tracks one request may name. One name too many refuses the whole request with
// 400.
constexpr qsizetype maximumIdsPerSave = 50;
constexpr qsizetype maximumLibraryURIs = 40;
constexpr qsizetype maximumUrisPerAdd = 100;
constexpr qsizetype maximumUrisPerPlay = 100;
// Search offsets stop at 1000 in both generations, far below those of ordinary listings.
constexpr qsizetype maximumSearchOffset = 1000;
// Development mode apps get smaller search pages, by default too.
constexpr qsizetype developmentSearchDefaultLimit = 5;
constexpr qsizetype developmentSearchLimit = 10;

// A parameter from the query, or else from a JSON body, as the Web API takes
// both; an array comes back comma-separated.
QString parameter(const QHttpServerRequest &request, const QString &name)
{
    // A field present in the query wins even when it is empty, so limit= in the query hides any
    // limit in the body and reads as absent.
    const QHash<QString, QString> query = DemoHttp::queryFields(request);
    if (query.contains(name))
        return query.value(name);
    // A body that is not a JSON object gives an empty object, so the value is undefined and reads
    // as an empty string. Example: {"uris":["a","b"]} comes back as a,b.
    const QJsonValue value = QJsonDocument::fromJson(request.body()).object().value(name);
    return value.isArray() ? value.toVariant().toStringList().join(u',') : value.toVariant().toString();
}

QStringList listParameter(const QHttpServerRequest &request, const QString &name)
{
    // Empty pieces are dropped, so a,,b, gives two values. An absent parameter gives none, which
    // namedTracks reports as missing.
    return parameter(request, name).split(u',', Qt::SkipEmptyParts);
}

// A whole-number parameter: `fallback` when absent, nothing when malformed or outside [minimum, maximum].
std::optional<qsizetype> numberParameter(const QHttpServerRequest &request, const QString &name, qsizetype fallback,
                                         qsizetype minimum, qsizetype maximum)
{
    const QString text = parameter(request, name);
    // Absent and present-but-empty both take the fallback; only text that is actually there gets
    // checked.
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    // toLongLong refuses fractions and words, so limit=1.5 and limit=ten are malformed. limit=0
    // against a minimum of 1 is out of range. Either way the caller gets nothing and answers 400.
    const qsizetype value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

QHttpServerResponse badRequest(const QString &message)
{
    return DemoHttp::webAPIError(400, message);
}

QJsonObject seed(const QString &type, const QString &id, const QJsonValue &href, qsizetype poolSize)
{
    // All three pool sizes report the same count, because no filtering or relinking happens here.
    return {
        {QStringLiteral("afterFilteringSize"), qint64(poolSize)},
        {QStringLiteral("afterRelinkingSize"), qint64(poolSize)},
        {QStringLiteral("href"), href},
        {QStringLiteral("id"), id},
        {QStringLiteral("initialPoolSize"), qint64(poolSize)},
        {QStringLiteral("type"), type},
    };
}

void appendNew(QList<qsizetype> &pool, const QList<qsizetype> &tracks)
{
    // Keeps the pool in first-seen order and skips tracks already in it, so a track shared by
    // overlapping genres is counted once. Each lookup is linear in the pool.
    for (const qsizetype track : tracks) {
        if (!pool.contains(track))
            pool.append(track);
    }
}

// The time_range parameter (medium_term when absent) and the range it names; nothing for an unknown one.
std::optional<std::pair<QString, DemoLibrary::TimeRange>> timeRange(const QHttpServerRequest &request)
{
    static const QHash<QString, DemoLibrary::TimeRange> ranges{
        {QStringLiteral("short_term"), DemoLibrary::TimeRange::shortTerm},
        {QStringLiteral("medium_term"), DemoLibrary::TimeRange::mediumTerm},
        {QStringLiteral("long_term"), DemoLibrary::TimeRange::longTerm},
    };
    // An absent or empty time_range means medium_term. The name goes back with the range so that
    // listings can echo it as extra query text.
    QString name = parameter(request, QStringLiteral("time_range"));
    if (name.isEmpty())
        name = QStringLiteral("medium_term");
    // Names are compared as sent, so SHORT_TERM is unknown and the caller answers 400.
    const auto found = ranges.constFind(name);
    if (found == ranges.cend())
        return std::nullopt;
    return std::pair(name, *found);
}

// What a search query asks for; a track matches when it matches every term.
struct SearchTerms
{
    // Nothing stands for an unknown genre, which no track has.
    QList<std::optional<Genre>> genres;
    // Artist names; each must equal one of the names credited on the track, ignoring case.
    QStringList artists;
    // Plain words or phrases; each must appear in the track's name or in one of its artists'
    // names, ignoring case.
    QStringList words;
};

// Field filters (genre:"hip-hop", artist:"Some Name", quotes optional) and
// plain words or quoted phrases, as Spotify's search reads them.
SearchTerms searchTerms(const QString &query)
{
    // Each match is an optional genre: or artist: prefix followed by either a quoted phrase or a
    // run of non-space characters. An unknown prefix such as year:2020 is not a field, so the
    // whole token becomes a plain word.
    static const QRegularExpression term(QStringLiteral(R"re((?:(genre|artist):)?(?:"([^"]*)"|(\S+)))re"),
                                         QRegularExpression::CaseInsensitiveOption);
    SearchTerms terms;
    for (const QRegularExpressionMatch &match : term.globalMatch(query)) {
        const QString field = match.captured(1).toLower();
        const QString value = match.hasCaptured(2) ? match.captured(2) : match.captured(3);
        // Example: genre:"hip-hop" rain gives one genre and the word rain. An unknown genre is
        // kept as nothing, so it matches no track instead of being ignored. Empty plain phrases
        // are dropped.
        if (field == u"genre")
            terms.genres.append(DemoCatalogue::genreOfSeed(value.toLower()));
        else if (field == u"artist")
            terms.artists.append(value);
        else if (!value.isEmpty())
            terms.words.append(value);
    }
    return terms;
}

bool matches(const DemoCatalogue &catalogue, qsizetype index, const SearchTerms &terms)
{
    const DemoCatalogue::Track &track = catalogue.tracks().at(index);
    QStringList artistNames;
    for (const qsizetype artist : track.artists)
        artistNames.append(catalogue.artists().at(artist).name);
    // Genre filters look only at the main artist's genres, while artist and word filters look at
    // every artist credited on the track.
    const QList<Genre> &genres = catalogue.mainArtist(index).genres;
    // Every list must hold in full. With no terms at all, as for a query of only "", every track
    // matches.
    return std::all_of(terms.genres.cbegin(), terms.genres.cend(),
                       [&](const std::optional<Genre> &genre) { return genre && genres.contains(*genre); })
        && std::all_of(terms.artists.cbegin(), terms.artists.cend(),
                       [&](const QString &name) { return artistNames.contains(name, Qt::CaseInsensitive); })
        && std::all_of(terms.words.cbegin(), terms.words.cend(), [&](const QString &word) {
               return track.name.contains(word, Qt::CaseInsensitive)
                   || std::any_of(artistNames.cbegin(), artistNames.cend(),
                                  [&](const QString &name) { return name.contains(word, Qt::CaseInsensitive); });
           });
}

QHttpServerResponse noContent()
{
    return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
}

QHttpServerResponse playerError(int status, const QString &failure, const QString &reason)
{
    // The message gets a fixed prefix, and the reason is passed along to the error object.
    return DemoHttp::webAPIError(status, QStringLiteral("Player command failed: ") + failure, reason);
}

} // namespace

DemoWebAPI::DemoWebAPI(const QUrl &baseURL, const DemoCatalogue &catalogue, DemoLibrary &library, DemoPlayer &player,
                       const DemoAPIGeneration &generation)
    : m_objects(baseURL, catalogue, generation), m_catalogue(catalogue), m_library(library), m_player(player)
{
}

QHttpServerResponse DemoWebAPI::currentUser(DemoAccount account) const
{
    return DemoHttp::json(m_objects.currentUser(account));
}

QHttpServerResponse DemoWebAPI::playlists(const QHttpServerRequest &request) const
{
    const QList<DemoLibrary::Playlist> &playlists = m_library.playlists();
    const qsizetype nullPosition = m_library.nullPlaylistPosition();
    // The listing counts one more entry than there are playlists, for the null one. With 4
    // playlists and the null at position 2, entries 0 and 1 are playlists 0 and 1, entry 2 is
    // null, entries 3 and 4 are playlists 2 and 3, and the total is 5.
    return paged(request, playlists.size() + 1, [&](qsizetype index) -> QJsonValue {
        if (index == nullPosition)
            return QJsonValue::Null;
        return m_objects.playlist(playlists.at(index < nullPosition ? index : index - 1));
    });
}

QHttpServerResponse DemoWebAPI::followedArtists(const QHttpServerRequest &request) const
{
    // Only type=artist is accepted; a different or missing type gets 400 before anything else is
    // checked.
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
        // The cursor is looked up by id among the followed artists only. An id that exists in the
        // catalogue but is not followed still gets 400. The page starts just past the cursor.
        const auto previous = std::find_if(followed.cbegin(), followed.cend(), [&](qsizetype artist) {
            return m_catalogue.artists().at(artist).id == after;
        });
        if (previous == followed.cend())
            return badRequest(QStringLiteral("Invalid after cursor"));
        start = previous - followed.cbegin() + 1;
    }
    // Example: with 7 followed artists and limit 3, the pages cover 0 to 2, 3 to 5 and then 6. The
    // third page has no more, so its next and cursors.after are null.
    const qsizetype end = std::min(followed.size(), start + *limit);
    QJsonArray items;
    for (qsizetype index = start; index < end; ++index)
        items.append(m_objects.fullArtist(followed.at(index)));

    // Links keep the limit that was asked for. href repeats the request's own cursor, and next
    // carries the last id of this page.
    const auto pageURL = [&](const QString &cursor) {
        QString link = m_objects.url(QStringLiteral("/v1/me/following?type=artist&limit=%1").arg(*limit));
        if (!cursor.isEmpty())
            link += QStringLiteral("&after=") + cursor;
        return link;
    };
    const bool hasMore = end < followed.size();
    const QJsonValue lastId =
        hasMore ? QJsonValue(m_catalogue.artists().at(followed.at(end - 1)).id) : QJsonValue::Null;
    return DemoHttp::json(
        {{QStringLiteral("artists"),
          QJsonObject{
              {QStringLiteral("href"), pageURL(after)},
              {QStringLiteral("items"), items},
              {QStringLiteral("limit"), qint64(*limit)},
              {QStringLiteral("next"), hasMore ? QJsonValue(pageURL(lastId.toString())) : QJsonValue::Null},
              {QStringLiteral("cursors"), QJsonObject{{QStringLiteral("after"), lastId}}},
              {QStringLiteral("total"), qint64(followed.size())},
          }}});
}

QHttpServerResponse DemoWebAPI::savedTracks(const QHttpServerRequest &request) const
{
    const QList<DemoLibrary::SavedTrack> &saved = m_library.savedTracks();
    return paged(request, saved.size(), [&](qsizetype index) { return m_objects.savedTrack(saved.at(index)); });
}

QHttpServerResponse DemoWebAPI::save(const QHttpServerRequest &request, TrackNames names)
{
    // Every named track is checked before the library changes, so one bad id saves nothing.
    std::expected<QList<qsizetype>, QHttpServerResponse> tracks = namedTracks(request, names);
    if (!tracks)
        return std::move(tracks).error();
    m_library.save(*tracks);
    // A plain 200 with no body.
    return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok);
}

QHttpServerResponse DemoWebAPI::contains(const QHttpServerRequest &request, TrackNames names) const
{
    std::expected<QList<qsizetype>, QHttpServerResponse> tracks = namedTracks(request, names);
    if (!tracks)
        return std::move(tracks).error();
    QJsonArray saved;
    // One boolean per name, in the order asked; a track named twice is answered twice.
    for (const qsizetype track : *tracks)
        saved.append(m_library.isSaved(track));
    return DemoHttp::jsonArray(saved);
}

QHttpServerResponse DemoWebAPI::topTracks(const QHttpServerRequest &request) const
{
    const std::optional<std::pair<QString, DemoLibrary::TimeRange>> range = timeRange(request);
    if (!range)
        return badRequest(QStringLiteral("Invalid time range"));
    const QList<qsizetype> top = m_library.topTracks(range->second);
    return paged(
        request, top.size(), [&](qsizetype index) { return m_objects.track(top.at(index)); },
        QStringLiteral("time_range=") + range->first);
}

QHttpServerResponse DemoWebAPI::topArtists(const QHttpServerRequest &request) const
{
    const std::optional<std::pair<QString, DemoLibrary::TimeRange>> range = timeRange(request);
    if (!range)
        return badRequest(QStringLiteral("Invalid time range"));
    QList<qsizetype> artists;
    // Every artist credited on each top track counts, not only the main one. Artists keep the
    // order in which they first appear, so one on several top tracks keeps its earliest place.
    for (const qsizetype track : m_library.topTracks(range->second))
        appendNew(artists, m_catalogue.tracks().at(track).artists);
    return paged(
        request, artists.size(), [&](qsizetype index) { return m_objects.fullArtist(artists.at(index)); },
        QStringLiteral("time_range=") + range->first);
}

QHttpServerResponse DemoWebAPI::search(const QHttpServerRequest &request) const
{
    const QString query = parameter(request, QStringLiteral("q"));
    // A blank or whitespace-only q is refused before any scan.
    if (query.trimmed().isEmpty())
        return badRequest(QStringLiteral("No search query"));
    const QString types = parameter(request, QStringLiteral("type"));
    // type is a comma list that must name track exactly: track,artist passes, tracks does not.
    // Only tracks are ever returned.
    if (!types.split(u',').contains(u"track"))
        return badRequest(QStringLiteral("Bad search type field %1").arg(types));

    const SearchTerms terms = searchTerms(query);
    QList<qsizetype> found;
    // A linear scan of the whole catalogue, so results come out in catalogue order.
    for (qsizetype track = 0; track < m_catalogue.tracks().size(); ++track) {
        if (matches(m_catalogue, track, terms))
            found.append(track);
    }
    // Development apps get 5 results unless asked and at most 10. Both generations cap the offset
    // at 1000.
    const PageBounds bounds = m_objects.generation() == DemoAPIGeneration::development
        ? PageBounds{developmentSearchDefaultLimit, developmentSearchLimit, maximumSearchOffset}
        : PageBounds{defaultLimit, pageLimit, maximumSearchOffset};
    // q and type are percent-encoded before they join the extra query, so spaces, quotes and
    // colons in them cannot split it.
    const QString extraQuery = QStringLiteral("q=%1&type=%2")
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(query)),
                                        QString::fromLatin1(QUrl::toPercentEncoding(types)));
    // A bad limit or offset comes back as the error and is returned as it is, not wrapped in
    // tracks.
    std::expected<QJsonObject, QHttpServerResponse> tracks = page(
        request, found.size(), [&](qsizetype index) { return m_objects.track(found.at(index)); }, extraQuery, bounds);
    if (!tracks)
        return std::move(tracks).error();
    return DemoHttp::json({{QStringLiteral("tracks"), *tracks}});
}

QHttpServerResponse DemoWebAPI::recommendations(const QHttpServerRequest &request)
{
    const QStringList genreSeeds = listParameter(request, QStringLiteral("seed_genres"));
    const QStringList trackSeeds = listParameter(request, QStringLiteral("seed_tracks"));
    // Genre and track seeds share one budget of 1 to 5, so 3 genres and 3 tracks are refused.
    const qsizetype seedCount = genreSeeds.size() + trackSeeds.size();
    if (seedCount == 0)
        return badRequest(QStringLiteral("At least one seed is required"));
    if (seedCount > maximumSeeds)
        return badRequest(QStringLiteral("At most %1 seeds are allowed").arg(maximumSeeds));
    // limit may go up to 100 here, twice the ordinary page maximum.
    const std::optional<qsizetype> limit =
        numberParameter(request, QStringLiteral("limit"), defaultLimit, 1, recommendationsLimit);
    if (!limit)
        return badRequest(QStringLiteral("Invalid limit"));

    QJsonArray seeds;
    QList<qsizetype> pool;
    // Seeds are checked in order, and the first unknown one ends the request before any dealing. A
    // refused request therefore does not advance the round count.
    for (const QString &seedValue : genreSeeds) {
        const std::optional<Genre> genre = DemoCatalogue::genreOfSeed(seedValue);
        if (!genre)
            return badRequest(QStringLiteral("Invalid seed genre: %1").arg(seedValue));
        const QList<qsizetype> tracks = m_catalogue.tracksOfGenre(*genre);
        // A genre seed reports its genre's whole track count, even when earlier seeds already put
        // those tracks in the pool.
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
        // A track seed reports only the tracks it added. If earlier seeds already pooled every
        // track of its artist's genres, it reports 0.
        seeds.append(
            seed(QStringLiteral("TRACK"), id, m_objects.url(QStringLiteral("/v1/tracks/") + id), pool.size() - before));
        seedTracks.append(*track);
    }
    QJsonArray tracks;
    // The key joins the genre seeds and then the track seeds, as given, so the same seeds in
    // another order deal a different sequence.
    for (const qsizetype track : deal(pool, seedTracks, (genreSeeds + trackSeeds).join(u','), *limit))
        tracks.append(m_objects.track(track));
    return DemoHttp::json({{QStringLiteral("seeds"), seeds}, {QStringLiteral("tracks"), tracks}});
}

QHttpServerResponse DemoWebAPI::addToPlaylist(const QHttpServerRequest &request, DemoAccount account,
                                              const QString &playlistId)
{
    // An unknown id gets 404 before ownership, tracks or position are looked at. Nothing changes
    // on any refusal.
    const std::optional<qsizetype> index = m_library.playlistIndex(playlistId);
    if (!index)
        return DemoHttp::webAPIError(404, QStringLiteral("Resource not found"));
    const DemoLibrary::Playlist &playlist = m_library.playlists().at(*index);
    // Ownership compares the playlist's owner with the caller's user id. The unnamed user
    // therefore gets 403 for every playlist, and the demo user gets it for the followed ones owned
    // by others.
    if (playlist.ownerId != DemoUser::of(account).id)
        return DemoHttp::webAPIError(403, QStringLiteral("You cannot add tracks to a playlist you don't own."));

    std::expected<QList<qsizetype>, QHttpServerResponse> tracks =
        namedTracks(request, QStringLiteral("uris"), maximumUrisPerAdd, &DemoCatalogue::trackIndexOfURI);
    if (!tracks)
        return std::move(tracks).error();

    // position runs from 0 to the current length inclusive and defaults to the length, which
    // appends. With 10 tracks, 10 appends and 11 is refused.
    const std::optional<qsizetype> position =
        numberParameter(request, QStringLiteral("position"), playlist.tracks.size(), 0, playlist.tracks.size());
    if (!position)
        return badRequest(QStringLiteral("Index out of bounds"));

    m_library.addToPlaylist(*index, *tracks, *position);
    // Answered with 201 and the snapshot id, which is read from the playlist after the tracks were
    // added.
    return DemoHttp::json({{QStringLiteral("snapshot_id"), m_library.playlists().at(*index).snapshotId()}}, 201);
}

QHttpServerResponse DemoWebAPI::devices() const
{
    QJsonArray devices;
    // An unavailable device leaves the list empty; an available one is listed with its active
    // flag.
    if (m_player.deviceAvailable())
        devices.append(DemoAPIObjects::device(m_player.deviceActive()));
    return DemoHttp::json({{QStringLiteral("devices"), devices}});
}

QHttpServerResponse DemoWebAPI::playback() const
{
    const std::optional<DemoPlayer::State> &state = m_player.state();
    // 204 with no body before anything was played, and also while the device is gone, even if a
    // state exists.
    if (!state || !m_player.deviceAvailable())
        return noContent();
    return DemoHttp::json(m_objects.playback(*state));
}

QHttpServerResponse DemoWebAPI::play(const QHttpServerRequest &request, DemoAccount account)
{
    // Account checks come before the body is read: a free account gets 403 and an unreached device
    // 404, whatever the request asks.
    if (std::optional<QHttpServerResponse> refusal = playerRefusal(request, account))
        return std::move(*refusal);
    // An empty body is allowed because every parameter may sit in the query, but a non-empty body
    // must be a JSON object.
    if (!request.body().isEmpty() && !QJsonDocument::fromJson(request.body()).isObject())
        return badRequest(QStringLiteral("Malformed json"));
    // Without uris in the query or the body, the request resumes, whatever else the body holds. A
    // false from resume becomes 403.
    if (parameter(request, QStringLiteral("uris")).isEmpty()) {
        if (!m_player.resume())
            return playerError(403, QStringLiteral("Restriction violated"), QStringLiteral("UNKNOWN"));
        return noContent();
    }
    std::expected<QList<qsizetype>, QHttpServerResponse> tracks =
        namedTracks(request, QStringLiteral("uris"), maximumUrisPerPlay, &DemoCatalogue::trackIndexOfURI);
    if (!tracks)
        return std::move(tracks).error();
    // position_ms may be any non-negative whole number; it is not checked against the track's
    // length.
    const std::optional<qsizetype> position =
        numberParameter(request, QStringLiteral("position_ms"), 0, 0, std::numeric_limits<qsizetype>::max());
    if (!position)
        return badRequest(QStringLiteral("Invalid position_ms"));
    // Only the first track is played. The others were checked but are not queued.
    m_player.play(m_catalogue.tracks().at(tracks->first()).uri(), *position);
    return noContent();
}

QHttpServerResponse DemoWebAPI::pause(const QHttpServerRequest &request, DemoAccount account)
{
    if (std::optional<QHttpServerResponse> refusal = playerRefusal(request, account))
        return std::move(*refusal);
    // Answered with 204 whatever the player was doing, including when nothing was ever started.
    m_player.pause();
    return noContent();
}

QList<qsizetype> DemoWebAPI::deal(QList<qsizetype> pool, const QList<qsizetype> &seedTracks, const QString &seedKey,
                                  qsizetype limit)
{
    // The pool arrives by value, so removing the seed tracks leaves the caller's list untouched.
    // Results never repeat a seed track.
    pool.removeIf([&](qsizetype track) { return seedTracks.contains(track); });

    // The same seeds asked again deal the pool in a new order, so a deck that
    // keeps asking keeps getting unseen tracks while any are left.
    const QByteArray digest = QCryptographicHash::hash(seedKey.toUtf8(), QCryptographicHash::Md5);
    // The first four digest bytes fix the order for this seed key, and the round for that key,
    // taken before the increment, varies it. The first ask uses round 0 and the next round 1, so a
    // newly made object deals the same sequence again.
    const quint32 seedWords[]{qFromLittleEndian<quint32>(digest.constData()), m_recommendationRounds[seedKey]++};
    QRandomGenerator random(seedWords, std::size(seedWords));
    std::shuffle(pool.begin(), pool.end(), random);
    // first needs a count no larger than the pool. A pool of 12 with limit 20 returns all 12, and
    // an empty pool returns none.
    return pool.first(std::min(limit, pool.size()));
}

std::expected<QList<qsizetype>, QHttpServerResponse> DemoWebAPI::namedTracks(const QHttpServerRequest &request,
                                                                             const QString &name, qsizetype maximum,
                                                                             TrackLookUp lookUp) const
{
    // Refusals come in this order: nothing named, too many named, then the first name the lookup
    // does not know. Duplicates pass and are kept.
    const QStringList values = listParameter(request, name);
    if (values.isEmpty())
        return std::unexpected(badRequest(QStringLiteral("Missing required parameter: %1").arg(name)));
    if (values.size() > maximum)
        return std::unexpected(badRequest(QStringLiteral("Too many %1 requested").arg(name)));
    QList<qsizetype> tracks;
    for (const QString &value : values) {
        // lookUp is a catalogue member that looks tracks up by id or by uri, chosen by the caller.
        const std::optional<qsizetype> track = (m_catalogue.*lookUp)(value);
        if (!track)
            return std::unexpected(badRequest(QStringLiteral("Invalid %1 value: %2").arg(name, value)));
        tracks.append(*track);
    }
    return tracks;
}

std::expected<QList<qsizetype>, QHttpServerResponse> DemoWebAPI::namedTracks(const QHttpServerRequest &request,
                                                                             TrackNames names) const
{
    // ids go through trackIndex with up to 50 names; uris go through trackIndexOfURI with up to
    // 40.
    return names == TrackNames::ids
        ? namedTracks(request, QStringLiteral("ids"), maximumIdsPerSave, &DemoCatalogue::trackIndex)
        : namedTracks(request, QStringLiteral("uris"), maximumLibraryURIs, &DemoCatalogue::trackIndexOfURI);
}

std::optional<QHttpServerResponse> DemoWebAPI::playerRefusal(const QHttpServerRequest &request,
                                                             DemoAccount account) const
{
    // Premium is checked before the device, so a free account gets 403 even when no device is
    // there.
    if (DemoUser::of(account).product != u"premium")
        return playerError(403, QStringLiteral("Premium required"), QStringLiteral("PREMIUM_REQUIRED"));
    // device_id may come from the query or the body; the player decides whether an empty or
    // unknown id reaches it.
    if (!m_player.reaches(parameter(request, QStringLiteral("device_id"))))
        return playerError(404, QStringLiteral("No active device found"), QStringLiteral("NO_ACTIVE_DEVICE"));
    return std::nullopt;
}

std::expected<QJsonObject, QHttpServerResponse> DemoWebAPI::page(const QHttpServerRequest &request, qsizetype total,
                                                                 const std::function<QJsonValue(qsizetype)> &item,
                                                                 const QString &extraQuery, PageBounds bounds) const
{
    // limit is checked before offset, so a request with both wrong reports the limit.
    const std::optional<qsizetype> limit =
        numberParameter(request, QStringLiteral("limit"), bounds.defaultLimit, 1, bounds.maximumLimit);
    if (!limit)
        return std::unexpected(badRequest(QStringLiteral("Invalid limit")));
    const std::optional<qsizetype> offset =
        numberParameter(request, QStringLiteral("offset"), 0, 0, bounds.maximumOffset);
    if (!offset)
        return std::unexpected(badRequest(QStringLiteral("Invalid offset")));
    // The path passed on is the request's own path, without its query.
    return m_objects.page(request.url().path(), total, *limit, *offset, item, extraQuery);
}

QHttpServerResponse DemoWebAPI::paged(const QHttpServerRequest &request, qsizetype total,
                                      const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery) const
{
    std::expected<QJsonObject, QHttpServerResponse> page =
        this->page(request, total, item, extraQuery, {defaultLimit, pageLimit, maximumOffset});
    if (!page)
        return std::move(page).error();
    return DemoHttp::json(*page);
}
