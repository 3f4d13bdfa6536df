#pragma once

#include "MainScreen/Song.h"
#include "RecordingHaptics.h"
#include "RecordingURLOpener.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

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
    Q_PROPERTY(QStringList openedURLs READ openedURLs NOTIFY changed)
    Q_PROPERTY(QStringList sharedURLs READ sharedURLs NOTIFY changed)
    Q_PROPERTY(QStringList checkedURLs READ checkedURLs NOTIFY changed)
    Q_PROPERTY(QStringList openableSchemes READ openableSchemes WRITE setOpenableSchemes NOTIFY changed)
    // False: the platform has nothing to open links with.
    Q_PROPERTY(bool opensLinks READ opensLinks WRITE setOpensLinks NOTIFY changed)

public:
    // Puts the recorder's services into the container, once for the process.
    static PlatformRecorder *install();
    static PlatformRecorder *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QVariantList impacts() const;
    [[nodiscard]] QStringList openedURLs() const { return texts(m_urls->opened); }
    [[nodiscard]] QStringList sharedURLs() const { return texts(m_urls->shared); }
    [[nodiscard]] QStringList checkedURLs() const { return texts(m_urls->checked); }
    [[nodiscard]] QStringList openableSchemes() const { return m_urls->openableSchemes; }
    void setOpenableSchemes(const QStringList &schemes);
    [[nodiscard]] bool opensLinks() const { return m_urls->opensLinks; }
    void setOpensLinks(bool opens);

    Q_INVOKABLE void reset();
    // QML cannot build a Song itself: one with these texts, a plain cover and no clip.
    Q_INVOKABLE Song makeSong(const QString &id, const QString &name, const QString &albumName,
                              const QStringList &artistNames) const;

Q_SIGNALS:
    void changed();

private:
    PlatformRecorder();
    static QStringList texts(const QList<QUrl> &urls);

    std::shared_ptr<RecordingHaptics> m_haptics;
    std::shared_ptr<RecordingURLOpener> m_urls;
};
