#include "DemoService.h"

#include "DemoAccounts.h"
#include "DemoCatalogue.h"
#include "DemoHttp.h"
#include "DemoLibrary.h"
#include "DemoMedia.h"
#include "DemoTcpServer.h"
#include "DemoWebAPI.h"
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

// What makes two Web API requests the same for the reply cache.
QByteArray requestKey(const QHttpServerRequest &request, DemoAccount account, DemoAPIGeneration generation)
{
    return methodName(request.method()) + ' ' + request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)
        + ' ' + QByteArray::number(int(account)) + ' ' + QByteArray::number(int(generation)) + '\n' + request.body();
}

bool isWebAPIPath(const QString &path)
{
    return path.startsWith(u"/v1/");
}

// The reply a failure stands for; nothing means: drop the connection.
std::optional<QHttpServerResponse> failureResponse(const QString &path, const DemoService::Failure &failure)
{
    if (failure.dropConnection)
        return std::nullopt;
    QHttpServerResponse response = failure.body.isEmpty() && failure.status >= 400 && isWebAPIPath(path)
        ? DemoHttp::webAPIError(failure.status, errorMessage(failure.status))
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

struct DemoService::Content
{
    explicit Content(int artistsPerGenre) : catalogue(artistsPerGenre) {}

    DemoCatalogue catalogue;
    DemoLibrary library{catalogue};
    DemoMedia media{catalogue};
};

DemoService::DemoService(QObject *parent)
    : QObject(parent), m_server(new QHttpServer(this)), m_accounts(std::make_unique<DemoAccounts>())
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
    auto *listener = new DemoTcpServer(m_server);
    if (!listener->listen(QHostAddress::LocalHost, 0)) {
        qWarning("Demo service: could not listen on 127.0.0.1: %s", qPrintable(listener->errorString()));
        delete listener;
        return false;
    }
    m_server->bind(listener);
    m_port = listener->serverPort();
    addRoutes();
    return true;
}

QUrl DemoService::baseURL() const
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

QUrl DemoService::redirectURI() const
{
    return m_accounts->redirectURI();
}

void DemoService::setRedirectURI(const QUrl &uri)
{
    m_accounts->setRedirectURI(uri);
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

void DemoService::setCatalogueArtistsPerGenre(int count)
{
    if (m_content)
        qFatal("The demo catalogue's size is set before anything asks for it.");
    m_artistsPerGenre = count;
}

void DemoService::setAPIGeneration(APIGeneration generation)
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
    content().library.setSavedTracksCount(count);
}

void DemoService::setLocalFilesCount(int count)
{
    content().library.setLocalFilesCount(count);
}

void DemoService::setPlaylistsCount(int count)
{
    content().library.setPlaylistsCount(count);
}

QStringList DemoService::savedTrackIds() const
{
    const Content &built = content();
    QStringList ids;
    for (const DemoLibrary::SavedTrack &saved : built.library.savedTracks()) {
        if (const qsizetype *track = saved.catalogueTrack())
            ids.append(built.catalogue.tracks().at(*track).id);
    }
    return ids;
}

QStringList DemoService::playlistTrackURIs(const QString &playlistId) const
{
    const Content &built = content();
    QStringList uris;
    if (const std::optional<qsizetype> playlist = built.library.playlistIndex(playlistId)) {
        for (const qsizetype track : built.library.playlists().at(*playlist).tracks)
            uris.append(built.catalogue.tracks().at(track).uri());
    }
    return uris;
}

QString DemoService::ownedPlaylistId(int index) const
{
    return content().library.playlistId(true, index).value_or(QString());
}

QString DemoService::followedPlaylistId(int index) const
{
    return content().library.playlistId(false, index).value_or(QString());
}

QString DemoService::userId(Account account) const
{
    return DemoUser::of(account).id;
}

QStringList DemoService::catalogueTrackIds() const
{
    QStringList ids;
    for (const DemoCatalogue::Track &track : content().catalogue.tracks())
        ids.append(track.id);
    return ids;
}

QStringList DemoService::genreTrackIds(const QString &seed) const
{
    const DemoCatalogue &catalogue = content().catalogue;
    QStringList ids;
    if (const std::optional<Genre> genre = DemoCatalogue::genreOfSeed(seed)) {
        for (const qsizetype track : catalogue.tracksOfGenre(*genre))
            ids.append(catalogue.tracks().at(track).id);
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
            m_speaker->playClip(content().media.tune(state.uri.section(u':', 2)));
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
void DemoService::addRoute(const QString &rule, QHttpServerRequest::Method method, Reuse reuse, Route route)
{
    // Taking the responder lets a reply wait for a timer; the alternative, a
    // QFuture completed later on this thread, crashes Qt 6.4's QHttpServer.
    m_server->route(rule, method,
                    [this, reuse, route](Captured... captured, const QHttpServerRequest &request,
                                         QHttpServerResponder &&responder) {
        serve(request, std::move(responder), reuse, [&] { return route(request, captured...); });
    });
}

void DemoService::addRoutes()
{
    using Method = QHttpServerRequest::Method;
    using Request = const QHttpServerRequest &;
    using TrackNames = DemoWebAPI::TrackNames;
    // A route Spotify refuses to development mode apps, with this status.
    const auto extendedOnly = [this](int refusal, auto route) {
        return [this, refusal, route](Request request, const auto &...captured) {
            return m_apiGeneration == APIGeneration::extended ? route(request, captured...)
                                                              : DemoHttp::webAPIError(refusal, errorMessage(refusal));
        };
    };
    const auto addToPlaylist = [this](Request request, const QString &id) {
        return webAPI().addToPlaylist(request, *m_accounts->accountOf(request), id);
    };
    const Reuse library = Reuse::untilLibraryChanges;
    addRoute(QStringLiteral("/authorize"), Method::Get, Reuse::never,
             [this](Request request) { return m_accounts->authorize(request); });
    addRoute(QStringLiteral("/authorize/decision"), Method::Get, Reuse::never,
             [this](Request request) { return m_accounts->decide(request); });
    addRoute(QStringLiteral("/api/token"), Method::Post, Reuse::never,
             [this](Request request) { return m_accounts->token(request); });
    addRoute(QStringLiteral("/v1/me"), Method::Get, Reuse::always,
             [this](Request request) { return webAPI().currentUser(*m_accounts->accountOf(request)); });
    addRoute(QStringLiteral("/v1/me/playlists"), Method::Get, library,
             [this](Request request) { return webAPI().playlists(request); });
    addRoute(QStringLiteral("/v1/me/following"), Method::Get, library,
             [this](Request request) { return webAPI().followedArtists(request); });
    addRoute(QStringLiteral("/v1/me/tracks"), Method::Get, library,
             [this](Request request) { return webAPI().savedTracks(request); });
    addRoute(QStringLiteral("/v1/me/tracks"), Method::Put, Reuse::never,
             extendedOnly(403, [this](Request request) { return webAPI().save(request, TrackNames::ids); }));
    addRoute(QStringLiteral("/v1/me/tracks/contains"), Method::Get, library,
             extendedOnly(403, [this](Request request) { return webAPI().contains(request, TrackNames::ids); }));
    addRoute(QStringLiteral("/v1/me/library"), Method::Put, Reuse::never,
             [this](Request request) { return webAPI().save(request, TrackNames::uris); });
    addRoute(QStringLiteral("/v1/me/library/contains"), Method::Get, library,
             [this](Request request) { return webAPI().contains(request, TrackNames::uris); });
    addRoute(QStringLiteral("/v1/me/top/tracks"), Method::Get, library,
             [this](Request request) { return webAPI().topTracks(request); });
    addRoute(QStringLiteral("/v1/me/top/artists"), Method::Get, library,
             [this](Request request) { return webAPI().topArtists(request); });
    addRoute(QStringLiteral("/v1/search"), Method::Get, Reuse::always,
             [this](Request request) { return webAPI().search(request); });
    // Every ask deals the same seeds in a new order.
    addRoute(QStringLiteral("/v1/recommendations"), Method::Get, Reuse::never,
             extendedOnly(404, [this](Request request) { return webAPI().recommendations(request); }));
    addRoute<QString>(QStringLiteral("/v1/playlists/<arg>/tracks"), Method::Post, Reuse::never,
                      extendedOnly(403, addToPlaylist));
    addRoute<QString>(QStringLiteral("/v1/playlists/<arg>/items"), Method::Post, Reuse::never, addToPlaylist);
    addRoute(QStringLiteral("/v1/me/player"), Method::Get, Reuse::never,
             [this](Request) { return webAPI().playback(); });
    addRoute(QStringLiteral("/v1/me/player/devices"), Method::Get, Reuse::never,
             [this](Request) { return webAPI().devices(); });
    addRoute(QStringLiteral("/v1/me/player/play"), Method::Put, Reuse::never,
             [this](Request request) { return webAPI().play(request, *m_accounts->accountOf(request)); });
    addRoute(QStringLiteral("/v1/me/player/pause"), Method::Put, Reuse::never,
             [this](Request request) { return webAPI().pause(request, *m_accounts->accountOf(request)); });
    // Covers and clips keep their bytes in the media's own cache, the speaker's too.
    addRoute<QString, int>(QStringLiteral("/covers/<arg>/<arg>\\.jpg"), Method::Get, Reuse::never,
                           [this](Request, const QString &id, int size) { return content().media.cover(id, size); });
    addRoute<QString>(QStringLiteral("/previews/<arg>\\.wav"), Method::Get, Reuse::never,
                      [this](Request, const QString &trackId) { return content().media.preview(trackId); });
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        serve(request, std::move(responder), Reuse::never,
              [] { return DemoHttp::webAPIError(404, QStringLiteral("Service not found")); });
    });
}

void DemoService::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder, Reuse reuse,
                        const Handler &handler)
{
    record(request);
    const QString path = request.url().path();
    if (const std::optional<Failure> failure = takeFailure(path)) {
        deliver(std::move(responder), failureResponse(path, *failure));
        return;
    }
    if (!isWebAPIPath(path)) {
        deliver(std::move(responder), handler());
        return;
    }
    // Checked here for every Web API path, so its routes may take the token's account as given.
    std::expected<DemoAccount, QHttpServerResponse> account = m_accounts->accountOf(request);
    if (!account) {
        deliver(std::move(responder), std::move(account).error());
        return;
    }
    deliver(std::move(responder), webAPIReply(request, *account, reuse, handler));
}

QHttpServerResponse DemoService::webAPIReply(const QHttpServerRequest &request, DemoAccount account, Reuse reuse,
                                             const Handler &handler)
{
    if (reuse == Reuse::never)
        return handler();
    const QByteArray key = requestKey(request, account, m_apiGeneration);
    const quint64 state = reuse == Reuse::untilLibraryChanges ? content().library.revision() : 0;
    if (std::optional<QHttpServerResponse> kept = m_replies.find(key, state))
        return std::move(*kept);
    QHttpServerResponse reply = handler();
    m_replies.insert(key, state, reply);
    return reply;
}

DemoService::Content &DemoService::content() const
{
    if (!m_content)
        m_content = std::make_unique<Content>(m_artistsPerGenre);
    return *m_content;
}

DemoWebAPI &DemoService::webAPI()
{
    if (!m_webAPI)
        m_webAPI =
            std::make_unique<DemoWebAPI>(baseURL(), content().catalogue, content().library, m_player, m_apiGeneration);
    return *m_webAPI;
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
