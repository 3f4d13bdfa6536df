#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which root screen the window shows: the login screen or the main screen.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app owns the one navigator.")
    Q_PROPERTY(Screen currentScreen READ currentScreen NOTIFY currentScreenChanged FINAL)
    Q_PROPERTY(bool isMainScreenPresentedModally READ isMainScreenPresentedModally WRITE setMainScreenPresentedModally
                   NOTIFY isMainScreenPresentedModallyChanged FINAL)

public:
    enum class Screen { Login, Main };
    Q_ENUM(Screen)

    explicit Navigator(Screen initialScreen, QObject *parent = nullptr);

    [[nodiscard]] Screen currentScreen() const { return m_currentScreen; }
    [[nodiscard]] bool isMainScreenPresentedModally() const { return m_isMainScreenPresentedModally; }
    void setMainScreenPresentedModally(bool presented);

    Q_INVOKABLE void navigate(Navigator::Screen to);

Q_SIGNALS:
    void currentScreenChanged();
    void isMainScreenPresentedModallyChanged();

private:
    Screen m_currentScreen;
    bool m_isMainScreenPresentedModally = false;
};
