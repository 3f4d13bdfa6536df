#include "PlatformRecorder.h"

#include "App/InjectedValues.h"
#include "Shared/Platform/UrlOpening.h"

#include <QJSEngine>
#include <QUrl>

namespace {

class RecordingHaptics : public HapticsManaging
{
public:
    explicit RecordingHaptics(PlatformRecorder *recorder) : m_recorder(recorder) {}
    void impact(HapticImpact::Style style) override { m_recorder->recordImpact(style); }

private:
    PlatformRecorder *m_recorder;
};

class RecordingUrlOpener : public UrlOpening
{
public:
    explicit RecordingUrlOpener(PlatformRecorder *recorder) : m_recorder(recorder) {}
    bool canOpen(const QUrl &url) const override { return m_recorder->recordCanOpen(url); }
    bool open(const QUrl &url) override { return m_recorder->recordOpen(url); }
    void share(const QUrl &url) override { m_recorder->recordShare(url); }

private:
    PlatformRecorder *m_recorder;
};

} // namespace

PlatformRecorder *PlatformRecorder::install()
{
    static PlatformRecorder *const recorder = [] {
        auto *instance = new PlatformRecorder;
        InjectedValues::hapticsManager.setCurrentValue(std::make_shared<RecordingHaptics>(instance));
        InjectedValues::urlOpener.setCurrentValue(std::make_shared<RecordingUrlOpener>(instance));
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

void PlatformRecorder::reset()
{
    m_impacts.clear();
    m_openedUrls.clear();
    m_sharedUrls.clear();
    m_checkedUrls.clear();
    m_openableSchemes.clear();
    m_opensLinks = true;
    Q_EMIT changed();
}

void PlatformRecorder::recordImpact(HapticImpact::Style style)
{
    m_impacts.append(int(style));
    Q_EMIT changed();
}

bool PlatformRecorder::recordCanOpen(const QUrl &url)
{
    m_checkedUrls.append(url.toString());
    Q_EMIT changed();
    return m_openableSchemes.contains(url.scheme());
}

bool PlatformRecorder::recordOpen(const QUrl &url)
{
    m_openedUrls.append(url.toString());
    Q_EMIT changed();
    return m_opensLinks;
}

void PlatformRecorder::recordShare(const QUrl &url)
{
    m_sharedUrls.append(url.toString());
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
