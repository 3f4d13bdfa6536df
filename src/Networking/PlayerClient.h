#pragma once

#include "PlayerProtocol.h"

class PlayerClient : public PlayerProtocol
{
public:
    QCoro::Task<Result<void>> play(QString uri, qint64 positionMs) override;
    QCoro::Task<Result<void>> pause() override;
};
