#pragma once

#include "DemoApiObjects.h"
#include "DemoUsers.h"

#include <QHash>
#include <QHttpServerResponse>
#include <QList>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

class DemoCatalogue;
class DemoLibrary;
class QHttpServerRequest;

// The Web API routes of the demo service, one function each, answering with
// the Web API's shapes and errors. The bearer token is checked before these run.
class DemoWebApi
{
public:
    DemoWebApi(const QUrl &baseUrl, const DemoCatalogue &catalogue, DemoLibrary &library);

    // GET /v1/me, for the account of the request's token.
    QHttpServerResponse currentUser(DemoAccount account) const;
    // GET /v1/me/playlists, with a null entry as Spotify lists some of its own.
    QHttpServerResponse playlists(const QHttpServerRequest &request) const;
    // GET /v1/me/following?type=artist
    QHttpServerResponse followedArtists(const QHttpServerRequest &request) const;
    // GET /v1/me/tracks
    QHttpServerResponse savedTracks(const QHttpServerRequest &request) const;
    // PUT /v1/me/tracks
    QHttpServerResponse saveTracks(const QHttpServerRequest &request);
    // GET /v1/me/top/tracks
    QHttpServerResponse topTracks(const QHttpServerRequest &request) const;
    // GET /v1/recommendations
    QHttpServerResponse recommendations(const QHttpServerRequest &request);
    // POST /v1/playlists/{id}/tracks: only the playlist's owner may add.
    QHttpServerResponse addToPlaylist(const QHttpServerRequest &request, DemoAccount account,
        const QString &playlistId);

private:
    using TrackLookUp = std::optional<qsizetype> (DemoCatalogue::*)(const QString &) const;

    // The tracks to recommend from a pool: shuffled anew on each call with the same seeds.
    QList<qsizetype> deal(QList<qsizetype> pool, const QList<qsizetype> &seedTracks, const QString &seedKey,
        qsizetype limit);
    // The catalogue tracks a list parameter names (ids or uris), or the 400 reply saying what is wrong with it.
    std::expected<QList<qsizetype>, QHttpServerResponse> namedTracks(const QHttpServerRequest &request,
        const QString &name, qsizetype maximum, TrackLookUp lookUp) const;
    QHttpServerResponse paged(const QHttpServerRequest &request, qsizetype total,
        const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery = {}) const;

    DemoApiObjects m_objects;
    const DemoCatalogue &m_catalogue;
    DemoLibrary &m_library;
    // How often each seed combination was asked for: every ask deals a new order.
    QHash<QString, quint32> m_recommendationRounds;
};
