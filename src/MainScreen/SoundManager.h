#pragma once

#include "DeviceNotice.h"
#include "Shared/Helpers/Coroutines/RunGuard.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class DevicePlayback;
class QMediaPlayer;
class QTimer;

// Plays the current card's sound and tells how far the current pass has got:
// its preview clip in an endless loop, or for a track without one, the track
// on the user's Spotify device. One per main screen.
// Two players take turns: one plays, the other is idle, and the next card's
// clip is loaded into the idle one ahead, so that card starts at once.
class SoundManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Position over duration of the current pass, 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY hasPlayerChanged)
    // Whether the clip is meant to be heard: from a successful play or resume
    // until pause or stop.
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    // Why a track meant for the device is not heard; None for clips.
    Q_PROPERTY(DeviceNotices::DeviceNotice deviceNotice READ deviceNotice NOTIFY deviceNoticeChanged)

public:
    explicit SoundManager(QObject *parent = nullptr);
    ~SoundManager() override;

    [[nodiscard]] double progress() const;
    [[nodiscard]] bool hasPlayer() const { return m_hasPlayer; }
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] DeviceNotice deviceNotice() const;

    // Silences the current clip, then plays this one from the idle player
    // once it is loaded there: at once when it was preloaded. A clip that
    // does not load leaves no player and no error. When plays overlap, the
    // newest one wins.
    QCoro::Task<> play(QByteArray clip);
    // play() for QML; it runs on by itself.
    Q_INVOKABLE void playClip(const QByteArray &clip);
    // Loads a clip into the idle player, silent, for the play that comes
    // next; ends when it is loaded or failed. A later preload replaces it.
    QCoro::Task<> preload(QByteArray clip);
    // Silences the current clip and plays the track on the user's Spotify device.
    void playOnDevice(const QString &uri, std::optional<qint64> durationMs);
    // With no player these only stop the progress updates; resume then does
    // nothing. A clip still loading starts only if it was not paused meanwhile.
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Drops the player, and a play still loading.
    Q_INVOKABLE void stop();
    // Ends once the user's device has been sent everything asked of it (a
    // stop's pause included), or after the limit.
    QCoro::Task<> untilDeviceSettles(std::chrono::milliseconds limit);
    // Back to 0 with updates stopped; the clip itself plays on.
    Q_INVOKABLE void resetProgress();

Q_SIGNALS:
    void progressChanged();
    void hasPlayerChanged();
    void isPlayingChanged();
    void deviceNoticeChanged();
    // The device did not take a play; deviceNotice says why.
    void deviceRefused();

private:
    // Shared: a play or preload still waiting holds its player beyond a
    // manager destroyed meanwhile.
    using PlayerPointer = std::shared_ptr<QMediaPlayer>;

    // One player and the clip it holds.
    struct Deck
    {
        PlayerPointer player;
        QByteArray clip;
    };

    PlayerPointer makePlayer();
    // Loads a clip into the idle player unless it holds it already; gives that
    // player, or nothing when the clip could not be handed to it.
    PlayerPointer loadIdle(const QByteArray &clip);

    void dropPlayer();
    void updateProgress();
    void setProgress(double progress);
    void setIsPlaying(bool isPlaying);

    // Stops the device's playback when a clip takes over.
    void leaveDevice();

    // The player heard (or last heard), and the idle one.
    Deck m_active;
    Deck m_idle;
    // Whether the active player has its clip loaded and is the one to play.
    bool m_hasPlayer = false;
    DevicePlayback *const m_device;
    // Whether the current track plays on the device rather than from a clip.
    bool m_usesDevice = false;
    QTimer *const m_progressTimer;
    // A load that ends after a newer play (or a stop) is dropped.
    RunGuard m_plays;
    double m_progress = 0;
    bool m_isPlaying = false;
    // Cleared by a pause, so a clip that finishes loading afterwards stays silent.
    bool m_startsWhenLoaded = true;
};
