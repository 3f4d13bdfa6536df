#include "DemoPlayer.h"

QString DemoPlayer::deviceId()
{
    return QStringLiteral("demo-device");
}

QString DemoPlayer::deviceName()
{
    return QStringLiteral("Tunvex Demo Speaker");
}

bool DemoPlayer::reaches(const QString &deviceId) const
{
    return m_deviceAvailable && (deviceId == DemoPlayer::deviceId() || (deviceId.isEmpty() && m_deviceActive));
}

void DemoPlayer::reset()
{
    m_deviceAvailable = true;
    m_deviceActive = true;
    m_state.reset();
    m_commands.clear();
}

void DemoPlayer::play(const QString &uri, qint64 positionMs)
{
    m_deviceActive = true;
    m_state = State{.uri = uri, .positionMs = positionMs, .isPlaying = true};
    record(QStringLiteral("play %1 %2").arg(uri).arg(positionMs));
}

bool DemoPlayer::resume()
{
    if (!m_state)
        return false;
    m_state->isPlaying = true;
    record(QStringLiteral("resume"));
    return true;
}

void DemoPlayer::pause()
{
    if (m_state)
        m_state->isPlaying = false;
    record(QStringLiteral("pause"));
}

void DemoPlayer::record(const QString &command)
{
    m_commands.append(command);
    if (m_observer && m_state)
        m_observer(*m_state);
}
