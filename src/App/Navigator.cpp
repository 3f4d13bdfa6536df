#include "Navigator.h"

Navigator::Navigator(Screen initialScreen, QObject *parent) : QObject(parent), m_currentScreen(initialScreen) {}

void Navigator::setMainScreenPresentedModally(bool presented)
{
    if (m_isMainScreenPresentedModally == presented)
        return;
    m_isMainScreenPresentedModally = presented;
    Q_EMIT isMainScreenPresentedModallyChanged();
}

void Navigator::navigate(Screen to)
{
    setMainScreenPresentedModally(to == Screen::Main);
    if (m_currentScreen == to)
        return;
    m_currentScreen = to;
    Q_EMIT currentScreenChanged();
}
