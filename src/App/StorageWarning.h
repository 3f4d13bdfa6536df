#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the window tells the user that settings are no longer saved. The
// first refused write of a session shows it; it stays until dismissed and
// never comes back that session: saying it again at every swipe would nag.
class StorageWarning : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app owns the one storage warning of a session.")
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY isShowingChanged FINAL)

public:
    explicit StorageWarning(QObject *parent = nullptr);

    [[nodiscard]] bool isShowing() const { return m_isShowing; }
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void isShowingChanged();

private:
    void show();
    void setShowing(bool showing);

    bool m_hasShown = false;
    bool m_isShowing = false;
};
