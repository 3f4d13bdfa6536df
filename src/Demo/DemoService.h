#pragma once

#include "DemoAPIGeneration.h"
#include "DemoCatalogue.h"
#include "DemoPlayer.h"
#include "DemoReplyCache.h"
#include "DemoUsers.h"

#include <QByteArray>
#include <QHash>
#include <QHttpServerRequest>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DemoAccounts;
class DemoWebAPI;
class QHttpServer;
class SoundManager;
class QHttpServerResponder;
class QHttpServerResponse;

// A local stand-in for the Spotify accounts service and Web API, served over
// real HTTP on 127.0.0.1 for the demo and the network tests. It runs on the
// event loop of the thread that creates it and never blocks it: delayed
// replies wait on timers, so a client on the same loop keeps working. The
// catalogue is generated when first needed, not when the service is made or
// started, and Web API replies that cannot have changed are served again from
// the bytes already written.
class DemoService : public QObject
{
    Q_OBJECT

public:
    // demoUser owns the library; unnamedUser has no display name and no picture,
    // and sees the same library as someone else's.
    using Account = DemoAccount;
    // development: no recommendations, no saving through /v1/me/tracks, no adding
    // through /v1/playlists/{id}/tracks, no preview clips, a profile without
    // country, followers and plan, playlist summaries as "items", search pages of 5
    // unless asked (10 at most).
    using APIGeneration = DemoAPIGeneration;
    // What the player's one device was last told: the track, where to start, whether it plays.
    using PlayerState = DemoPlayer::State;

    explicit DemoService(QObject *parent = nullptr);
    ~DemoService() override;

    // Listens on 127.0.0.1 on a port the OS picks.
    bool start();
    // E.g. http://127.0.0.1:41234 (no trailing slash); accounts and Web API share it.
    [[nodiscard]] QUrl baseURL() const;

    // The app registration this service accepts.
    [[nodiscard]] QString clientId() const;
    [[nodiscard]] QString clientSecret() const;
    // Only this redirect URI is accepted at /authorize and /api/token.
    [[nodiscard]] QUrl redirectURI() const;
    void setRedirectURI(const QUrl &uri);

    // Delays every reply by this much, without blocking the loop.
    void setLatency(std::chrono::milliseconds perRequest);
    void setAccessTokenLifetime(std::chrono::seconds lifetime);
    // Whether a refresh also hands out a new refresh token (the default).
    void setRefreshRepliesIncludeRefreshToken(bool include);
    // Every refresh token issued so far is refused from now on.
    void revokeRefreshTokens();
    // Who the consent page signs in (the demo user unless told otherwise).
    void setSignInAccount(Account account);
    // Extended unless told otherwise; it may change while the service runs.
    void setAPIGeneration(APIGeneration generation);

    struct Failure
    {
        int status = 500;
        // An empty body on a Web API path (/v1/...) with an error status becomes
        // the Web API's error object for that status.
        QByteArray body;
        // Closes the connection in the middle of the reply: the status line and
        // headers go out, the body never does. A connection closed before any
        // reply byte is silently resent by QNetworkAccessManager, so the client
        // would not see that failure.
        bool dropConnection = false;
        // Sent with the reply, e.g. {"Retry-After", "1"} with a 429.
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    // The next `count` requests whose path equals `path` get `failure` instead of their reply.
    void failNext(const QString &path, int count, const Failure &failure);

    struct ReceivedRequest
    {
        QByteArray method;
        QString path;
        QByteArray rawQuery; // as sent, not decoded
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };
    [[nodiscard]] QList<ReceivedRequest> receivedRequests() const;
    void clearReceivedRequests();

    // A valid access token for an account, without going through sign-in.
    QString issueAccessToken(Account account = Account::demoUser);

    // A larger catalogue, for benchmarks of large libraries: `count` artists
    // per genre instead of 5. Only before anything asks for the catalogue.
    void setCatalogueArtistsPerGenre(int count);
    // The library's saved tracks become the first `count` catalogue tracks, with the local files among them.
    void setSavedTracksCount(int count);
    // How many local files the saved tracks list (3 unless told otherwise); they
    // sit second, eighth, 21st, then every 13th, or last when the list is
    // shorter, and count in the listing's total. Rebuilds the saved tracks.
    void setLocalFilesCount(int count);
    // Rebuilds the playlists list; roughly a quarter are followed playlists owned by others.
    // The listing also has a null entry third (or last), counted in its total,
    // and the second of the user's own playlists has its summary as "items".
    void setPlaylistsCount(int count);
    // The catalogue tracks among the saved ones (no local files), newest first.
    [[nodiscard]] QStringList savedTrackIds() const;
    [[nodiscard]] QStringList playlistTrackURIs(const QString &playlistId) const;
    // Ids of the user's own playlists and of followed ones, in list order; empty past the end.
    [[nodiscard]] QString ownedPlaylistId(int index) const;
    [[nodiscard]] QString followedPlaylistId(int index) const;
    [[nodiscard]] QString userId(Account account = Account::demoUser) const;
    // Every catalogue track id, in catalogue order.
    [[nodiscard]] QStringList catalogueTrackIds() const;
    // The ids of the catalogue tracks of one genre seed value ("hip-hop"); empty for an unknown seed.
    [[nodiscard]] QStringList genreTrackIds(const QString &seed) const;

    // The device there and active, with nothing played and no commands recorded.
    void resetPlayer();
    // Whether the account's Spotify Connect device is there (it is unless told otherwise).
    void setDeviceAvailable(bool available);
    // Whether the device plays each track's demo tune out loud, for the
    // interactive demo; tests keep it silent (the default).
    void setDeviceAudible(bool audible);
    // Whether the audible device is sounding a tune right now.
    [[nodiscard]] bool isDeviceSounding() const;
    // Whether the device is there but idle: listed, reached only by its id (not unless told otherwise).
    void setDeviceIdle(bool idle);
    // An empty uri until something was played.
    [[nodiscard]] PlayerState playerState() const;
    // What the device was told, oldest first: "play <uri> <position ms>", "pause" or "resume".
    [[nodiscard]] QStringList playerCommands() const;

private:
    using Handler = std::function<QHttpServerResponse()>;
    // Whether a route's reply is served again to an identical request (same
    // path, query, body, account and API generation), and for how long.
    enum class Reuse {
        // It changes state, depends on state kept elsewhere (player, sign-in), or differs on every ask.
        never,
        // It depends on the catalogue and the request alone.
        always,
        // It reads the library too.
        untilLibraryChanges,
    };
    // The catalogue and what is drawn from it, built on first need.
    struct Content;

    template<class... Captured, class Route>
    void addRoute(const QString &rule, QHttpServerRequest::Method method, Reuse reuse, Route route);
    void addRoutes();
    void serve(const QHttpServerRequest &request, QHttpServerResponder &&responder, Reuse reuse,
               const Handler &handler);
    // A Web API reply, reused when it may be.
    QHttpServerResponse webAPIReply(const QHttpServerRequest &request, DemoAccount account, Reuse reuse,
                                    const Handler &handler);
    // No response means: drop the connection.
    void deliver(QHttpServerResponder &&responder, std::optional<QHttpServerResponse> response);
    void record(const QHttpServerRequest &request);
    std::optional<Failure> takeFailure(const QString &path);
    // Built when first asked for, so that the app's first frame never waits for the catalogue.
    Content &content() const;
    DemoWebAPI &webAPI();

    // A child, so the connections it accepts are in this object's tree.
    QHttpServer *m_server;
    int m_artistsPerGenre = DemoCatalogue::defaultArtistsPerGenre;
    mutable std::unique_ptr<Content> m_content;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<DemoWebAPI> m_webAPI;
    DemoPlayer m_player;
    std::unique_ptr<SoundManager> m_speaker;
    DemoReplyCache m_replies;
    APIGeneration m_apiGeneration = APIGeneration::extended;
    quint16 m_port = 0;
    std::chrono::milliseconds m_latency{0};
    QHash<QString, QList<Failure>> m_failures;
    QList<ReceivedRequest> m_received;
};
