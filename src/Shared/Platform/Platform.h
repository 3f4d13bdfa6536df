#pragma once

#include "App/Injected.h"
#include "HapticsManaging.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// QML's way to the platform services. It looks them up in the container at
// every call, so substitutes installed later are the ones used.
class Platform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void impact(HapticImpact::Style style) const;
    [[nodiscard]] Q_INVOKABLE bool canOpenURL(const QUrl &url) const;
    // Whether the link was taken; the view says so when it was not.
    Q_INVOKABLE bool openURL(const QUrl &url) const;
    Q_INVOKABLE void share(const QUrl &url) const;

private:
    Injected<&InjectedValues::hapticsManager> m_hapticsManager;
    Injected<&InjectedValues::urlOpener> m_urlOpener;
};
