// A new deck against the demo service over loopback: from a new main screen
// model to its first card's song ready, with 2,000 and with 10,000 saved tracks.
// Wall times are printed beside the lower bound of the requests that must
// follow one another (round trips x added latency). Swipes and memory are
// bench_card's.

#include "BenchFigures.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewModel.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "Networking/SharedDiskCache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>

#include <cstdio>

namespace {

// Runs the model's steps as the main screen's loading view does, until a list or an error.
MainScreenViewState loadDeck(MainScreenViewModel &model)
{
    QObject::connect(&model, &MainScreenViewModel::stateChanged, &model, [&model] {
        if (model.state().isLoading())
            model.handleState();
    });
    model.handleState();
    QSignalSpy changes(&model, &MainScreenViewModel::stateChanged);
    while (model.state().isLoading())
        changes.wait(30'000);
    return model.state();
}

MusicCardStackViewState dealNext(MusicCardStackViewModel &stack)
{
    DemoServiceFixture::wait(stack.loadSong());
    return stack.state();
}

// Round trips that must follow one another before the first card shows: the
// candidates (three top-track ranges at once), the liked check, then the cover
// and the clip at once. Each run starts with an empty HTTP cache, as a deck of
// tracks never shown before does.
constexpr int firstCardChain = 3;

void benchmarkFirstCard(DemoServiceFixture &fixture, int librarySize, int latencyMs)
{
    fixture.service().setSavedTracksCount(librarySize);
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    qsizetype requests = 0;
    // The first run builds the demo's catalogue and draws the first card's
    // cover and clip: it only warms up.
    for (int run = 0; run <= 11; ++run) {
        fixture.service().clearReceivedRequests();
        SharedDiskCache::startOverIn(SharedDiskCache::directory());
        MainScreenViewModel model;
        QElapsedTimer timer;
        timer.start();
        const MainScreenViewState state = loadDeck(model);
        if (state.kind() != MainScreenViewState::Kind::Loaded)
            qFatal("The deck did not load: state %d.", int(state.kind()));
        MusicCardStackViewModel stack(state.tracks(), {});
        if (dealNext(stack).kind() != MusicCardStackViewState::Kind::Loaded)
            qFatal("The first song did not load.");
        if (run > 0)
            times.append(timer.nsecsElapsed() / 1e6);
        requests = fixture.service().receivedRequests().size();
    }
    const int bound = firstCardChain * latencyMs;
    std::printf("new deck to first card, %5d saved, %2d ms latency: median %6.1f ms, %lld requests; "
                "bound %d round trips = %d ms, goal <= %.0f ms\n",
                librarySize, latencyMs, median(times), static_cast<long long>(requests), firstCardChain, bound,
                1.3 * bound);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    DemoServiceFixture fixture;
    // About 14,500 tracks: room for a library of 10,000 with tracks left to deal.
    fixture.service().setCatalogueArtistsPerGenre(25);
    fixture.reset();
    fixture.signIn();

    for (const int librarySize : {2000, 10'000})
        benchmarkFirstCard(fixture, librarySize, 20);
    return 0;
}
