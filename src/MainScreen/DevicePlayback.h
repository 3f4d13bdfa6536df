#pragma once

#include "DeviceNotice.h"
#include "Networking/APIError.h"
#include "Shared/Helpers/Coroutines/RunGuard.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

// Plays a track without a preview clip on the user's active Spotify device,
// through Spotify Connect, the way a clip plays: from about a third into the
// track, over a window of up to 30 seconds that starts again when it ends. When the
// device can't play, the card stays silent and the notice tells why.
class DevicePlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds window{30'000};

    explicit DevicePlayback(QObject *parent = nullptr);
    ~DevicePlayback() override;

    // How far the window has got, 0 to 1.
    [[nodiscard]] double progress() const { return m_progress; }
    // From a play the device took until pause or stop.
    [[nodiscard]] bool isPlaying() const { return m_isPlaying; }
    [[nodiscard]] DeviceNotice notice() const { return m_notice; }

    // Where the window starts in a track of this length, and how long it is.
    [[nodiscard]] static qint64 windowStartMs(std::optional<qint64> durationMs);
    [[nodiscard]] static qint64 windowLengthMs(std::optional<qint64> durationMs);

    void play(const QString &uri, std::optional<qint64> durationMs);
    void pause();
    // Plays on from where the window was paused; after a failure, tries again.
    void resume();
    // Pauses the device if it plays, and forgets the track.
    void stop();
    // Back to 0 with updates stopped; the device plays on.
    void resetProgress();
    // Whether the device has been sent everything asked of it so far.
    [[nodiscard]] bool isSettled() const { return !m_isSyncing; }

Q_SIGNALS:
    void progressChanged();
    void isPlayingChanged();
    void noticeChanged();
    // A play the device did not take, every time.
    void refused();
    // isSettled() has become true.
    void settled();

private:
    // Brings the device to what the card wants, one command at a time: the
    // service may take parallel requests in any order, and a pause that
    // overtook its play would leave the device playing.
    QCoro::Task<> sync();
    // Where the window is to start when the device is next asked to play.
    void wantPlay(qint64 windowOffsetMs);
    void updateProgress();
    [[nodiscard]] qint64 playedMs() const;
    void setProgress(double progress);
    void setIsPlaying(bool isPlaying);
    void setNotice(DeviceNotice notice);

    // The card's track, and whether it is meant to be heard.
    QString m_uri;
    bool m_wantsPlay = false;
    // The next play starts the window anew even when the device has the track already.
    bool m_restarts = false;
    qint64 m_windowStartMs = 0;
    qint64 m_windowLengthMs = window.count();
    qint64 m_nextOffsetMs = 0;
    // What the device was last told to play and took; empty when paused or unknown.
    QString m_deviceURI;
    bool m_isSyncing = false;
    RunGuard m_syncs;
    // Window time played before the running stretch, which m_stretch measures.
    qint64 m_playedBeforeMs = 0;
    QElapsedTimer m_stretch;
    QTimer *const m_progressTimer;
    double m_progress = 0;
    bool m_isPlaying = false;
    DeviceNotice m_notice = DeviceNotice::None;
};
