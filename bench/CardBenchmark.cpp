// The main screen of the real app window, offscreen with the software
// renderer, against the demo service over loopback:
// - frame times while a scripted drag moves the card across the screen and
//   back (each step: the finger moves, the frame is rendered);
// - wall time from a committed swipe to the next card on screen, at 0 and
//   20 ms added latency, for skips and for likes (a like also saves).

#include "AppWindow.h"
#include "DemoServiceFixture.h"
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

double median(QList<double> values)
{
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
    fixture.service().setLatency(std::chrono::milliseconds(latencyMs));
    QList<double> times;
    for (int swipe = 0; swipe < 10; ++swipe) {
        const QString shown = driver.currentSongId();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(window, key);
        if (!driver.waitForCardOtherThan(shown))
            qFatal("No next card.");
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        swapped.wait(1000);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("committed %s to next card on screen, %2d ms latency: median %6.1f ms, worst %6.1f ms over %lld swipes\n",
                key == Qt::Key_Left ? "skip" : "like", latencyMs, median(times),
                *std::max_element(times.cbegin(), times.cend()), static_cast<long long>(times.size()));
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
