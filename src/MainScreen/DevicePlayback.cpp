#include "DevicePlayback.h"

#include "App/InjectedValues.h"
#include "Networking/PlayerProtocol.h"
#include "Shared/Log.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto progressInterval = 100ms;

DeviceNotice noticeFor(const ApiError &error)
{
    if (error.kind() == ApiError::Kind::http && error.serviceReason() == u"PREMIUM_REQUIRED")
        return DeviceNotice::PremiumRequired;
    if (error.kind() == ApiError::Kind::http && (error.code() == 404 || error.serviceReason() == u"NO_ACTIVE_DEVICE"))
        return DeviceNotice::NoActiveDevice;
    return DeviceNotice::Unavailable;
}

PlayerProtocol &player()
{
    return *InjectedValues::playerClient.currentValue();
}

// Sends a pause; there is nothing more to do when it fails.
QCoro::Task<> pauseDevice()
{
    const Result<void> paused = co_await player().pause();
    if (!paused)
        qCInfo(lcNetworking) << "The device did not pause:" << paused.error().description();
}

} // namespace

DevicePlayback::DevicePlayback(QObject *parent) : QObject(parent), m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(progressInterval);
    connect(m_progressTimer, &QTimer::timeout, this, &DevicePlayback::updateProgress);
}

qint64 DevicePlayback::windowStartMs(std::optional<qint64> durationMs)
{
    const qint64 duration = std::max<qint64>(0, durationMs.value_or(0));
    // A third in, but never so late that the window runs past the end.
    return std::max<qint64>(0, std::min(duration / 3, duration - window.count()));
}

void DevicePlayback::play(const QString &uri, std::optional<qint64> durationMs)
{
    m_uri = uri;
    m_windowStartMs = windowStartMs(durationMs);
    m_playedBeforeMs = 0;
    m_progressTimer->stop();
    setIsPlaying(false);
    setProgress(0);
    start(0);
}

QCoro::Task<> DevicePlayback::start(qint64 windowOffsetMs)
{
    const quint64 command = ++m_command;
    m_deviceMayPlay = true;
    const QPointer self(this);
    const Result<void> played = co_await player().play(m_uri, m_windowStartMs + windowOffsetMs);
    if (!self || command != m_command)
        co_return;
    if (!played) {
        m_deviceMayPlay = false;
        setNotice(noticeFor(played.error()));
        setIsPlaying(false);
        m_progressTimer->stop();
        co_return;
    }
    setNotice(DeviceNotice::None);
    m_playedBeforeMs = windowOffsetMs;
    m_stretch.start();
    setIsPlaying(true);
    m_progressTimer->start();
}

void DevicePlayback::pause()
{
    ++m_command;
    if (m_isPlaying)
        m_playedBeforeMs = playedMs();
    setIsPlaying(false);
    m_progressTimer->stop();
    if (m_deviceMayPlay) {
        m_deviceMayPlay = false;
        pauseDevice();
    }
}

void DevicePlayback::resume()
{
    if (m_uri.isEmpty() || m_isPlaying)
        return;
    start(m_playedBeforeMs);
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
    if (played >= window.count()) {
        // The window starts again, as a clip loops.
        m_progressTimer->stop();
        m_playedBeforeMs = 0;
        m_stretch.start();
        setProgress(0);
        start(0);
        return;
    }
    setProgress(double(played) / double(window.count()));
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
