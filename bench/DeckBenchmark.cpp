// The deck against the demo service over loopback, with 2,000 saved tracks:
// - from a new main screen model to its first loaded list;
// - from a swipe to the next song ready (cover and clip downloaded);
// - resident memory while 200 songs are dealt, played and swiped.
// Wall times are printed beside the lower bound of the requests that must
// follow one another (requests x added latency).

#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewModel.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/SoundManager.h"
#include "Networking/TracksClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int librarySize = 2000;
constexpr int swipesTimed = 10;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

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

void benchmarkFirstDeck(DemoServiceFixture &fixture, int latencyMs)
{
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    qsizetype requests = 0;
    qsizetype dealt = 0;
    for (int run = 0; run < 3; ++run) {
        fixture.service().clearReceivedRequests();
        MainScreenViewModel model;
        QElapsedTimer timer;
        timer.start();
        const MainScreenViewState state = loadDeck(model);
        times.append(timer.nsecsElapsed() / 1e6);
        if (state.kind() != MainScreenViewState::Kind::Loaded)
            qFatal("The deck did not load.");
        requests = fixture.service().receivedRequests().size();
        dealt = state.tracks().size();
    }
    std::printf("new main screen to loaded (%lld tracks), %2d ms latency: median %7.1f ms, %lld requests, lower bound %5lld ms\n",
                static_cast<long long>(dealt), latencyMs, median(times), static_cast<long long>(requests),
                static_cast<long long>(requests * latencyMs));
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
    fixture.service().setSavedTracksCount(librarySize);

    for (const int latency : {0, 20})
        benchmarkFirstDeck(fixture, latency);

    // Cards to deal: the library's tracks that have a clip.
    QList<Track> playable = DemoServiceFixture::wait(TracksClient().getAllSavedTracks()).value_or(QList<Track>{});
    playable.removeIf([](const Track &track) { return !track.previewURL; });
    if (playable.size() < 200)
        qFatal("Too few playable tracks.");
    // Each timed run deals the first songs again, past the last one swiped.
    fixture.warmMedia(playable.first(swipesTimed + 1));
    for (const int latency : {0, 20})
        benchmarkSwipeToNextSong(fixture, playable, latency);
    benchmarkMemory(fixture, playable.first(200));
    return 0;
}
