#pragma once

#include "Networking/JsonCoding.h"

#include <QString>

#include <optional>

// A liked track the service has not taken yet, and where it goes.
struct PendingSave
{
    QString trackID;
    // Liked Songs when absent.
    std::optional<QString> playlistID;

    [[nodiscard]] QString trackURI() const { return QStringLiteral("spotify:track:") + trackID; }

    friend bool operator==(const PendingSave &, const PendingSave &) = default;
};

template<>
struct JsonCoding<PendingSave>
{
    static Result<PendingSave> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const PendingSave &save);
};
