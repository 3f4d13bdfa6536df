#include "PlatformRecorder.h"

#include "App/InjectedValues.h"

#include <QJSEngine>
#include <QUrl>

PlatformRecorder::PlatformRecorder()
    : m_haptics(std::make_shared<RecordingHaptics>()), m_urls(std::make_shared<RecordingURLOpener>())
{
    m_haptics->changed = [this] { Q_EMIT changed(); };
    m_urls->changed = [this] { Q_EMIT changed(); };
    m_urls->canOpenAnything = false;
}

PlatformRecorder *PlatformRecorder::install()
{
    static PlatformRecorder *const recorder = [] {
        auto *instance = new PlatformRecorder;
        InjectedValues::hapticsManager.setCurrentValue(instance->m_haptics);
        InjectedValues::urlOpener.setCurrentValue(instance->m_urls);
        return instance;
    }();
    return recorder;
}

PlatformRecorder *PlatformRecorder::create(QQmlEngine *, QJSEngine *)
{
    PlatformRecorder *recorder = install();
    QJSEngine::setObjectOwnership(recorder, QJSEngine::CppOwnership);
    return recorder;
}

QVariantList PlatformRecorder::impacts() const
{
    QVariantList styles;
    for (const HapticImpact::Style style : m_haptics->impacts)
        styles.append(int(style));
    return styles;
}

QStringList PlatformRecorder::texts(const QList<QUrl> &urls)
{
    QStringList list;
    for (const QUrl &url : urls)
        list.append(url.toString());
    return list;
}

void PlatformRecorder::setOpenableSchemes(const QStringList &schemes)
{
    m_urls->openableSchemes = schemes;
    Q_EMIT changed();
}

void PlatformRecorder::setOpensLinks(bool opens)
{
    m_urls->opensLinks = opens;
    Q_EMIT changed();
}

void PlatformRecorder::reset()
{
    m_haptics->impacts.clear();
    m_urls->checked.clear();
    m_urls->opened.clear();
    m_urls->shared.clear();
    m_urls->openableSchemes.clear();
    m_urls->opensLinks = true;
    Q_EMIT changed();
}

Song PlatformRecorder::makeSong(const QString &id, const QString &name, const QString &albumName,
                                const QStringList &artistNames) const
{
    Song song;
    song.id = id;
    song.name = name;
    song.albumName = albumName;
    for (const QString &artistName : artistNames)
        song.artists.append(Artist{.name = artistName});
    song.image = QImage(4, 4, QImage::Format_RGB32);
    song.image.fill(Qt::darkCyan);
    return song;
}
