/*
 * Drives a local DemoService for integration tests. The constructor starts it, and reset empties
 * the isolated store, rebuilds the injected app configuration to point at the service, and clears
 * the service's state. The other methods act as a user, a browser or a raw client toward the
 * service. Sign-in either places an access token issued by the service directly in the secret
 * store, or goes through the consent page and the code exchange in AuthManager.
 * useRedirectPortOfItsOwn copies the current injected configuration, so reset must run before it.
 */
#include "DemoServiceFixture.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"
#include "LoopbackPorts.h"
#include "Networking/APIRequestDispatcher.h"
#include "Networking/TracksClient.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

namespace {

// Fetches one URL synchronously without following redirects, so the Location of a redirect can be
// handed back; qFatal ends the whole run if no answer comes within ten seconds.
QByteArray get(QNetworkAccessManager &network, const QUrl &url, QUrl *redirect = nullptr)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The reply is deleted on return, after its body has been read.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10'000))
        qFatal("The demo service did not answer.");
    if (redirect)
        *redirect = reply->header(QNetworkRequest::LocationHeader).toUrl();
    return reply->readAll();
}

} // namespace

DemoServiceFixture::DemoServiceFixture()
{
    if (!m_service.start())
        qFatal("The demo service could not listen on loopback.");
}

void DemoServiceFixture::reset(Client client, AppConfiguration::APIMode apiMode)
{
    IsolatedStorage::reset();
    auto configuration = std::make_shared<AppConfiguration>();
    configuration->clientId = m_service.clientId();
    // Only a confidential client gets the secret; for any other client it stays unset.
    if (client == Client::confidential)
        configuration->clientSecret = m_service.clientSecret();
    configuration->redirectURI = m_service.redirectURI();
    configuration->accountsBaseURL = m_service.baseURL();
    configuration->apiBaseURL = m_service.baseURL();
    configuration->apiMode = apiMode;
    // A new configuration object replaces the injected one, so changes made by earlier tests do
    // not carry over.
    InjectedValues::appConfiguration.setCurrentValue(configuration);
    m_service.setAPIGeneration(DemoService::APIGeneration::extended);
    m_service.resetPlayer();
    m_service.setLatency(std::chrono::milliseconds(0));
    m_service.clearReceivedRequests();
}

void DemoServiceFixture::signIn()
{
    // The token comes straight from the service, skipping consent.
    InjectedValues::secretStore.currentValue()->setSecret(SecretStoring::Secret::accessToken,
                                                          m_service.issueAccessToken());
}

QUrl DemoServiceFixture::answerConsent(const QUrl &authorizationURL, bool agree)
{
    QNetworkAccessManager network;
    const QString page = QString::fromUtf8(get(network, authorizationURL));
    // The consent page holds a request id in a field named "request"; the id is sent back together
    // with the choice.
    static const QRegularExpression requestField(QStringLiteral(R"re(name="request" value="([^"]+)")re"));
    const QString requestId = requestField.match(page).captured(1);
    QUrl decision = m_service.baseURL().resolved(QUrl(QStringLiteral("/authorize/decision")));
    QUrlQuery answer;
    answer.addQueryItem(QStringLiteral("request"), requestId);
    answer.addQueryItem(QStringLiteral("choice"), agree ? QStringLiteral("agree") : QStringLiteral("cancel"));
    decision.setQuery(answer);
    QUrl redirect;
    get(network, decision, &redirect);
    return redirect;
}

void DemoServiceFixture::signInThroughConsent()
{
    const QUrl redirect = answerConsent(*AuthManager::shared().authorizationURL(), true);
    // The authorization code is taken from the redirect's query, and wait blocks until the token
    // exchange finishes.
    AuthManager::shared().saveAuthorizationCode(QUrlQuery(redirect).queryItemValue(QStringLiteral("code")));
    wait(AuthManager::shared().getAccessToken());
}

quint16 DemoServiceFixture::useRedirectPortOfItsOwn()
{
    // The new redirect URI is set on both the service and a copy of the current configuration, so
    // they agree while the other fields stay as they were.
    const quint16 port = LoopbackPorts::free();
    const QUrl redirectURI(QStringLiteral("http://127.0.0.1:%1/tunvex/callback").arg(port));
    m_service.setRedirectURI(redirectURI);
    auto configuration = std::make_shared<AppConfiguration>(*InjectedValues::appConfiguration.currentValue());
    configuration->redirectURI = redirectURI;
    InjectedValues::appConfiguration.setCurrentValue(configuration);
    return port;
}

DemoServiceFixture::BrowserPage DemoServiceFixture::openInBrowser(const QUrl &url)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Unlike get, a timeout here returns an empty page instead of ending the run.
    if (!finished.wait(10'000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll())};
}

void DemoServiceFixture::warmMedia(const QList<Track> &tracks)
{
    QNetworkAccessManager network;
    for (const Track &track : tracks) {
        // Each track's first album image and its preview clip are fetched once, so the service has
        // already served them before a test uses them.
        if (track.album && !track.album->images.isEmpty())
            get(network, QUrl(track.album->images.first().url));
        if (track.previewURL)
            get(network, QUrl(*track.previewURL));
    }
}

QList<DemoService::ReceivedRequest> DemoServiceFixture::requestsTo(const QString &path) const
{
    QList<DemoService::ReceivedRequest> matching;
    for (const DemoService::ReceivedRequest &request : m_service.receivedRequests()) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

qsizetype DemoServiceFixture::openReplies()
{
    // Counts the replies still parented to the dispatcher's network manager, meaning those not yet
    // deleted.
    return APIRequestDispatcher::network().findChildren<QNetworkReply *>().size();
}

std::optional<Track> DemoServiceFixture::firstTopTrack()
{
    // Blocks until the top tracks arrive; returns nullopt if the request fails or no track has a
    // preview clip.
    const Result<QList<Track>> tracks = wait(TracksClient().getTopTracks(TracksAPIRouter::shortTermTopTracks()));
    if (!tracks)
        return std::nullopt;
    const auto withClip =
        std::ranges::find_if(*tracks, [](const Track &track) { return track.previewURL.has_value(); });
    return withClip == tracks->cend() ? std::nullopt : std::optional(*withClip);
}

QByteArray DemoServiceFixture::rawGet(const QString &path, const QString &query)
{
    QNetworkAccessManager network;
    QUrl url = m_service.baseURL();
    url.setPath(path);
    url.setQuery(query);
    QNetworkRequest request(url);
    // A newly issued token is sent with each call, so the app's own sign-in state is not involved.
    request.setRawHeader("Authorization", "Bearer " + m_service.issueAccessToken().toUtf8());
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    // waitFor runs an event loop until the coroutine's co_await on the reply completes.
    QCoro::waitFor([](QNetworkReply *pending) -> QCoro::Task<> { co_await pending; }(reply.get()));
    return reply->readAll();
}
