#pragma once

#include "DeviceNotice.h"
#include "Networking/ApiError.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

// Plays a track without a preview clip on the user's active Spotify device,
// through Spotify Connect, the way a clip plays: from about a third into the
// track, over a 30-second window that starts again when it ends. When the
// device can't play, the card stays silent and the notice tells why.
class DevicePlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds window{30'000};

    explicit DevicePlayback(QObject *parent = nullptr);

    // How far the window has got, 0 to 1.
    [[nodiscard]] double progress() const { return m_progress; }
    // From a play the device took until pause or stop.
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] DeviceNotice notice() const { return m_notice; }

    // Where the window starts in a track of this length.
    [[nodiscard]] static qint64 windowStartMs(std::optional<qint64> durationMs);

    void play(const QString &uri, std::optional<qint64> durationMs);
    void pause();
    // Plays on from where the window was paused; after a failure, tries again.
    void resume();
    // Pauses the device if it plays, and forgets the track.
    void stop();
    // Back to 0 with updates stopped; the device plays on.
    void resetProgress();

Q_SIGNALS:
    void progressChanged();
    void isPlayingChanged();
    void noticeChanged();

private:
    // Asks the device to play the track this far into the window.
    QCoro::Task<> start(qint64 windowOffsetMs);
    void updateProgress();
    [[nodiscard]] qint64 playedMs() const;
    void setProgress(double progress);
    void setIsPlaying(bool isPlaying);
    void setNotice(DeviceNotice notice);

    QString m_uri;
    qint64 m_windowStartMs = 0;
    // Window time played before the running stretch, which m_stretch measures.
    qint64 m_playedBeforeMs = 0;
    QElapsedTimer m_stretch;
    QTimer *const m_progressTimer;
    // Counts commands, so a play that is answered after a newer command changes nothing.
    quint64 m_command = 0;
    // Whether the device may be playing the track: a play was sent and no pause since.
    bool m_deviceMayPlay = false;
    double m_progress = 0;
    bool m_isPlaying = false;
    DeviceNotice m_notice = DeviceNotice::None;
};
