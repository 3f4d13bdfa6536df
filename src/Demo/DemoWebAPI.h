#pragma once

#include "DemoAPIGeneration.h"
#include "DemoAPIObjects.h"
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
class DemoPlayer;
class QHttpServerRequest;

// The Web API routes of the demo service, one function each (or one for the old
// and new names of a route), answering with the Web API's shapes and errors. The bearer token is checked before these
// run.
class DemoWebAPI
{
public:
    // How a library route names tracks: /v1/me/tracks by ids, /v1/me/library by URIs.
    enum class TrackNames { ids, uris };

    // `generation` is the service's setting, followed as it changes.
    DemoWebAPI(const QUrl &baseURL, const DemoCatalogue &catalogue, DemoLibrary &library, DemoPlayer &player,
               const DemoAPIGeneration &generation);

    // GET /v1/me, for the account of the request's token.
    QHttpServerResponse currentUser(DemoAccount account) const;
    // GET /v1/me/playlists, with a null entry as Spotify lists some of its own.
    QHttpServerResponse playlists(const QHttpServerRequest &request) const;
    // GET /v1/me/following?type=artist
    QHttpServerResponse followedArtists(const QHttpServerRequest &request) const;
    // GET /v1/me/tracks
    QHttpServerResponse savedTracks(const QHttpServerRequest &request) const;
    // PUT /v1/me/tracks and PUT /v1/me/library
    QHttpServerResponse save(const QHttpServerRequest &request, TrackNames names);
    // GET /v1/me/tracks/contains and GET /v1/me/library/contains
    QHttpServerResponse contains(const QHttpServerRequest &request, TrackNames names) const;
    // GET /v1/me/top/tracks
    QHttpServerResponse topTracks(const QHttpServerRequest &request) const;
    // GET /v1/me/top/artists: the artists of the top tracks, in order of first appearance.
    QHttpServerResponse topArtists(const QHttpServerRequest &request) const;
    // GET /v1/search?type=track, with genre: and artist: filters and plain words.
    QHttpServerResponse search(const QHttpServerRequest &request) const;
    // GET /v1/recommendations
    QHttpServerResponse recommendations(const QHttpServerRequest &request);
    // POST /v1/playlists/{id}/tracks and /items: only the playlist's owner may add.
    QHttpServerResponse addToPlaylist(const QHttpServerRequest &request, DemoAccount account,
                                      const QString &playlistId);
    // GET /v1/me/player/devices
    QHttpServerResponse devices() const;
    // GET /v1/me/player: no content until something was played on a device that is there.
    QHttpServerResponse playback() const;
    // PUT /v1/me/player/play: the first of the body's uris, or else a resume.
    QHttpServerResponse play(const QHttpServerRequest &request, DemoAccount account);
    // PUT /v1/me/player/pause
    QHttpServerResponse pause(const QHttpServerRequest &request, DemoAccount account);

private:
    // The limit of a page when none is asked, the largest one asked, and the furthest offset.
    struct PageBounds
    {
        qsizetype defaultLimit;
        qsizetype maximumLimit;
        qsizetype maximumOffset;
    };
    using TrackLookUp = std::optional<qsizetype> (DemoCatalogue::*)(const QString &) const;

    // The tracks to recommend from a pool: shuffled anew on each call with the same seeds.
    QList<qsizetype> deal(QList<qsizetype> pool, const QList<qsizetype> &seedTracks, const QString &seedKey,
                          qsizetype limit);
    // The catalogue tracks a list parameter names (ids or uris), or the 400 reply saying what is wrong with it.
    std::expected<QList<qsizetype>, QHttpServerResponse>
    namedTracks(const QHttpServerRequest &request, const QString &name, qsizetype maximum, TrackLookUp lookUp) const;
    // The tracks a library request names: at most 50 ids or 40 URIs.
    std::expected<QList<qsizetype>, QHttpServerResponse> namedTracks(const QHttpServerRequest &request,
                                                                     TrackNames names) const;
    // Why the player refuses a command from this account to the request's device, if it does.
    std::optional<QHttpServerResponse> playerRefusal(const QHttpServerRequest &request, DemoAccount account) const;
    // A paging object, or the 400 reply for a limit or offset past its maximum.
    std::expected<QJsonObject, QHttpServerResponse> page(const QHttpServerRequest &request, qsizetype total,
                                                         const std::function<QJsonValue(qsizetype)> &item,
                                                         const QString &extraQuery, PageBounds bounds) const;
    QHttpServerResponse paged(const QHttpServerRequest &request, qsizetype total,
                              const std::function<QJsonValue(qsizetype)> &item, const QString &extraQuery = {}) const;

    DemoAPIObjects m_objects;
    const DemoCatalogue &m_catalogue;
    DemoLibrary &m_library;
    DemoPlayer &m_player;
    // How often each seed combination was asked for: every ask deals a new order.
    QHash<QString, quint32> m_recommendationRounds;
};
