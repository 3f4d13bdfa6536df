#include "SoundManager.h"

#include "DevicePlayback.h"
#include "Shared/Helpers/Coroutines/Launch.h"

#include <QAudioOutput>
#include <QCoroTimer>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto progressInterval = 100ms;
// A clip loads in well under a second; this only bounds a stuck backend.
constexpr auto loadTimeout = 10s;

Q_LOGGING_CATEGORY(lcSound, "tunvex.sound")

bool hasLoaded(const QMediaPlayer &player)
{
    switch (player.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        return player.error() == QMediaPlayer::NoError;
    default:
        return false;
    }
}

bool hasSettled(const QMediaPlayer &player)
{
    return hasLoaded(player) || player.error() != QMediaPlayer::NoError
        || player.mediaStatus() == QMediaPlayer::InvalidMedia;
}

// Whether the player loaded its media; false on an error or when loading takes too long.
QCoro::Task<bool> loaded(std::shared_ptr<QMediaPlayer> player)
{
    if (!hasSettled(*player)) {
        // Goes off once: at the deadline, or as soon as the player settles.
        // Not a wait on the player's own signal: it may come twice in a row,
        // and QCoro 0.8 then calls into an awaiter that is gone.
        QTimer wake;
        wake.setSingleShot(true);
        bool hasWoken = false;
        QObject::connect(&wake, &QTimer::timeout, &wake, [&hasWoken] { hasWoken = true; });
        const auto settle = [&] {
            if (!hasWoken && hasSettled(*player))
                wake.start(0);
        };
        QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, &wake, settle);
        QObject::connect(player.get(), &QMediaPlayer::errorChanged, &wake, settle);
        wake.start(loadTimeout);
        co_await wake;
    }
    co_return hasLoaded(*player);
}

void unloadAndDelete(QMediaPlayer *player)
{
    // No longer the manager's, though it lives until the next turn of the loop.
    player->setParent(nullptr);
    // Unloading silences it at once and takes its decoder down while the
    // player is whole: Qt 6.4's GStreamer backend otherwise calls back into a
    // half-destroyed player when it goes with media still loaded.
    player->setSource(QUrl());
    // Later, because a player may be let go from inside one of its own signals.
    player->deleteLater();
}

} // namespace

SoundManager::SoundManager(QObject *parent)
    : QObject(parent), m_device(new DevicePlayback(this)), m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(progressInterval);
    connect(m_progressTimer, &QTimer::timeout, this, &SoundManager::updateProgress);
    connect(m_device, &DevicePlayback::progressChanged, this, &SoundManager::progressChanged);
    connect(m_device, &DevicePlayback::isPlayingChanged, this, &SoundManager::isPlayingChanged);
    connect(m_device, &DevicePlayback::noticeChanged, this, &SoundManager::deviceNoticeChanged);
    connect(m_device, &DevicePlayback::refused, this, &SoundManager::deviceRefused);
}

SoundManager::~SoundManager()
{
    // The players go by their own deleter, after any wait that still holds one.
    for (const Deck *deck : {&m_active, &m_idle}) {
        if (deck->player)
            deck->player->setParent(nullptr);
    }
}

SoundManager::PlayerPointer SoundManager::makePlayer()
{
    // Among the manager's children while in use; the deleter takes it out.
    PlayerPointer player(new QMediaPlayer(this), unloadAndDelete);
    player->setAudioOutput(new QAudioOutput(player.get()));
    player->setLoops(QMediaPlayer::Infinite);
    return player;
}

SoundManager::PlayerPointer SoundManager::loadIdle(const QByteArray &clip)
{
    if (!m_idle.clip.isEmpty() && m_idle.clip == clip)
        return m_idle.player;
    // Qt 6.4 keeps a player's error through the sources that follow: one
    // whose clip failed makes way for a new one.
    if (!m_idle.player || m_idle.player->error() != QMediaPlayer::NoError)
        m_idle.player = makePlayer();

    // From a file of its own: Qt 6.4's GStreamer backend keeps a player's
    // stream source from one clip to the next and at times takes the last
    // clip's end for the new one's, while a file is read afresh.
    QMediaPlayer &player = *m_idle.player;
    const QList<QTemporaryFile *> previous = player.findChildren<QTemporaryFile *>(Qt::FindDirectChildrenOnly);
    auto file = std::make_unique<QTemporaryFile>();
    const bool isWritten = file->open() && file->write(clip) == clip.size() && file->flush();
    player.setSource(isWritten ? QUrl::fromLocalFile(file->fileName()) : QUrl());
    // The player has let go of the last clip's file.
    qDeleteAll(previous);
    m_idle.clip.clear();
    if (!isWritten) {
        qCWarning(lcSound).noquote() << "A clip could not be written to" << file->fileName() << ":"
                                     << file->errorString();
        return nullptr;
    }
    file.release()->setParent(&player);
    m_idle.clip = clip;
    return m_idle.player;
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
    const RunGuard::Run run = m_plays.start();
    m_startsWhenLoaded = true;
    PlayerPointer player = loadIdle(clip);
    std::swap(m_active, m_idle);
    // A clip that could not be staged stays silent, as one that does not load.
    if (!player)
        co_return;
    const bool isLoaded = co_await loaded(player);
    if (!run.isCurrent() || !isLoaded)
        co_return;

    // A clip this player held before starts over, as a new card's does.
    if (player->position() != 0)
        player->setPosition(0);
    m_hasPlayer = true;
    Q_EMIT hasPlayerChanged();
    // Paused while it loaded (a tap, the app leaving): it waits for resume.
    if (m_startsWhenLoaded)
        resume();
}

QCoro::Task<> SoundManager::preload(QByteArray clip)
{
    if (clip.isEmpty() || clip == m_active.clip)
        co_return;
    const PlayerPointer player = loadIdle(clip);
    if (!player)
        co_return;
    const bool isLoaded = co_await loaded(player);
    Q_UNUSED(isLoaded);
}

void SoundManager::playClip(const QByteArray &clip)
{
    // play() checks after its wait that it is still the newest play.
    launch(play(clip));
}

void SoundManager::playOnDevice(const QString &uri, std::optional<qint64> durationMs)
{
    m_plays.stop();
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
    if (m_hasPlayer)
        m_active.player->pause();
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
    if (!m_hasPlayer)
        return;
    m_active.player->play();
    setIsPlaying(true);
    m_progressTimer->start();
}

void SoundManager::stop()
{
    m_plays.stop();
    leaveDevice();
    dropPlayer();
}

QCoro::Task<> SoundManager::untilDeviceSettles(std::chrono::milliseconds limit)
{
    if (m_device->isSettled())
        co_return;
    // A timer of this frame's own: the limit holds even if the device goes meanwhile.
    QTimer ends;
    ends.setSingleShot(true);
    const auto endNow = [&ends] { ends.start(0); };
    connect(m_device, &DevicePlayback::settled, &ends, endNow);
    connect(m_device, &QObject::destroyed, &ends, endNow);
    ends.start(limit);
    co_await ends;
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
    // Paused, not unloaded: it keeps its clip until it is idle and the next one comes.
    if (m_active.player)
        m_active.player->pause();
    if (m_hasPlayer) {
        m_hasPlayer = false;
        Q_EMIT hasPlayerChanged();
    }
}

void SoundManager::updateProgress()
{
    const qint64 duration = m_hasPlayer ? m_active.player->duration() : 0;
    if (duration > 0)
        setProgress(std::clamp(double(m_active.player->position()) / double(duration), 0.0, 1.0));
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
