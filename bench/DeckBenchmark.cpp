// The deck against the demo service over loopback:
// - from a new main screen model to its first card's song ready, with 500
//   and with 2,000 saved tracks;
// - from a swipe to the next song ready (cover and clip downloaded);
// - resident memory while 200 songs are dealt, played and swiped.
// Wall times are printed beside the lower bound of the requests that must
// follow one another (requests x added latency).

#include "BenchFigures.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewModel.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/SoundManager.h"
#include "Networking/JsonCoding.h"
#include "Networking/Records/SavedTracksWrapper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int swipesTimed = 10;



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
// and the clip at once. After the first run the app's HTTP cache may hold them.
constexpr int firstCardChain = 3;

void benchmarkFirstCard(DemoServiceFixture &fixture, int librarySize, int latencyMs)
{
    fixture.service().setSavedTracksCount(librarySize);
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    qsizetype requests = 0;
    for (int run = 0; run < 5; ++run) {
        fixture.service().clearReceivedRequests();
        MainScreenViewModel model;
        QElapsedTimer timer;
        timer.start();
        const MainScreenViewState state = loadDeck(model);
        if (state.kind() != MainScreenViewState::Kind::Loaded)
            qFatal("The deck did not load: state %d.", int(state.kind()));
        MusicCardStackViewModel stack(state.tracks(), {});
        if (dealNext(stack).kind() != MusicCardStackViewState::Kind::Loaded)
            qFatal("The first song did not load.");
        times.append(timer.nsecsElapsed() / 1e6);
        requests = fixture.service().receivedRequests().size();
    }
    const int bound = firstCardChain * latencyMs;
    std::printf("new deck to first card, %5d saved, %2d ms latency: median %6.1f ms, %lld requests; "
                "bound %d round trips = %d ms, goal <= %.0f ms\n",
                librarySize, latencyMs, median(times), static_cast<long long>(requests), firstCardChain, bound,
                1.3 * bound);
}

// The library's tracks with a clip, read past the clients: the app itself never reads them all.
QList<Track> playableLibraryTracks(DemoServiceFixture &fixture)
{
    QList<Track> playable;
    for (qint64 offset = 0;; offset += 50) {
        const QByteArray page = fixture.rawGet(QStringLiteral("/v1/me/tracks"),
                                               QStringLiteral("limit=50&offset=%1").arg(offset));
        const Result<SavedTracksWrapper> decoded = Json::fromBytes<SavedTracksWrapper>(page);
        if (!decoded || decoded->tracks.isEmpty())
            return playable;
        for (const SavedTrack &saved : decoded->tracks) {
            if (saved.track.previewURL)
                playable.append(saved.track);
        }
    }
}

void benchmarkSwipeToNextSong(DemoServiceFixture &fixture, const QList<Track> &tracks, int latencyMs)
{
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    MusicCardStackViewModel stack(tracks, {});
    dealNext(stack);
    QList<double> times;
    for (int i = 0; i < swipesTimed && stack.state().kind() == MusicCardStackViewState::Kind::Loaded; ++i) {
        QElapsedTimer timer;
        timer.start();
        DemoServiceFixture::wait(stack.handleSwipe(SwipeStatus::Dislike, stack.state().song()));
        dealNext(stack);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("swipe to next song loaded (cover + clip), %2d ms latency: median %6.1f ms over %lld swipes, "
                "2 requests, lower bound %3d ms\n",
                latencyMs, median(times), static_cast<long long>(times.size()), 2 * latencyMs);
}

void benchmarkMemory(DemoServiceFixture &fixture, const QList<Track> &tracks)
{
    fixture.service().setLatency(std::chrono::milliseconds(0));
    SoundManager sound;
    MusicCardStackViewModel stack(tracks, {});
    QList<long> samples;
    for (int dealtCount = 1; dealtCount <= 200; ++dealtCount) {
        if (dealNext(stack).kind() != MusicCardStackViewState::Kind::Loaded)
            qFatal("A song did not load.");
        DemoServiceFixture::wait(sound.play(stack.state().song().previewData));
        DemoServiceFixture::wait(stack.handleSwipe(SwipeStatus::Dislike, stack.state().song()));
        if (dealtCount % 50 == 0)
            samples.append(residentKilobytes());
    }
    std::printf("resident memory after 50/100/150/200 songs dealt, played and swiped: %ld / %ld / %ld / %ld KiB\n",
                samples.value(0), samples.value(1), samples.value(2), samples.value(3));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    DemoServiceFixture fixture;
    fixture.reset();
    fixture.signIn();

    // The demo's catalogue holds about 2,900 tracks: a library much larger
    // than 2,000 would leave no track unliked to deal.
    for (const int librarySize : {500, 2000})
        benchmarkFirstCard(fixture, librarySize, 20);

    // Cards to deal: the library's tracks that have a clip.
    fixture.service().setLatency(std::chrono::milliseconds(0));
    fixture.service().setSavedTracksCount(2000);
    const QList<Track> playable = playableLibraryTracks(fixture);
    if (playable.size() < 200)
        qFatal("Too few playable tracks.");
    // Each timed run deals the first songs again, past the last one swiped.
    fixture.warmMedia(playable.first(swipesTimed + 1));
    for (const int latency : {0, 20})
        benchmarkSwipeToNextSong(fixture, playable, latency);
    benchmarkMemory(fixture, playable.first(200));
    return 0;
}
