#include "TracksClient.h"

#include "APIGenerationManager.h"
#include "APIRequestDispatcher.h"
#include "App/InjectedValues.h"
#include "Records/ArtistsWrapper.h"
#include "Records/RecommendedTracksWrapper.h"
#include "Records/SavedTracksWrapper.h"
#include "Records/SearchTracksWrapper.h"
#include "Records/TracksWrapper.h"
#include "Shared/Log.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Search pages asked for at once per load, shared among the queries.
constexpr qsizetype searchPagesPerLoad = 6;
// Spotify serves search results up to this offset.
constexpr qint64 searchOffsetLimit = 1000;
// Artists searched for per load without genres.
constexpr qsizetype searchedArtists = 3;

APIGenerationManager &generations()
{
    return *InjectedValues::apiGenerationManager.currentValue();
}

void appendNew(QList<Track> &tracks, QSet<QString> &seen, const QList<Track> &more)
{
    for (const Track &track : more) {
        if (!seen.contains(track.id)) {
            seen.insert(track.id);
            tracks.append(track);
        }
    }
}

// What the development generation answers to a route it dropped.
bool showsRouteRemoved(const APIError &error)
{
    return error.kind() == APIError::Kind::http && (error.code() == 403 || error.code() == 404);
}

// How a refusal proves that the registration is in development mode.
enum class Proof {
    // The route means nothing else when it is refused (recommendations).
    refusal,
    // The route can refuse for other reasons (a playlist of someone else's):
    // only the development route taking the request proves it.
    retrySucceeding,
};

// Sends a request the current generation's way. A registration still taken to
// be extended whose route turns out to be gone moves to the development
// generation, and the request goes once more its way.
template<class T, class Request>
QCoro::Task<Result<T>> inCurrentGeneration(Request request, Proof proof)
{
    const APIGeneration sentIn = generations().current();
    Result<T> result = co_await request(sentIn);
    if (result || sentIn == APIGeneration::development || !showsRouteRemoved(result.error()))
        co_return result;
    // Another request may have found the development generation meanwhile.
    const bool hasSwitched = generations().current() == APIGeneration::development;
    if (!hasSwitched && !generations().canSwitch())
        co_return result;
    if (proof == Proof::refusal)
        generations().switchToDevelopment();
    Result<T> retried = co_await request(APIGeneration::development);
    if (proof == Proof::refusal || hasSwitched)
        co_return retried;
    // Refused both ways: the refusal stands for itself (a playlist of someone else's).
    if (!retried && showsRouteRemoved(retried.error()))
        co_return result;
    // A passing failure of the new route (a 5xx, a 429) proves nothing either way.
    if (retried)
        generations().switchToDevelopment();
    co_return retried;
}

QCoro::Task<Result<TracksWrapper>> searchPage(QString query, qint64 offset)
{
    Result<SearchTracksWrapper> reply =
        co_await APIRequestDispatcher::request<SearchTracksWrapper>(TracksAPIRouter::searchTracks(query, offset));
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return std::move(reply->tracks);
}

// Up to `count` distinct page offsets past the first page, at random within the results.
QList<qint64> randomOffsets(qint64 total, qsizetype count)
{
    const qint64 pageSize = TracksAPIRouter::searchPageSize;
    const qint64 pages = (std::min(total, searchOffsetLimit) + pageSize - 1) / pageSize;
    QList<qint64> offsets;
    for (qint64 page = 1; page < pages; ++page)
        offsets.append(page * pageSize);
    std::shuffle(offsets.begin(), offsets.end(), *QRandomGenerator::global());
    return offsets.first(std::min(offsets.size(), count));
}

// Tracks found by the queries: each query's first page, which tells how many
// results there are, then a few more pages of each at random offsets, the
// pages of each round at once. Fails only when every first page failed.
QCoro::Task<Result<QList<Track>>> searchTracks(QStringList queries)
{
    if (queries.isEmpty())
        co_return QList<Track>();
    const qsizetype pagesPerQuery = std::max<qsizetype>(1, (searchPagesPerLoad + queries.size() - 1) / queries.size());
    std::vector<QCoro::Task<Result<TracksWrapper>>> firstPages;
    for (const QString &query : queries)
        firstPages.push_back(searchPage(query, 0));

    QList<Track> tracks;
    QSet<QString> seen;
    std::optional<APIError> failure;
    qsizetype failures = 0;
    std::vector<QCoro::Task<Result<TracksWrapper>>> morePages;
    for (qsizetype index = 0; index < queries.size(); ++index) {
        const Result<TracksWrapper> page = co_await firstPages[size_t(index)];
        if (!page) {
            failure = page.error();
            ++failures;
            continue;
        }
        appendNew(tracks, seen, page->tracks);
        for (const qint64 offset : randomOffsets(page->total, pagesPerQuery - 1))
            morePages.push_back(searchPage(queries.at(index), offset));
    }
    if (failures == queries.size())
        co_return std::unexpected(*failure);
    for (auto &pending : morePages) {
        const Result<TracksWrapper> page = co_await pending;
        if (page)
            appendNew(tracks, seen, page->tracks);
    }
    co_return tracks;
}

// A field filter's value in quotes; quotes inside it would end the value early.
QString filter(const QString &field, QString value)
{
    return field + QStringLiteral(":\"") + value.remove(u'"') + u'"';
}

// The user's top artists' names; an empty list when they can't be had, as the seeds' artists still serve.
QCoro::Task<QStringList> topArtistNames()
{
    const Result<ArtistsWrapper> page =
        co_await APIRequestDispatcher::request<ArtistsWrapper>(TracksAPIRouter::topArtists());
    if (!page) {
        qCWarning(lcNetworking) << "Top artists are not available:" << page.error().description();
        co_return QStringList();
    }
    QStringList names;
    for (const Artist &artist : page->tracks) {
        if (artist.name && !names.contains(*artist.name))
            names.append(*artist.name);
    }
    co_return names;
}

QCoro::Task<Result<QList<Track>>> recommendations(TracksAPIRouter route)
{
    const Result<RecommendedTracksWrapper> reply =
        co_await APIRequestDispatcher::request<RecommendedTracksWrapper>(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return reply->tracks;
}

// Tracks by a few of the artists, picked at random.
QCoro::Task<Result<QList<Track>>> tracksOfArtists(QList<Track> seeds)
{
    QStringList artists = co_await topArtistNames();
    for (const Track &seed : seeds) {
        const QList<Artist> seedArtists = seed.artists.value_or(QList<Artist>());
        if (!seedArtists.isEmpty() && seedArtists.first().name && !artists.contains(*seedArtists.first().name))
            artists.append(*seedArtists.first().name);
    }
    if (artists.isEmpty())
        co_return QList<Track>();
    std::shuffle(artists.begin(), artists.end(), *QRandomGenerator::global());
    QStringList queries;
    for (const QString &artist : artists.first(std::min(artists.size(), searchedArtists)))
        queries.append(filter(QStringLiteral("artist"), artist));
    co_return co_await searchTracks(queries);
}

// Which of the tracks are saved, asked the generation's way, its batches at once.
QCoro::Task<Result<QSet<QString>>> savedByLibraryCheck(QList<Track> among, APIGeneration generation)
{
    const qsizetype limit = TracksAPIRouter::libraryContainsLimit(generation);
    std::vector<std::pair<QList<Track>, QCoro::Task<Result<QList<bool>>>>> batches;
    for (qsizetype start = 0; start < among.size(); start += limit) {
        QList<Track> batch = among.mid(start, limit);
        QStringList names;
        for (const Track &track : batch)
            names.append(generation == APIGeneration::development ? track.uri : track.id);
        batches.emplace_back(
            std::move(batch),
            APIRequestDispatcher::request<QList<bool>>(TracksAPIRouter::libraryContains(names, generation)));
    }
    QSet<QString> saved;
    for (auto &[batch, pending] : batches) {
        const Result<QList<bool>> flags = co_await pending;
        if (!flags)
            co_return std::unexpected(flags.error());
        for (qsizetype index = 0; index < std::min(batch.size(), flags->size()); ++index) {
            if (flags->at(index))
                saved.insert(batch.at(index).id);
        }
    }
    co_return saved;
}

} // namespace

QCoro::Task<Result<QList<Track>>> TracksClient::getTopTracks(TracksAPIRouter route)
{
    const Result<TracksWrapper> reply = co_await APIRequestDispatcher::request<TracksWrapper>(route);
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return reply->tracks;
}

QCoro::Task<Result<qint64>> TracksClient::getSavedTracksAmount()
{
    const Result<SavedTracksWrapper> page =
        co_await APIRequestDispatcher::request<SavedTracksWrapper>(TracksAPIRouter::savedTracksAmount());
    if (!page)
        co_return std::unexpected(page.error());
    co_return page->total;
}

QCoro::Task<Result<QSet<QString>>> TracksClient::getSavedTrackIds(QList<Track> among)
{
    // A 403 can also mean a missing scope: only the other route answering proves the generation.
    return inCurrentGeneration<QSet<QString>>(
        [among](APIGeneration generation) { return savedByLibraryCheck(among, generation); }, Proof::retrySucceeding);
}

QCoro::Task<Result<QList<Track>>> TracksClient::getRecommendedTracks(QList<Track> seeds)
{
    return inCurrentGeneration<QList<Track>>(
        [seeds](APIGeneration generation) -> QCoro::Task<Result<QList<Track>>> {
            if (generation == APIGeneration::development)
                return tracksOfArtists(seeds);
            QStringList ids;
            for (const Track &seed : seeds)
                ids.append(seed.id);
            return recommendations(TracksAPIRouter::reommendedTracks(ids.join(u',')));
        },
        Proof::refusal);
}

QCoro::Task<Result<QList<Track>>> TracksClient::getGenreTracks(QList<Genre> genres)
{
    return inCurrentGeneration<QList<Track>>(
        [genres](APIGeneration generation) -> QCoro::Task<Result<QList<Track>>> {
            if (generation == APIGeneration::extended)
                return recommendations(TracksAPIRouter::genreTracks(genres));
            QStringList queries;
            for (const Genre &genre : genres)
                queries.append(filter(QStringLiteral("genre"), genre.seedValue()));
            return searchTracks(queries);
        },
        Proof::refusal);
}

QCoro::Task<Result<void>> TracksClient::saveTrackForCurrentUser(QString id)
{
    return inCurrentGeneration<void>(
        [id](APIGeneration generation) {
        return APIRequestDispatcher::requestWithoutResult(TracksAPIRouter::saveTrackForCurrentUser(id, generation));
        },
        Proof::retrySucceeding);
}

QCoro::Task<Result<void>> TracksClient::saveTrackToSelectedPlaylist(QString playlistId, QString uri)
{
    return inCurrentGeneration<void>(
        [playlistId, uri](APIGeneration generation) {
        return APIRequestDispatcher::requestWithoutResult(
            TracksAPIRouter::saveTrackToSelectedPlaylist(playlistId, uri, generation));
        },
        Proof::retrySucceeding);
}
