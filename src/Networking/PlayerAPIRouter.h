#pragma once

#include "WebAPIRoute.h"

// The Spotify Connect player of the user's active device.
class PlayerAPIRouter : public WebAPIRoute
{
public:
    enum class Case { play, pause };

    // Starts the track on the active device, this far into it.
    static PlayerAPIRouter play(const QString &uri, qint64 positionMs);
    static PlayerAPIRouter pause();

    [[nodiscard]] Case routeCase() const { return m_case; }

    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override { return QByteArrayLiteral("PUT"); }
    [[nodiscard]] std::optional<QueryItems> queryItems() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QJsonObject> jsonBody() const override;

private:
    PlayerAPIRouter(Case routeCase, QString uri, qint64 positionMs)
        : m_case(routeCase), m_uri(std::move(uri)), m_positionMs(positionMs)
    {
    }

    Case m_case;
    QString m_uri;
    qint64 m_positionMs;
};
