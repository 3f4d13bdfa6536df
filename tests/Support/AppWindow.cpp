/*
 * Shows the app's QML window for tests and finds items by object name; m_window stays null unless
 * the window is shown and exposed.
 */
#include "AppWindow.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

AppWindow::AppWindow()
{
    if (!m_app.show(m_engine))
        return;
    auto *window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
    if (window && QTest::qWaitForWindowExposed(window))
        m_window = window;
}

QQuickItem *AppWindow::findItem(QQuickItem *root, QStringView name)
{
    if (root->objectName() == name)
        return root;
    // Depth-first search, so the first match in child order wins.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
