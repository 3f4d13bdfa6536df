// The main screen of the real app window, offscreen with the software
// renderer, against the demo service over loopback:
// - frame times while a scripted drag moves the card across the screen and
//   back (each step: the finger moves, the frame is rendered);
// - wall time from a committed swipe to the next card on screen, at 0 and
//   20 ms added latency, for skips and for likes (a like also saves), and
//   within it the time until the stack has the next song's cover and clip.
// The demo service serves from this same thread, between the frames.

#include "AppWindow.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/Song.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

namespace {

constexpr int swipesTimed = 10;

double median(QList<double> values)
{
    if (values.isEmpty())
        return qQNaN();
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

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
        const QMetaObject::Connection loaded = QObject::connect(
            driver.stackModel(), &MusicCardStackViewModel::stateChanged, driver.stackModel(), [&] {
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
    std::printf("committed %s to next card on screen, %2d ms latency: median %6.1f ms, worst %6.1f ms over %lld swipes; "
                "song ready after a median %6.1f ms\n",
                key == Qt::Key_Left ? "skip" : "like", latencyMs, median(times),
                *std::max_element(times.cbegin(), times.cend()), static_cast<long long>(times.size()),
                median(songReadyTimes));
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
    return 0;
}
