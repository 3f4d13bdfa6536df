// What the demo service itself costs, which the real service does not, over loopback:
// - making and starting the service (all the app waits for before its first
//   frame with --demo), and the first request, which builds the catalogue;
// - one Web API page served cold (never asked before) and warm (asked before);
// - a deck load's requests one after another: the slowest, and how many took
//   over 30 ms, where a Nagle / delayed-ACK stall (40 ms) would show.

#include "BenchFigures.h"
#include "Demo/DemoService.h"
#include "Genres/Genre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int librarySize = 2000;
constexpr int pageSize = 50;
constexpr int deckLoads = 5;
constexpr int tracksDealt = 3;
constexpr double stallMs = 30;

struct Reply
{
    int status = 0;
    QByteArray body;
    double ms = 0;
};

// One connection kept alive to the service, asked one request at a time.
class Client
{
public:
    explicit Client(DemoService &service) : m_base(service.baseURL()), m_token(service.issueAccessToken().toUtf8()) {}

    Reply get(const QString &pathAndQuery)
    {
        QNetworkRequest request(QUrl::fromEncoded(m_base.toEncoded() + pathAndQuery.toUtf8()));
        request.setRawHeader("Authorization", "Bearer " + m_token);
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<QNetworkReply> reply(m_network.get(request));
        if (!reply->isFinished()) {
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!reply->isFinished())
            qFatal("The demo service did not answer %s.", qPrintable(pathAndQuery));
        Reply answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        answer.ms = timer.nsecsElapsed() / 1e6;
        if (answer.status != 200)
            qFatal("%s answered %d.", qPrintable(pathAndQuery), answer.status);
        return answer;
    }
    // The same, for an absolute URL the service handed out.
    Reply follow(const QString &url)
    {
        const QUrl link(url);
        return get(link.path() + (link.hasQuery() ? u'?' + link.query(QUrl::FullyEncoded) : QString()));
    }

private:
    QNetworkAccessManager m_network;
    QUrl m_base;
    QByteArray m_token;
};

void benchmarkStart()
{
    QList<double> startMs;
    QList<double> firstPageMs;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        DemoService service;
        if (!service.start())
            qFatal("The demo service could not listen.");
        startMs.append(timer.nsecsElapsed() / 1e6);
        firstPageMs.append(Client(service).get(QStringLiteral("/v1/me/tracks?limit=50")).ms);
    }
    std::printf("service made and started (before the first frame): median %6.2f ms; first page after it: %6.2f ms\n",
                median(startMs), median(firstPageMs));
}

// Every request asked twice: the first time cold, the second warm.
void benchmarkPages(const char *what, DemoService &service, const QStringList &requests)
{
    Client client(service);
    client.get(QStringLiteral("/v1/me")); // the connection open before timing
    QList<double> cold;
    QList<double> warm;
    for (const QString &request : requests)
        cold.append(client.get(request).ms);
    for (const QString &request : requests)
        warm.append(client.get(request).ms);
    std::printf("%-44s cold median %6.2f ms, warm median %6.2f ms over %lld pages\n", what, median(cold), median(warm),
                static_cast<long long>(requests.size()));
}

// The requests a new deck makes, in order: profile, playlists, the three top
// track ranges, which of them are saved, then a cover and a clip per card.
QList<double> loadDeck(DemoService &service)
{
    Client client(service);
    QList<double> times;
    times.append(client.get(QStringLiteral("/v1/me")).ms);
    QString next = QStringLiteral("/v1/me/playlists?limit=50");
    while (!next.isEmpty()) {
        const Reply page = client.get(next);
        times.append(page.ms);
        const QJsonValue link = QJsonDocument::fromJson(page.body)[u"next"];
        next = link.isString() ? QUrl(link.toString()).path() + u'?' + QUrl(link.toString()).query(QUrl::FullyEncoded)
                               : QString();
    }
    QJsonArray tracks;
    for (const char *range : {"short_term", "medium_term", "long_term"}) {
        const Reply top = client.get(QStringLiteral("/v1/me/top/tracks?limit=50&time_range=%1").arg(range));
        times.append(top.ms);
        if (tracks.isEmpty())
            tracks = QJsonDocument::fromJson(top.body)[u"items"].toArray();
    }
    QStringList ids;
    for (const QJsonValue track : tracks)
        ids.append(track[u"id"].toString());
    times.append(client.get(QStringLiteral("/v1/me/tracks/contains?ids=") + ids.join(u',')).ms);
    int dealt = 0;
    for (const QJsonValue track : tracks) {
        if (!track[u"preview_url"].isString())
            continue;
        times.append(client.follow(track[u"album"][u"images"][0][u"url"].toString()).ms);
        times.append(client.follow(track[u"preview_url"].toString()).ms);
        if (++dealt == tracksDealt)
            break;
    }
    return times;
}

void benchmarkDeckLoad(DemoService &service)
{
    loadDeck(service); // covers and clips drawn before timing
    QList<double> totals;
    QList<double> slowest;
    qsizetype requests = 0;
    qsizetype stalled = 0;
    for (int run = 0; run < deckLoads; ++run) {
        const QList<double> times = loadDeck(service);
        double total = 0;
        for (const double ms : times)
            total += ms;
        totals.append(total);
        slowest.append(*std::max_element(times.cbegin(), times.cend()));
        stalled += std::count_if(times.cbegin(), times.cend(), [](double ms) { return ms > stallMs; });
        requests = times.size();
    }
    std::printf("deck load, %lld requests one at a time: median %6.1f ms in all, slowest request %5.1f ms, "
                "%lld of %lld requests over %.0f ms\n",
                static_cast<long long>(requests), median(totals), *std::max_element(slowest.cbegin(), slowest.cend()),
                static_cast<long long>(stalled), static_cast<long long>(requests * deckLoads), stallMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    benchmarkStart();

    DemoService service;
    if (!service.start())
        qFatal("The demo service could not listen.");
    service.setSavedTracksCount(librarySize);
    QStringList savedPages;
    for (int offset = 0; offset < librarySize; offset += pageSize)
        savedPages.append(QStringLiteral("/v1/me/tracks?limit=%1&offset=%2").arg(pageSize).arg(offset));
    benchmarkPages("saved tracks page of 50:", service, savedPages);
    QStringList searchPages;
    for (const Genre genre : Genre::selectableGenres())
        searchPages.append(
            QStringLiteral("/v1/search?type=track&limit=%1&q=genre:%2").arg(pageSize).arg(genre.seedValue()));
    benchmarkPages("search page of 50:", service, searchPages);
    benchmarkDeckLoad(service);
    return 0;
}
