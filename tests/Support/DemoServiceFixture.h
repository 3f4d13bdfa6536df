#pragma once

#include "App/AppConfiguration.h"
#include "Demo/DemoService.h"
#include "IsolatedStorage.h"
#include "Networking/Records/Track.h"

#include <QCoroTask>

// The demo service on loopback with the app pointed at it: isolated storage,
// the service's registration and hosts in the configuration, and (unless
// asked otherwise) a signed-in user with a valid access token.
class DemoServiceFixture
{
public:
    enum class Client { confidential, publicClient };

    DemoServiceFixture();

    DemoService &service() { return m_service; }
    [[nodiscard]] const DemoService &service() const { return m_service; }

    // Fresh storage and configuration, an empty request log, no latency, the
    // service answering as for extended apps, its device there and active with
    // nothing played.
    // The app takes the Web API generation `apiMode` says.
    void reset(Client client = Client::confidential,
               AppConfiguration::APIMode apiMode = AppConfiguration::APIMode::extended);
    // Stores a valid access token, as a finished sign-in would.
    void signIn();

    // Answers the consent page the authorization URL shows, as a person would
    // with Agree or Cancel; gives the redirect the service answers with.
    QUrl answerConsent(const QUrl &authorizationURL, bool agree);
    // A whole sign-in: authorization, Agree, the code stored and exchanged.
    void signInThroughConsent();

    // Moves the redirect URI to a free loopback port, in the service and the
    // configuration, so a listener on it meets no other test's.
    // Gives the port.
    quint16 useRedirectPortOfItsOwn();

    struct BrowserPage
    {
        // 0 when nothing answered.
        int status = 0;
        QString text;
    };
    // Fetches a page as the browser does, without following redirects.
    static BrowserPage openInBrowser(const QUrl &url);

    // Has the service draw each track's cover and clip now, into its cache: it
    // draws them on this thread, so a benchmark would otherwise time the demo.
    void warmMedia(const QList<Track> &tracks);

    // The signed-in user's first short-term top track with a clip, its cover
    // and clip on the service; nothing when the request fails.
    [[nodiscard]] std::optional<Track> firstTopTrack();

    // A signed-in GET straight to the service, past the clients: what it answers, raw.
    [[nodiscard]] QByteArray rawGet(const QString &path, const QString &query);

    // The requests the service received for one path, in order.
    [[nodiscard]] QList<DemoService::ReceivedRequest> requestsTo(const QString &path) const;

    // The app's transfers still under way, finished or not yet deleted.
    [[nodiscard]] static qsizetype openReplies();

    // Runs a task to its end on the event loop the service also serves on.
    template<class T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

private:
    IsolatedStorage m_storage;
    DemoService m_service;
};
