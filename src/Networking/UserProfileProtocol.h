#pragma once

#include "APIError.h"
#include "Networking/Records/SimplifiedPlaylist.h"
#include "Networking/Records/UserProfile.h"

#include <QCoroTask>
#include <QList>

// The signed-in user: profile, followed-artist count and playlists.
class UserProfileProtocol
{
public:
    virtual ~UserProfileProtocol() = default;
    virtual QCoro::Task<Result<UserProfile>> getUserProfile() = 0;
    virtual QCoro::Task<Result<qint64>> getFollowedArtistsAmount() = 0;
    // Owned and followed playlists, page by page, in reply order.
    virtual QCoro::Task<Result<QList<SimplifiedPlaylist>>> getAllPlaylists() = 0;
};
