#pragma once

#include "App/TunvexApp.h"

#include <QQmlApplicationEngine>
#include <QStringView>

class QQuickItem;
class QQuickWindow;

// The app's root window as `tunvex` shows it, for tests and tools to drive.
class AppWindow
{
public:
    // Shows the window and waits until it is exposed; window() is null when either failed.
    AppWindow();

    [[nodiscard]] TunvexApp &app() { return m_app; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }

    // The item of that object name below root, shown or not. Items a Loader
    // creates are visual children only, so this searches the item tree.
    static QQuickItem *findItem(QQuickItem *root, QStringView name);

private:
    TunvexApp m_app;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};
