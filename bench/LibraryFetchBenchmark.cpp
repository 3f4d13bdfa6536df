// Fetching a whole library from the demo service over loopback, and decoding
// one page of it. Prints wall times beside the lower bound that sequential
// paging sets (requests x added latency).

#include "DemoServiceFixture.h"
#include "Networking/JsonCoding.h"
#include "Networking/Records/SavedTracksWrapper.h"
#include "Networking/TracksClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int librarySize = 2000;
constexpr int runs = 5;

// Sorts a copy and takes the element at size / 2, so with the five runs it is index 2, the third
// fastest; with an even count it takes the upper of the two middle values.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Times one whole-library fetch per run through a new TracksClient; the printed bound multiplies
// the counted requests by the added latency, so 40 requests at 20 ms would give 800 ms.
void benchmarkFetch(DemoServiceFixture &fixture, int latencyMs)
{
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    qsizetype requests = 0;
    for (int run = 0; run < runs; ++run) {
        // Cleared each run so that requestsTo counts only this run's pages; the count printed is
        // the last run's.
        fixture.service().clearReceivedRequests();
        TracksClient client;
        QElapsedTimer timer;
        timer.start();
        const auto tracks = DemoServiceFixture::wait(client.getAllSavedTracks());
        times.append(timer.nsecsElapsed() / 1e6);
        // A failed fetch or a library of another size than the one set in main stops the
        // benchmark.
        if (!tracks || tracks->size() != librarySize)
            qFatal("The library fetch failed.");
        requests = fixture.requestsTo(QStringLiteral("/v1/me/tracks")).size();
    }
    std::printf("library of %d, %3d ms added latency: median %8.1f ms over %d runs, %lld requests, lower bound %6lld ms\n",
                librarySize, latencyMs, median(times), runs, static_cast<long long>(requests),
                static_cast<long long>(requests * latencyMs));
}

void benchmarkDecoding(DemoServiceFixture &fixture)
{
    fixture.service().setLatency(std::chrono::milliseconds(0));
    QNetworkAccessManager network;
    // Fetched once at zero latency; only the decoding below is timed, not this request.
    QNetworkRequest request(fixture.service().baseUrl().resolved(QUrl(QStringLiteral("/v1/me/tracks?limit=50&offset=0"))));
    request.setRawHeader("Authorization", "Bearer " + fixture.service().issueAccessToken().toUtf8());
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QSignalSpy(reply.get(), &QNetworkReply::finished).wait(10'000);
    const QByteArray page = reply->readAll();

    constexpr int iterations = 500;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        if (!Json::fromBytes<SavedTracksWrapper>(page))
            qFatal("The page did not decode.");
    }
    // Nanoseconds over all iterations divided by 1e3 and by 500 give microseconds per page.
    std::printf("decoding one 50-track page (%lld bytes): %.1f us per page\n", static_cast<long long>(page.size()),
                timer.nsecsElapsed() / 1e3 / iterations);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    DemoServiceFixture fixture;
    fixture.reset();
    fixture.signIn();
    fixture.service().setSavedTracksCount(librarySize);
    // At 0 ms the time is the fetch's own cost; at 20 ms the paging's round trips add to it.
    for (const int latency : {0, 20})
        benchmarkFetch(fixture, latency);
    benchmarkDecoding(fixture);
    return 0;
}
