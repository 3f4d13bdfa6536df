// Cold start to the first frame: the app window on its login screen against a
// bare Qt Quick window, offscreen with the software renderer. Each start runs
// in a process of its own (this program with --login, --bare or --text), so no
// start finds the QML types another one loaded. A start is timed from just
// before the engine is made to the window's first frameSwapped; the kinds
// alternate, and the medians are reported. The bare window with one line of
// text shows the share of the font database, which the first text of any
// window loads.

#include "App/TunvexApp.h"
#include "BenchFigures.h"
#include "IsolatedStorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

namespace {

constexpr int startsPerKind = 15;
constexpr auto loginArgument = "--login";
constexpr auto bareArgument = "--bare";
constexpr auto textArgument = "--text";

// Runs until the engine's window has shown its first frame; prints the milliseconds since `timer` started.
int reportFirstFrame(QQmlApplicationEngine &engine, const QElapsedTimer &timer)
{
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    // The software render loop renders on this thread: the frame swaps here.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&timer] {
        std::printf("%.3f\n", timer.nsecsElapsed() / 1e6);
        QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}

int startLoginScreen(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Never signed in: the login screen shows.
    const IsolatedStorage storage;
    QElapsedTimer timer;
    timer.start();
    TunvexApp app;
    QQmlApplicationEngine engine;
    if (!app.show(engine))
        return 1;
    return reportFirstFrame(engine, timer);
}

int startBareWindow(int argc, char *argv[], bool withText)
{
    QGuiApplication application(argc, argv);
    QElapsedTimer timer;
    timer.start();
    QQmlApplicationEngine engine;
    engine.loadData(withText ? "import QtQuick\nWindow { width: 390; height: 844; visible: true; color: \"black\"\n"
                               "    Text { text: \"Connect with Spotify\"; color: \"white\" } }\n"
                             : "import QtQuick\nWindow { width: 390; height: 844; visible: true; color: \"black\" }\n");
    return reportFirstFrame(engine, timer);
}

// One start of that kind in a new process; its milliseconds, or nothing when it failed.
std::optional<double> timeStart(const char *kindArgument)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kindArgument)});
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    bool isNumber = false;
    const double milliseconds = process.readAllStandardOutput().trimmed().toDouble(&isNumber);
    return isNumber ? std::optional(milliseconds) : std::nullopt;
}

int compareStarts(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QList<const char *> kinds = {bareArgument, textArgument, loginArgument};
    QList<QList<double>> times(kinds.size());
    for (int start = 0; start < startsPerKind; ++start) {
        for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
            const std::optional<double> milliseconds = timeStart(kinds.at(kind));
            if (!milliseconds) {
                std::fprintf(stderr, "A start with %s failed.\n", kinds.at(kind));
                return 1;
            }
            times[kind].append(*milliseconds);
        }
    }
    const auto best = [](const QList<double> &values) { return *std::min_element(values.cbegin(), values.cend()); };
    const double bare = median(times.at(0));
    const double text = median(times.at(1));
    const double login = median(times.at(2));
    std::printf("cold start to first frame, median of %d starts each:\n"
                "  bare Qt Quick window               %6.1f ms (best %.1f)\n"
                "  bare window with one line of text  %6.1f ms (best %.1f)\n"
                "  login screen                       %6.1f ms (best %.1f): %.2f x the bare window (goal <= 2 x), "
                "%.2f x the one with text\n",
                startsPerKind, bare, best(times.at(0)), text, best(times.at(1)), login, best(times.at(2)), login / bare,
                login / text);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == loginArgument)
        return startLoginScreen(argc, argv);
    if (kind == bareArgument || kind == textArgument)
        return startBareWindow(argc, argv, kind == textArgument);
    return compareStarts(argc, argv);
}
