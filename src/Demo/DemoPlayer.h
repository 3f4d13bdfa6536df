#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The demo account's one Spotify Connect device and what it was told to do.
// A track stays where it was asked to start; whoever observes the device may
// make it heard.
class DemoPlayer
{
public:
    struct State
    {
        QString uri;
        qint64 positionMs = 0;
        bool isPlaying = false;
    };

    [[nodiscard]] static QString deviceId();
    [[nodiscard]] static QString deviceName();

    void setDeviceAvailable(bool available) { m_deviceAvailable = available; }
    [[nodiscard]] bool deviceAvailable() const { return m_deviceAvailable; }
    // An idle device (Spotify open, nothing played yet) is listed but takes only
    // commands that name it; the first play that does makes it the active one.
    void setDeviceIdle(bool idle) { m_deviceActive = !idle; }
    [[nodiscard]] bool deviceActive() const { return m_deviceActive; }
    // Whether `deviceId` names the device while it is there; empty names the active one.
    [[nodiscard]] bool reaches(const QString &deviceId) const;

    // There and active, nothing played, nothing told.
    void reset();

    void play(const QString &uri, qint64 positionMs);
    // False with nothing to resume.
    bool resume();
    void pause();

    // Nothing until something was played.
    [[nodiscard]] const std::optional<State> &state() const { return m_state; }
    // "play <uri> <position ms>", "pause" or "resume", oldest first.
    [[nodiscard]] const QStringList &commands() const { return m_commands; }

    // Told the state after every command.
    void setObserver(std::function<void(const State &)> observer) { m_observer = std::move(observer); }

private:
    void record(const QString &command);

    std::function<void(const State &)> m_observer;
    bool m_deviceAvailable = true;
    bool m_deviceActive = true;
    std::optional<State> m_state;
    QStringList m_commands;
};
