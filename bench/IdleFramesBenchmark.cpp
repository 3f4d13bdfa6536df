// Frames the real app window renders on screens where nothing moves,
// offscreen with the software renderer, against the demo service over
// loopback: the login screen, the deck with its clip paused, the deck's error
// state and the first-launch overlay over a paused card (a playing clip moves
// its progress ring, as it should). Each screen settles for 2 s, then its
// frames are counted for 5 s. A still screen should render none: the
// offscreen platform has no vsync, so anything left animating shows as
// hundreds.

#include "AppWindow.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MainScreenViewModel.h"
#include "MainScreen/MusicCardViewModel.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

namespace {

using namespace std::chrono_literals;

constexpr auto settleTime = 2s;
constexpr auto countedTime = 5s;

template<class T>
T *property(QObject *object, const char *name)
{
    return object ? object->property(name).value<T *>() : nullptr;
}

void waitFor(const char *what, const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(30s);
    while (!condition()) {
        if (deadline.hasExpired())
            qFatal("Never reached: %s.", what);
        QTest::qWait(10);
    }
}

void reportIdleFrames(QQuickWindow *window, const char *screen)
{
    QTest::qWait(int(std::chrono::milliseconds(settleTime).count()));
    const QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QTest::qWait(int(std::chrono::milliseconds(countedTime).count()));
    std::printf("%-28s %4lld frames in %lld s (goal 0)\n", screen, static_cast<long long>(swapped.size()),
                static_cast<long long>(countedTime.count()));
}

class MainScreenDriver
{
public:
    MainScreenDriver(TunvexApp &app, QQuickWindow *window) : m_app(app), m_window(window) {}

    // A fresh main screen; the first launch's overlay over it or not.
    void open(bool firstLaunch)
    {
        UserDefaultsManager().setValue(!firstLaunch, UserDefaultsKey::hasOpenedAppBefore);
        m_app.navigator()->navigate(Navigator::Screen::Login);
        m_app.navigator()->navigate(Navigator::Screen::Main);
        waitFor("a dealt card", [this] { return card() != nullptr; });
    }

    // Waits for the card's clip to start, then pauses it, as a tap would.
    void pauseClip() const
    {
        auto *cardModel = property<MusicCardViewModel>(card(), "viewModel");
        waitFor("the clip playing", [cardModel] { return cardModel->shouldPlayMusic(); });
        cardModel->togglePlayback();
    }

    [[nodiscard]] QQuickItem *mainScreen() const { return AppWindow::findItem(m_window->contentItem(), u"mainScreen"); }
    [[nodiscard]] QQuickItem *card() const
    {
        return property<QQuickItem>(property<QQuickItem>(mainScreen(), "cardStack"), "currentCard");
    }
    [[nodiscard]] bool isShown(QStringView name) const
    {
        QQuickItem *item = mainScreen() ? AppWindow::findItem(mainScreen(), name) : nullptr;
        return item && item->isVisible();
    }

private:
    TunvexApp &m_app;
    QQuickWindow *m_window;
};

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    DemoServiceFixture fixture;
    fixture.reset(DemoServiceFixture::Client::publicClient);

    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    if (!window)
        return 1;
    reportIdleFrames(window, "login screen");

    fixture.signIn();
    MainScreenDriver driver(appWindow.app(), window);
    driver.open(false);
    driver.pauseClip();
    reportIdleFrames(window, "deck, clip paused");

    property<MainScreenViewModel>(driver.mainScreen(), "mainScreenModel")->failDeck();
    waitFor("the deck's error", [&driver] { return driver.isShown(u"deckError"); });
    reportIdleFrames(window, "deck error");

    driver.open(true);
    waitFor("the first-launch overlay", [&driver] { return driver.isShown(u"onboardingView"); });
    driver.pauseClip();
    reportIdleFrames(window, "first-launch overlay, paused");
    return 0;
}
