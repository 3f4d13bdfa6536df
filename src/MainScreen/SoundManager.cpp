#include "SoundManager.h"

#include "DevicePlayback.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto progressInterval = 100ms;
// A clip in memory loads in well under a second; this only bounds a stuck backend.
constexpr auto loadTimeout = 10s;

// Qt 6.4's GStreamer backend ignores a device set with an empty source URL;
// the URL is only a hint, the bytes come from the device.
const QUrl clipSourceHint(QStringLiteral("preview"));

// Whether the player loaded its media; false on an error or when loading takes too long.
QCoro::Task<bool> loaded(QMediaPlayer &player)
{
    const QDeadlineTimer deadline(loadTimeout);
    while (player.error() == QMediaPlayer::NoError) {
        switch (player.mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            co_return true;
        case QMediaPlayer::InvalidMedia:
            co_return false;
        default:
            break;
        }
        const auto changed = co_await qCoro(&player, &QMediaPlayer::mediaStatusChanged,
            std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
        if (!changed)
            co_return false;
    }
    co_return false;
}

} // namespace

void SoundManager::PlayerDeleter::operator()(QMediaPlayer *player) const
{
    // Unloading silences it at once and takes its decoder down while the
    // player is whole: Qt 6.4's GStreamer backend otherwise calls back into a
    // half-destroyed player when it goes with media still loaded.
    player->setSource(QUrl());
    // Later, because a player may be dropped from inside one of its own signals.
    player->deleteLater();
}

SoundManager::SoundManager(QObject *parent)
    : QObject(parent), m_progressTimer(new QTimer(this)), m_device(new DevicePlayback(this))
{
    m_progressTimer->setInterval(progressInterval);
    connect(m_progressTimer, &QTimer::timeout, this, &SoundManager::updateProgress);
    connect(m_device, &DevicePlayback::progressChanged, this, &SoundManager::progressChanged);
    connect(m_device, &DevicePlayback::isPlayingChanged, this, &SoundManager::isPlayingChanged);
    connect(m_device, &DevicePlayback::noticeChanged, this, &SoundManager::deviceNoticeChanged);
    connect(m_device, &DevicePlayback::refused, this, &SoundManager::deviceRefused);
}

SoundManager::~SoundManager() = default;

SoundManager::PlayerPointer SoundManager::makePlayer(const QByteArray &clip)
{
    PlayerPointer player(new QMediaPlayer);
    player->setAudioOutput(new QAudioOutput(player.get()));
    auto *buffer = new QBuffer(player.get());
    buffer->setData(clip);
    buffer->open(QIODevice::ReadOnly);
    player->setLoops(QMediaPlayer::Infinite);
    player->setSourceDevice(buffer, clipSourceHint);
    return player;
}

double SoundManager::progress() const
{
    return m_usesDevice ? m_device->progress() : m_progress;
}

bool SoundManager::isPlaying() const
{
    return m_usesDevice ? m_device->isPlaying() : m_isPlaying;
}

DeviceNotice SoundManager::deviceNotice() const
{
    return m_usesDevice ? m_device->notice() : DeviceNotice::None;
}

void SoundManager::leaveDevice()
{
    if (!m_usesDevice)
        return;
    m_device->stop();
    m_usesDevice = false;
    Q_EMIT progressChanged();
    Q_EMIT isPlayingChanged();
    Q_EMIT deviceNoticeChanged();
}

QCoro::Task<> SoundManager::play(QByteArray clip)
{
    leaveDevice();
    dropPlayer();
    const quint64 request = ++m_playRequest;
    m_startsWhenLoaded = true;
    // Until it is installed the player belongs to this call, so it outlives a
    // manager destroyed meanwhile and goes when the wait ends.
    PlayerPointer player = makePlayer(clip);
    const QPointer<SoundManager> self(this);
    const bool isLoaded = co_await loaded(*player);
    if (!self || request != m_playRequest || !isLoaded)
        co_return;

    m_player = std::move(player);
    Q_EMIT hasPlayerChanged();
    // Paused while it loaded (a tap, the app leaving): it waits for resume.
    if (m_startsWhenLoaded)
        resume();
}

void SoundManager::playClip(const QByteArray &clip)
{
    // The task runs on after it is dropped; play() checks this after its wait.
    play(clip);
}

void SoundManager::playOnDevice(const QString &uri, std::optional<qint64> durationMs)
{
    ++m_playRequest;
    dropPlayer();
    setProgress(0);
    m_usesDevice = true;
    m_device->play(uri, durationMs);
    Q_EMIT progressChanged();
    Q_EMIT isPlayingChanged();
    Q_EMIT deviceNoticeChanged();
}

void SoundManager::pause()
{
    if (m_usesDevice) {
        m_device->pause();
        return;
    }
    m_startsWhenLoaded = false;
    if (m_player)
        m_player->pause();
    setIsPlaying(false);
    m_progressTimer->stop();
}

void SoundManager::resume()
{
    if (m_usesDevice) {
        m_device->resume();
        return;
    }
    m_startsWhenLoaded = true;
    if (!m_player)
        return;
    m_player->play();
    setIsPlaying(true);
    m_progressTimer->start();
}

void SoundManager::stop()
{
    ++m_playRequest;
    leaveDevice();
    dropPlayer();
}

void SoundManager::resetProgress()
{
    if (m_usesDevice) {
        m_device->resetProgress();
        return;
    }
    m_progressTimer->stop();
    setProgress(0);
}

void SoundManager::dropPlayer()
{
    m_progressTimer->stop();
    setIsPlaying(false);
    if (m_player) {
        m_player.reset();
        Q_EMIT hasPlayerChanged();
    }
}

void SoundManager::updateProgress()
{
    const qint64 duration = m_player ? m_player->duration() : 0;
    if (duration > 0)
        setProgress(std::clamp(double(m_player->position()) / double(duration), 0.0, 1.0));
}

void SoundManager::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void SoundManager::setIsPlaying(bool isPlaying)
{
    if (m_isPlaying == isPlaying)
        return;
    m_isPlaying = isPlaying;
    Q_EMIT isPlayingChanged();
}
