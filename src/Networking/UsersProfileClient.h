/*
 * Declares the concrete UserProfileProtocol client, which overrides its three calls.
 */
#pragma once

#include "UserProfileProtocol.h"

class UsersProfileClient : public UserProfileProtocol
{
public:
    QCoro::Task<Result<UserProfile>> getUserProfile() override;
    QCoro::Task<Result<qint64>> getFollowedArtistsAmount() override;
    QCoro::Task<Result<QList<SimplifiedPlaylist>>> getAllPlaylists() override;
};
