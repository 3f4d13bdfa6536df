#include "PlayerAPIRouter.h"

#include <QJsonArray>

PlayerAPIRouter PlayerAPIRouter::play(const QString &uri, qint64 positionMs, const QString &deviceId)
{
    return PlayerAPIRouter(Case::play, uri, positionMs, deviceId);
}

PlayerAPIRouter PlayerAPIRouter::pause()
{
    return PlayerAPIRouter(Case::pause);
}

PlayerAPIRouter PlayerAPIRouter::devices()
{
    return PlayerAPIRouter(Case::devices);
}

QString PlayerAPIRouter::path() const
{
    switch (m_case) {
    case Case::play:
        return QStringLiteral("/v1/me/player/play");
    case Case::pause:
        return QStringLiteral("/v1/me/player/pause");
    case Case::devices:
        break;
    }
    return QStringLiteral("/v1/me/player/devices");
}

QByteArray PlayerAPIRouter::method() const
{
    return m_case == Case::devices ? QByteArrayLiteral("GET") : QByteArrayLiteral("PUT");
}

std::optional<QueryItems> PlayerAPIRouter::queryItems() const
{
    if (m_deviceId.isEmpty())
        return std::nullopt;
    return QueryItems{{QStringLiteral("device_id"), m_deviceId}};
}

std::optional<QJsonObject> PlayerAPIRouter::jsonBody() const
{
    if (m_case != Case::play)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("uris"), QJsonArray{m_uri}}, {QStringLiteral("position_ms"), m_positionMs}};
}
