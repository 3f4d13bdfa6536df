// The main screen of the real app window, offscreen with the software
// renderer, against the demo service over loopback:
// - frame times while a scripted drag moves the card across the screen and
//   back (each step: the finger moves, the frame is rendered);
// - wall time from a committed swipe to the next card on screen, at 0 and
//   20 ms added latency, for skips and for likes (a like also saves), and
//   within it the time until the stack has the next song's cover and clip:
//   once swiping as soon as a card shows, once after the next song was
//   prepared behind it, counting the requests the shown song still needed
//   and the frames rendered until the card showed (the software renderer
//   takes several milliseconds a frame where a phone's GPU takes one, so the
//   frames are the figure that carries over);
// - resident memory after 20 swipes and after 200: as read, and settled
//   (the QML engine's garbage collected, freed heap pages handed back), which
//   is what the process holds without the collector's and allocator's timing.
// The demo service serves from this same thread, between the frames.

#include "AppWindow.h"
#include "BenchFigures.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/Song.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

namespace {

constexpr int swipesTimed = 10;
// Two frames at 60 Hz.
constexpr double preparedSwipeGoalMs = 33;
constexpr int memoryBaselineSwipes = 20;
constexpr int memorySwipes = 200;
constexpr double memoryGoalMB = 5;

class MainScreenDriver
{
public:
    explicit MainScreenDriver(QQuickWindow *window) : m_window(window) {}

    QQuickItem *mainScreen() const { return AppWindow::findItem(m_window->contentItem(), u"mainScreen"); }

    QQuickItem *currentCard() const
    {
        auto *stack = mainScreen()->property("cardStack").value<QQuickItem *>();
        return stack ? stack->property("currentCard").value<QQuickItem *>() : nullptr;
    }

    MusicCardStackViewModel *stackModel() const
    {
        auto *stack = mainScreen()->property("cardStack").value<QQuickItem *>();
        return stack ? stack->property("model").value<MusicCardStackViewModel *>() : nullptr;
    }

    // The next tracks of the dealt list, from the one on top.
    QList<Track> tracksToCome(int count) const
    {
        MusicCardStackViewModel *model = stackModel();
        return model ? model->tracks().mid(model->currentTrackIndex(), count) : QList<Track>();
    }

    QString currentSongId() const
    {
        QQuickItem *card = currentCard();
        return card ? card->property("song").value<Song>().id : QString();
    }

    // The track after the one on top, when the dealt list has one.
    std::optional<Track> nextTrack() const
    {
        MusicCardStackViewModel *model = stackModel();
        if (!model || model->currentTrackIndex() + 1 >= model->tracks().size())
            return std::nullopt;
        return model->tracks().at(model->currentTrackIndex() + 1);
    }

    // Waits until the song after the one on top is prepared; false after 30 s.
    bool waitForNextSongPrepared() const
    {
        QElapsedTimer timer;
        timer.start();
        while (!stackModel() || !stackModel()->isNextSongPrepared()) {
            if (timer.elapsed() > 30'000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return true;
    }

    // Waits for a card other than the one with this id; false after 30 s.
    bool waitForCardOtherThan(const QString &id) const
    {
        QElapsedTimer timer;
        timer.start();
        while (currentSongId().isEmpty() || currentSongId() == id) {
            if (timer.elapsed() > 30'000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return true;
    }

    // Moves the finger and waits for the frame that shows it; gives the milliseconds taken.
    double moveAndRender(QPoint point) const
    {
        QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
        QElapsedTimer timer;
        timer.start();
        QTest::mouseMove(m_window, point);
        m_window->update();
        swapped.wait(1000);
        return timer.nsecsElapsed() / 1e6;
    }

private:
    QQuickWindow *m_window;
};

void benchmarkDragFrames(const MainScreenDriver &driver, QQuickWindow *window)
{
    QQuickItem *card = driver.currentCard();
    const QPoint start = card->mapToScene(QPointF(card->width() * 0.2, card->height() / 3)).toPoint();
    const double across = card->width() * 0.7;
    constexpr int steps = 120;
    QList<double> frames;
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= steps; ++step) {
        // Out to the right edge and back to where the finger started.
        const double phase = step <= steps / 2 ? double(step) / (steps / 2) : double(steps - step) / (steps / 2);
        frames.append(driver.moveAndRender(start + QPoint(int(across * phase), 0)));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, start);
    std::printf("drag across the screen, %d frames: median %.2f ms, worst %.2f ms\n", steps, median(frames),
                *std::max_element(frames.cbegin(), frames.cend()));
}

// Swipes as soon as each card is drawn, before the song behind it is prepared.
void benchmarkSwipeToNextCard(DemoServiceFixture &fixture, const MainScreenDriver &driver, QQuickWindow *window,
                              int latencyMs, Qt::Key key)
{
    // The songs these swipes deal, drawn ahead; a swipe past the end of the
    // list times the next list's loading, drawing included.
    fixture.warmMedia(driver.tracksToCome(swipesTimed + 1));
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    QList<double> songReadyTimes;
    for (int swipe = 0; swipe < swipesTimed; ++swipe) {
        const QString shown = driver.currentSongId();
        QElapsedTimer timer;
        timer.start();
        // When the stack has the next song's cover and clip, before its card is built and drawn.
        double songReady = 0;
        const QMetaObject::Connection loaded =
            QObject::connect(driver.stackModel(), &MusicCardStackViewModel::stateChanged, driver.stackModel(), [&] {
                if (driver.stackModel()->state().kind() == MusicCardStackViewState::Kind::Loaded)
                    songReady = timer.nsecsElapsed() / 1e6;
            });
        QTest::keyClick(window, key);
        if (!driver.waitForCardOtherThan(shown))
            qFatal("No next card.");
        QObject::disconnect(loaded);
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        swapped.wait(1000);
        times.append(timer.nsecsElapsed() / 1e6);
        // Zero where the list ran out and a new stack dealt the card.
        if (songReady > 0)
            songReadyTimes.append(songReady);
    }
    std::printf("committed %s to next card on screen, %2d ms latency, back to back: median %6.1f ms, "
                "worst %6.1f ms over %lld swipes; song ready after a median %6.1f ms\n",
                key == Qt::Key_Left ? "skip" : "like", latencyMs, median(times),
                *std::max_element(times.cbegin(), times.cend()), static_cast<long long>(times.size()),
                median(songReadyTimes));
}

QString pathOf(const std::optional<QString> &url)
{
    return url ? QUrl(*url).path() : QString();
}

// Swipes only once the song behind the card is prepared, as a user who looks
// at a card for a moment does; swipes at the end of a list are not timed.
void benchmarkPreparedSwipe(DemoServiceFixture &fixture, const MainScreenDriver &driver, QQuickWindow *window,
                            int latencyMs, Qt::Key key)
{
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    QList<double> frames;
    int networkWaits = 0;
    while (times.size() < swipesTimed) {
        const QString shown = driver.currentSongId();
        const std::optional<Track> next = driver.nextTrack();
        if (next && !driver.waitForNextSongPrepared())
            qFatal("The next song was never prepared.");
        const qsizetype requestsBefore = fixture.service().receivedRequests().size();
        // Every frame from the key on, the one that shows the card included.
        QSignalSpy framesSinceKey(window, &QQuickWindow::frameSwapped);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(window, key);
        if (!driver.waitForCardOtherThan(shown))
            qFatal("No next card.");
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        swapped.wait(1000);
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (!next)
            continue;
        times.append(elapsed);
        frames.append(framesSinceKey.size());
        // What the shown song still fetched after the swipe, each one a wait on the network.
        const QString cover =
            next->album && !next->album->images.isEmpty() ? pathOf(next->album->images.first().url) : QString();
        const QString preview = pathOf(next->previewURL);
        for (const DemoService::ReceivedRequest &request : fixture.service().receivedRequests().mid(requestsBefore)) {
            if (request.path == cover || (!preview.isEmpty() && request.path == preview))
                ++networkWaits;
        }
    }
    std::printf("committed %s to next card on screen, %2d ms latency, next song prepared: median %6.1f ms, "
                "worst %6.1f ms over %lld swipes (goal <= %.0f ms), median %.0f frames (goal <= 2); network waits %d "
                "(bound 0)\n",
                key == Qt::Key_Left ? "skip" : "like", latencyMs, median(times),
                *std::max_element(times.cbegin(), times.cend()), static_cast<long long>(times.size()),
                preparedSwipeGoalMs, median(frames), networkWaits);
}

struct ResidentMemory
{
    qint64 readKilobytes = 0;
    qint64 settledKilobytes = 0;
};

// Lets the cards that went fade out and go, then reads the resident memory
// as it is and once settled.
ResidentMemory residentMemory(QQuickWindow *window)
{
    QTest::qWait(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResidentMemory memory;
    memory.readKilobytes = residentKilobytes();
    qmlEngine(window->contentItem())->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // glibc keeps freed pages inside its heap resident until trimmed.
    malloc_trim(0);
    memory.settledKilobytes = residentKilobytes();
    return memory;
}

// Skips with a like every fourth card, through as many lists as it takes.
void benchmarkResidentMemory(DemoServiceFixture &fixture, const MainScreenDriver &driver, QQuickWindow *window)
{
    fixture.service().setLatency(std::chrono::milliseconds(0));
    // The demo keeps the covers and clips it made in a cache bounded by
    // size: filled now, it holds as much after 200 swipes as after 20.
    QList<Track> tunes;
    for (const QString &id : fixture.service().catalogueTrackIds().mid(0, 150)) {
        Track track;
        track.previewURL = fixture.service().baseURL().toString() + QStringLiteral("/previews/%1.wav").arg(id);
        tunes.append(track);
    }
    fixture.warmMedia(tunes);
    ResidentMemory baseline;
    for (int swipe = 1; swipe <= memorySwipes; ++swipe) {
        const QString shown = driver.currentSongId();
        if (driver.nextTrack() && !driver.waitForNextSongPrepared())
            qFatal("The next song was never prepared.");
        QTest::keyClick(window, swipe % 4 == 0 ? Qt::Key_Right : Qt::Key_Left);
        if (!driver.waitForCardOtherThan(shown))
            qFatal("No next card after %d swipes.", swipe);
        // The service's request log is the benchmark's, not the app's.
        fixture.service().clearReceivedRequests();
        if (swipe == memoryBaselineSwipes)
            baseline = residentMemory(window);
    }
    const ResidentMemory after = residentMemory(window);
    const auto megabytes = [](qint64 kilobytes) { return kilobytes / 1024.0; };
    std::printf("resident memory settled after %d swipes %.1f MB, after %d swipes %.1f MB: %+.1f MB (goal within %.0f "
                "MB); as read %.1f MB and %.1f MB: %+.1f MB\n",
                memoryBaselineSwipes, megabytes(baseline.settledKilobytes), memorySwipes,
                megabytes(after.settledKilobytes), megabytes(after.settledKilobytes - baseline.settledKilobytes),
                memoryGoalMB, megabytes(baseline.readKilobytes), megabytes(after.readKilobytes),
                megabytes(after.readKilobytes - baseline.readKilobytes));
}

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    DemoServiceFixture fixture;
    fixture.reset();
    fixture.signIn();
    UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
    // Past the first launch: no overlay over the deck.
    UserDefaultsManager().setValue(true, UserDefaultsKey::hasOpenedAppBefore);

    const AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    if (!window)
        return 1;
    const MainScreenDriver driver(window);
    if (!driver.waitForCardOtherThan(QString()))
        qFatal("No card was dealt.");
    // Lets the card's fade-in settle before measuring.
    QTest::qWait(1500);

    benchmarkDragFrames(driver, window);
    QTest::qWait(500);
    for (const int latency : {0, 20}) {
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
            benchmarkSwipeToNextCard(fixture, driver, window, latency, key);
    }
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
        benchmarkPreparedSwipe(fixture, driver, window, 20, key);
    benchmarkResidentMemory(fixture, driver, window);
    return 0;
}
