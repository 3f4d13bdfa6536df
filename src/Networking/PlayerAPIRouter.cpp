#include "PlayerAPIRouter.h"

#include <QJsonArray>

PlayerAPIRouter PlayerAPIRouter::play(const QString &uri, qint64 positionMs)
{
    return PlayerAPIRouter(Case::play, uri, positionMs);
}

PlayerAPIRouter PlayerAPIRouter::pause()
{
    return PlayerAPIRouter(Case::pause, {}, 0);
}

QString PlayerAPIRouter::path() const
{
    return m_case == Case::play ? QStringLiteral("/v1/me/player/play") : QStringLiteral("/v1/me/player/pause");
}

std::optional<QJsonObject> PlayerAPIRouter::jsonBody() const
{
    if (m_case == Case::pause)
        return std::nullopt;
    return QJsonObject{{QStringLiteral("uris"), QJsonArray{m_uri}}, {QStringLiteral("position_ms"), m_positionMs}};
}
