#pragma once

#include "MainScreen/Song.h"
#include "Shared/Platform/HapticsManaging.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Stands in for the haptics and URL services in the QML tests and tells them
// what was asked. canOpen says yes to the schemes in openableSchemes.
class PlatformRecorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList impacts READ impacts NOTIFY changed)
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY changed)
    Q_PROPERTY(QStringList sharedUrls READ sharedUrls NOTIFY changed)
    Q_PROPERTY(QStringList checkedUrls READ checkedUrls NOTIFY changed)
    Q_PROPERTY(QStringList openableSchemes MEMBER m_openableSchemes NOTIFY changed)
    // False: the platform has nothing to open links with.
    Q_PROPERTY(bool opensLinks MEMBER m_opensLinks NOTIFY changed)

public:
    // Puts the recorder's services into the container, once for the process.
    static PlatformRecorder *install();
    static PlatformRecorder *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QVariantList impacts() const { return m_impacts; }
    [[nodiscard]] QStringList openedUrls() const { return m_openedUrls; }
    [[nodiscard]] QStringList sharedUrls() const { return m_sharedUrls; }
    [[nodiscard]] QStringList checkedUrls() const { return m_checkedUrls; }

    Q_INVOKABLE void reset();
    // QML cannot build a Song itself: one with these texts, a plain cover and no clip.
    Q_INVOKABLE Song makeSong(const QString &id, const QString &name, const QString &albumName,
                              const QStringList &artistNames) const;

    void recordImpact(HapticImpact::Style style);
    [[nodiscard]] bool recordCanOpen(const QUrl &url);
    // Whether the platform took the link, as opensLinks says.
    bool recordOpen(const QUrl &url);
    void recordShare(const QUrl &url);

Q_SIGNALS:
    void changed();

private:
    PlatformRecorder() = default;

    QVariantList m_impacts;
    QStringList m_openedUrls;
    QStringList m_sharedUrls;
    QStringList m_checkedUrls;
    QStringList m_openableSchemes;
    bool m_opensLinks = true;
};
