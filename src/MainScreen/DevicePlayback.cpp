#include "DevicePlayback.h"

#include "App/InjectedValues.h"
#include "Networking/PlayerProtocol.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Log.h"

#include <QTimer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto progressInterval = 100ms;

DeviceNotice noticeFor(const APIError &error)
{
    if (error.kind() == APIError::Kind::http && error.serviceReason() == u"PREMIUM_REQUIRED")
        return DeviceNotice::PremiumRequired;
    if (error.kind() == APIError::Kind::http && (error.code() == 404 || error.serviceReason() == u"NO_ACTIVE_DEVICE"))
        return DeviceNotice::NoActiveDevice;
    return DeviceNotice::Unavailable;
}

PlayerProtocol &player()
{
    return *InjectedValues::playerClient.currentValue();
}

} // namespace

DevicePlayback::DevicePlayback(QObject *parent) : QObject(parent), m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(progressInterval);
    connect(m_progressTimer, &QTimer::timeout, this, &DevicePlayback::updateProgress);
}

DevicePlayback::~DevicePlayback()
{
    // The main screen has gone: the device must not play on by itself. The
    // pause outlives this object.
    if (!m_deviceURI.isEmpty())
        player().pause();
}

qint64 DevicePlayback::windowStartMs(std::optional<qint64> durationMs)
{
    const qint64 duration = std::max<qint64>(0, durationMs.value_or(0));
    // A third in, but no later than leaves a whole window before the end.
    return std::max<qint64>(0, std::min(duration / 3, duration - window.count()));
}

qint64 DevicePlayback::windowLengthMs(std::optional<qint64> durationMs)
{
    // A track shorter than the window is the window; an unknown length gets the whole window.
    if (!durationMs || *durationMs <= 0)
        return window.count();
    return std::min<qint64>(window.count(), *durationMs - windowStartMs(durationMs));
}

void DevicePlayback::play(const QString &uri, std::optional<qint64> durationMs)
{
    m_uri = uri;
    m_windowStartMs = windowStartMs(durationMs);
    m_windowLengthMs = windowLengthMs(durationMs);
    m_progressTimer->stop();
    setIsPlaying(false);
    setProgress(0);
    wantPlay(0);
}

void DevicePlayback::wantPlay(qint64 windowOffsetMs)
{
    m_wantsPlay = true;
    m_restarts = true;
    m_nextOffsetMs = windowOffsetMs;
    m_playedBeforeMs = windowOffsetMs;
    launch(sync());
}

QCoro::Task<> DevicePlayback::sync()
{
    if (m_isSyncing)
        co_return;
    m_isSyncing = true;
    // One sync at a time: the run only tells whether this object is still there.
    const RunGuard::Run run = m_syncs.start();
    while (true) {
        if (m_wantsPlay && (m_restarts || m_deviceURI != m_uri)) {
            const QString uri = m_uri;
            const qint64 offset = m_nextOffsetMs;
            m_restarts = false;
            const Result<void> played = co_await player().play(uri, m_windowStartMs + offset);
            if (!run.isCurrent())
                co_return;
            // A refused play leaves the device as it was: perhaps on the last
            // card's track, which a pause then silences.
            if (played)
                m_deviceURI = uri;
            const bool isStillWanted = m_wantsPlay && m_uri == uri && !m_restarts;
            if (!isStillWanted)
                continue;
            if (!played) {
                m_wantsPlay = false;
                m_progressTimer->stop();
                setIsPlaying(false);
                setNotice(noticeFor(played.error()));
                Q_EMIT refused();
                continue;
            }
            setNotice(DeviceNotice::None);
            m_playedBeforeMs = offset;
            m_stretch.start();
            setIsPlaying(true);
            m_progressTimer->start();
            continue;
        }
        if (!m_wantsPlay && !m_deviceURI.isEmpty()) {
            m_deviceURI.clear();
            const Result<void> paused = co_await player().pause();
            if (!run.isCurrent())
                co_return;
            if (!paused)
                qCInfo(lcNetworking) << "The device did not pause:" << paused.error().description();
            continue;
        }
        break;
    }
    m_isSyncing = false;
    Q_EMIT settled();
}

void DevicePlayback::pause()
{
    if (m_isPlaying)
        m_playedBeforeMs = playedMs();
    m_wantsPlay = false;
    setIsPlaying(false);
    m_progressTimer->stop();
    launch(sync());
}

void DevicePlayback::resume()
{
    if (m_uri.isEmpty() || m_wantsPlay)
        return;
    wantPlay(m_playedBeforeMs);
}

void DevicePlayback::stop()
{
    pause();
    m_uri.clear();
    m_playedBeforeMs = 0;
    setProgress(0);
    setNotice(DeviceNotice::None);
}

void DevicePlayback::resetProgress()
{
    m_progressTimer->stop();
    setProgress(0);
}

qint64 DevicePlayback::playedMs() const
{
    return m_playedBeforeMs + (m_isPlaying ? m_stretch.elapsed() : 0);
}

void DevicePlayback::updateProgress()
{
    const qint64 played = playedMs();
    if (played >= m_windowLengthMs) {
        // The window starts again, as a clip loops.
        m_progressTimer->stop();
        m_stretch.start();
        setProgress(0);
        wantPlay(0);
        return;
    }
    setProgress(double(played) / double(m_windowLengthMs));
}

void DevicePlayback::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void DevicePlayback::setIsPlaying(bool isPlaying)
{
    if (m_isPlaying == isPlaying)
        return;
    m_isPlaying = isPlaying;
    Q_EMIT isPlayingChanged();
}

void DevicePlayback::setNotice(DeviceNotice notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}
