// Which of a deck's candidates the user has liked, asked of the demo service
// over loopback, for libraries of 2,000 and 10,000 tracks. The check asks in
// batches at once, so its time stays one round trip whatever the library.

#include "BenchFigures.h"
#include "DemoServiceFixture.h"
#include "Networking/TracksClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int candidateCount = 300;
constexpr int runs = 5;

void benchmarkCheck(DemoServiceFixture &fixture, int librarySize, int latencyMs)
{
    fixture.service().setSavedTracksCount(librarySize);
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    // Half of them liked.
    const QStringList saved = fixture.service().savedTrackIds();
    QStringList ids = saved.first(candidateCount / 2);
    for (const QString &id : fixture.service().catalogueTrackIds()) {
        if (ids.size() < candidateCount && !saved.contains(id))
            ids.append(id);
    }
    QList<Track> candidates;
    for (const QString &id : ids)
        candidates.append(Track{.id = id, .uri = QStringLiteral("spotify:track:") + id});
    QList<double> times;
    qsizetype requests = 0;
    qsizetype liked = 0;
    for (int run = 0; run < runs; ++run) {
        fixture.service().clearReceivedRequests();
        QElapsedTimer timer;
        timer.start();
        const auto saved = DemoServiceFixture::wait(TracksClient().getSavedTrackIds(candidates));
        times.append(timer.nsecsElapsed() / 1e6);
        if (!saved)
            qFatal("The liked check failed.");
        requests = fixture.service().receivedRequests().size();
        liked = saved->size();
    }
    std::printf("liked check of %lld candidates, %5d saved, %2d ms latency: median %6.1f ms, %lld requests at once, "
                "%lld liked; bound one round trip = %d ms\n",
                static_cast<long long>(candidates.size()), librarySize, latencyMs, median(times),
                static_cast<long long>(requests), static_cast<long long>(liked), latencyMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    DemoServiceFixture fixture;
    // About 14,500 tracks: room for a library of 10,000 with tracks left to deal.
    fixture.service().setCatalogueArtistsPerGenre(25);
    fixture.reset();
    fixture.signIn();
    for (const int librarySize : {2000, 10'000}) {
        for (const int latency : {0, 20})
            benchmarkCheck(fixture, librarySize, latency);
    }
    return 0;
}
