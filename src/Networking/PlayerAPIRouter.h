#pragma once

#include "WebAPIRoute.h"

// The Spotify Connect player of the user's active device.
class PlayerAPIRouter : public WebAPIRoute
{
public:
    enum class Case { play, pause, devices };

    // Starts the track this far into it, on the active device or the one named.
    static PlayerAPIRouter play(const QString &uri, qint64 positionMs, const QString &deviceId = {});
    static PlayerAPIRouter pause();
    // The user's devices with Spotify open.
    static PlayerAPIRouter devices();

    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override;
    [[nodiscard]] std::optional<QueryItems> queryItems() const override;
    [[nodiscard]] std::optional<QJsonObject> jsonBody() const override;

private:
    PlayerAPIRouter(Case routeCase, QString uri = {}, qint64 positionMs = 0, QString deviceId = {})
        : m_case(routeCase), m_uri(std::move(uri)), m_deviceId(std::move(deviceId)), m_positionMs(positionMs)
    {
    }

    Case m_case;
    QString m_uri;
    QString m_deviceId;
    qint64 m_positionMs;
};
