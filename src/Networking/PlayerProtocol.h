#pragma once

#include "APIError.h"

#include <QCoroTask>
#include <QString>

// Playback on the user's active Spotify device, for tracks without a preview clip.
class PlayerProtocol
{
public:
    virtual ~PlayerProtocol() = default;
    virtual QCoro::Task<Result<void>> play(QString uri, qint64 positionMs) = 0;
    virtual QCoro::Task<Result<void>> pause() = 0;
};
