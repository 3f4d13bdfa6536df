#include "DemoService.h"

#include "DemoAccounts.h"
#include "DemoCatalogue.h"
#include "DemoHttp.h"
#include "DemoLibrary.h"
#include "DemoMedia.h"
#include "DemoWebApi.h"
#include "MainScreen/SoundManager.h"

#include <QHttpServer>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

// The headers of a reply that promises a body, then the connection closes.
// A connection closed before any reply byte is not enough: QNetworkAccessManager
// silently resends the request on a new one (checked on Qt 6.4), and the
// client never sees the failure.
void dropConnection(QHttpServerResponder &responder)
{
    QTcpSocket *socket = responder.socket();
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n");
    socket->disconnectFromHost();
}

// What Spotify's error object says for a status.
QString errorMessage(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("Bad request");
    case 401:
        return QStringLiteral("Invalid access token");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Resource not found");
    case 429:
        return QStringLiteral("API rate limit exceeded");
    case 502:
        return QStringLiteral("Bad gateway");
    case 503:
        return QStringLiteral("Service unavailable");
    default:
        return QStringLiteral("Server error");
    }
}

bool isWebApiPath(const QString &path)
{
    return path.startsWith(u"/v1/");
}

// The reply a failure stands for; nothing means: drop the connection.
std::optional<QHttpServerResponse> failureResponse(const QString &path, const DemoService::Failure &failure)
{
    if (failure.dropConnection)
        return std::nullopt;
    QHttpServerResponse response = failure.body.isEmpty() && failure.status >= 400 && isWebApiPath(path)
        ? DemoHttp::webApiError(failure.status, errorMessage(failure.status))
        : QHttpServerResponse(QByteArrayLiteral("application/json"), failure.body,
              static_cast<QHttpServerResponse::StatusCode>(failure.status));
    response.addHeaders(failure.headers);
    return response;
}

void send(QHttpServerResponder &responder, std::optional<QHttpServerResponse> &response)
{
    if (response)
        response->write(std::move(responder));
    else
        dropConnection(responder);
}

QLoggingCategory::CategoryFilter previousLogFilter = nullptr;

// The server's debug output prints requests with their headers, bearer tokens
// among them: it stays off whatever the logging rules say.
void withoutServerDebug(QLoggingCategory *category)
{
    if (previousLogFilter)
        previousLogFilter(category);
    if (qstrncmp(category->categoryName(), "qt.httpserver", qstrlen("qt.httpserver")) == 0)
        category->setEnabled(QtDebugMsg, false);
}

} // namespace

DemoService::DemoService(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QHttpServer>())
    , m_catalogue(std::make_unique<DemoCatalogue>())
    , m_library(std::make_unique<DemoLibrary>(*m_catalogue))
    , m_accounts(std::make_unique<DemoAccounts>())
    , m_media(std::make_unique<DemoMedia>(*m_catalogue))
{
    static const bool filtered = [] {
        previousLogFilter = QLoggingCategory::installFilter(&withoutServerDebug);
        return true;
    }();
    Q_UNUSED(filtered);
}

DemoService::~DemoService() = default;

bool DemoService::start()
{
    if (m_port != 0)
        return true;
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        return false;
    m_webApi = std::make_unique<DemoWebApi>(baseUrl(), *m_catalogue, *m_library, m_player, m_apiGeneration);
    addRoutes();
    return true;
}

QUrl DemoService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QString DemoService::clientId() const
{
    return DemoAccounts::clientId();
}

QString DemoService::clientSecret() const
{
    return DemoAccounts::clientSecret();
}

QUrl DemoService::redirectUri() const
{
    return m_accounts->redirectUri();
}

void DemoService::setRedirectUri(const QUrl &uri)
{
    m_accounts->setRedirectUri(uri);
}

void DemoService::setLatency(std::chrono::milliseconds perRequest)
{
    m_latency = perRequest;
}

void DemoService::setAccessTokenLifetime(std::chrono::seconds lifetime)
{
    m_accounts->setAccessTokenLifetime(lifetime);
}

void DemoService::setRefreshRepliesIncludeRefreshToken(bool include)
{
    m_accounts->setRefreshRepliesIncludeRefreshToken(include);
}

void DemoService::revokeRefreshTokens()
{
    m_accounts->revokeRefreshTokens();
}

void DemoService::setSignInAccount(Account account)
{
    m_accounts->setSignInAccount(account);
}

void DemoService::setApiGeneration(ApiGeneration generation)
{
    m_apiGeneration = generation;
}

void DemoService::failNext(const QString &path, int count, const Failure &failure)
{
    for (int i = 0; i < count; ++i)
        m_failures[path].append(failure);
}

QList<DemoService::ReceivedRequest> DemoService::receivedRequests() const
{
    return m_received;
}

void DemoService::clearReceivedRequests()
{
    m_received.clear();
}

QString DemoService::issueAccessToken(Account account)
{
    return m_accounts->issueAccessToken(account);
}

void DemoService::setSavedTracksCount(int count)
{
    m_library->setSavedTracksCount(count);
}

void DemoService::setLocalFilesCount(int count)
{
    m_library->setLocalFilesCount(count);
}

void DemoService::setPlaylistsCount(int count)
{
    m_library->setPlaylistsCount(count);
}

QStringList DemoService::savedTrackIds() const
{
    QStringList ids;
    for (const DemoLibrary::SavedTrack &saved : m_library->savedTracks()) {
        if (const qsizetype *track = saved.catalogueTrack())
            ids.append(m_catalogue->tracks().at(*track).id);
    }
    return ids;
}

QStringList DemoService::playlistTrackUris(const QString &playlistId) const
{
    QStringList uris;
    if (const std::optional<qsizetype> playlist = m_library->playlistIndex(playlistId)) {
        for (const qsizetype track : m_library->playlists().at(*playlist).tracks)
            uris.append(m_catalogue->tracks().at(track).uri());
    }
    return uris;
}

QString DemoService::ownedPlaylistId(int index) const
{
    return m_library->playlistId(true, index).value_or(QString());
}

QString DemoService::followedPlaylistId(int index) const
{
    return m_library->playlistId(false, index).value_or(QString());
}

QString DemoService::userId(Account account) const
{
    return DemoUser::of(account).id;
}

QStringList DemoService::catalogueTrackIds() const
{
    QStringList ids;
    for (const DemoCatalogue::Track &track : m_catalogue->tracks())
        ids.append(track.id);
    return ids;
}

QStringList DemoService::genreTrackIds(const QString &seed) const
{
    QStringList ids;
    if (const std::optional<Genre> genre = DemoCatalogue::genreOfSeed(seed)) {
        for (const qsizetype track : m_catalogue->tracksOfGenre(*genre))
            ids.append(m_catalogue->tracks().at(track).id);
    }
    return ids;
}

void DemoService::setDeviceAvailable(bool available)
{
    m_player.setDeviceAvailable(available);
}

void DemoService::resetPlayer()
{
    m_player.reset();
}

void DemoService::setDeviceAudible(bool audible)
{
    if (!audible) {
        m_player.setObserver({});
        m_speaker.reset();
        return;
    }
    m_speaker = std::make_unique<SoundManager>();
    m_player.setObserver([this, loaded = QString()](const PlayerState &state) mutable {
        if (!state.isPlaying) {
            m_speaker->pause();
        } else if (state.uri == loaded) {
            m_speaker->resume();
        } else {
            loaded = state.uri;
            m_speaker->playClip(m_media->tune(state.uri.section(u':', 2)));
        }
    });
}

bool DemoService::isDeviceSounding() const
{
    return m_speaker && m_speaker->isPlaying();
}

void DemoService::setDeviceIdle(bool idle)
{
    m_player.setDeviceIdle(idle);
}

DemoService::PlayerState DemoService::playerState() const
{
    return m_player.state().value_or(PlayerState());
}

QStringList DemoService::playerCommands() const
{
    return m_player.commands();
}

template<class... Captured, class Route>
void DemoService::addRoute(const QString &rule, QHttpServerRequest::Method method, Route route)
{
    // Taking the responder lets a reply wait for a timer; the alternative, a
    // QFuture completed later on this thread, crashes Qt 6.4's QHttpServer.
    m_server->route(rule, method,
        [this, route](Captured... captured, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            serve(request, std::move(responder), [&] { return route(request, captured...); });
        });
}

void DemoService::addRoutes()
{
    using Method = QHttpServerRequest::Method;
    using Request = const QHttpServerRequest &;
    using TrackNames = DemoWebApi::TrackNames;
    // A route Spotify refuses to development mode apps, with this status.
    const auto extendedOnly = [this](int refusal, auto route) {
        return [this, refusal, route](Request request, const auto &...captured) {
            return m_apiGeneration == ApiGeneration::extended ? route(request, captured...)
                                                              : DemoHttp::webApiError(refusal, errorMessage(refusal));
        };
    };
    const auto addToPlaylist = [this](Request request, const QString &id) {
        return m_webApi->addToPlaylist(request, *m_accounts->accountOf(request), id);
    };
    addRoute(QStringLiteral("/authorize"), Method::Get,
        [this](Request request) { return m_accounts->authorize(request); });
    addRoute(QStringLiteral("/authorize/decision"), Method::Get,
        [this](Request request) { return m_accounts->decide(request); });
    addRoute(QStringLiteral("/api/token"), Method::Post,
        [this](Request request) { return m_accounts->token(request); });
    addRoute(QStringLiteral("/v1/me"), Method::Get,
        [this](Request request) { return m_webApi->currentUser(*m_accounts->accountOf(request)); });
    addRoute(QStringLiteral("/v1/me/playlists"), Method::Get,
        [this](Request request) { return m_webApi->playlists(request); });
    addRoute(QStringLiteral("/v1/me/following"), Method::Get,
        [this](Request request) { return m_webApi->followedArtists(request); });
    addRoute(QStringLiteral("/v1/me/tracks"), Method::Get,
        [this](Request request) { return m_webApi->savedTracks(request); });
    addRoute(QStringLiteral("/v1/me/tracks"), Method::Put, extendedOnly(403, [this](Request request) {
        return m_webApi->save(request, TrackNames::ids);
    }));
    addRoute(QStringLiteral("/v1/me/tracks/contains"), Method::Get, extendedOnly(403, [this](Request request) {
        return m_webApi->contains(request, TrackNames::ids);
    }));
    addRoute(QStringLiteral("/v1/me/library"), Method::Put,
        [this](Request request) { return m_webApi->save(request, TrackNames::uris); });
    addRoute(QStringLiteral("/v1/me/library/contains"), Method::Get,
        [this](Request request) { return m_webApi->contains(request, TrackNames::uris); });
    addRoute(QStringLiteral("/v1/me/top/tracks"), Method::Get,
        [this](Request request) { return m_webApi->topTracks(request); });
    addRoute(QStringLiteral("/v1/me/top/artists"), Method::Get,
        [this](Request request) { return m_webApi->topArtists(request); });
    addRoute(QStringLiteral("/v1/search"), Method::Get,
        [this](Request request) { return m_webApi->search(request); });
    addRoute(QStringLiteral("/v1/recommendations"), Method::Get,
        extendedOnly(404, [this](Request request) { return m_webApi->recommendations(request); }));
    addRoute<QString>(QStringLiteral("/v1/playlists/<arg>/tracks"), Method::Post, extendedOnly(403, addToPlaylist));
    addRoute<QString>(QStringLiteral("/v1/playlists/<arg>/items"), Method::Post, addToPlaylist);
    addRoute(QStringLiteral("/v1/me/player"), Method::Get, [this](Request) { return m_webApi->playback(); });
    addRoute(QStringLiteral("/v1/me/player/devices"), Method::Get, [this](Request) { return m_webApi->devices(); });
    addRoute(QStringLiteral("/v1/me/player/play"), Method::Put,
        [this](Request request) { return m_webApi->play(request, *m_accounts->accountOf(request)); });
    addRoute(QStringLiteral("/v1/me/player/pause"), Method::Put,
        [this](Request request) { return m_webApi->pause(request, *m_accounts->accountOf(request)); });
    addRoute<QString, int>(QStringLiteral("/covers/<arg>/<arg>\\.jpg"), Method::Get,
        [this](Request, const QString &id, int size) { return m_media->cover(id, size); });
    addRoute<QString>(QStringLiteral("/previews/<arg>\\.wav"), Method::Get,
        [this](Request, const QString &trackId) { return m_media->preview(trackId); });
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        serve(request, std::move(responder),
            [] { return DemoHttp::webApiError(404, QStringLiteral("Service not found")); });
    });
}

void DemoService::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder, const Handler &handler)
{
    record(request);
    const QString path = request.url().path();
    if (const std::optional<Failure> failure = takeFailure(path)) {
        deliver(std::move(responder), failureResponse(path, *failure));
        return;
    }
    // Checked here for every Web API path, so its routes may take the token's account as given.
    if (isWebApiPath(path)) {
        if (std::expected<DemoAccount, QHttpServerResponse> account = m_accounts->accountOf(request); !account) {
            deliver(std::move(responder), std::move(account).error());
            return;
        }
    }
    deliver(std::move(responder), handler());
}

void DemoService::deliver(QHttpServerResponder &&responder, std::optional<QHttpServerResponse> response)
{
    if (m_latency <= std::chrono::milliseconds::zero()) {
        send(responder, response);
        return;
    }
    // The responder outlives this call so the loop runs on while the reply
    // waits. The client may hang up meanwhile, which deletes the socket.
    const QPointer<QTcpSocket> socket = responder.socket();
    const auto pending = std::make_shared<std::pair<QHttpServerResponder, std::optional<QHttpServerResponse>>>(
        std::move(responder), std::move(response));
    QTimer::singleShot(m_latency, this, [pending, socket] {
        if (socket)
            send(pending->first, pending->second);
    });
}

void DemoService::record(const QHttpServerRequest &request)
{
    m_received.append({
        .method = methodName(request.method()),
        .path = request.url().path(),
        .rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8(),
        .headers = request.headers(),
        .body = request.body(),
    });
}

std::optional<DemoService::Failure> DemoService::takeFailure(const QString &path)
{
    const auto found = m_failures.find(path);
    if (found == m_failures.end())
        return std::nullopt;
    const Failure failure = found->takeFirst();
    if (found->isEmpty())
        m_failures.erase(found);
    return failure;
}
