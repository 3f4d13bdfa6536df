/*
 * Answers the profile calls by sending routes through APIRequestDispatcher. The profile is decoded
 * directly, the artist count comes from a wrapper's overview, and playlists are gathered page by
 * page through fetchAllPages.
 */
#include "UsersProfileClient.h"

#include "APIRequestDispatcher.h"
#include "Auth/APIRouter.h"
#include "PagedFetch.h"
#include "Records/FollowedArtistsWrapper.h"
#include "Records/PlaylistsWrapper.h"
#include "UserProfileAPIRouter.h"

QCoro::Task<Result<UserProfile>> UsersProfileClient::getUserProfile()
{
    return APIRequestDispatcher::request<UserProfile>(APIRouter::getUsersProfile());
}

QCoro::Task<Result<qint64>> UsersProfileClient::getFollowedArtistsAmount()
{
    const Result<FollowedArtistsWrapper> reply =
        co_await APIRequestDispatcher::request<FollowedArtistsWrapper>(UserProfileAPIRouter::getFollowedArtists());
    // A failed request passes its error on unchanged instead of a count.
    if (!reply)
        co_return std::unexpected(reply.error());
    co_return reply->overview.total;
}

QCoro::Task<Result<QList<SimplifiedPlaylist>>> UsersProfileClient::getAllPlaylists()
{
    return fetchAllPages<PlaylistsWrapper, SimplifiedPlaylist>(&UserProfileAPIRouter::getOwnedAndFollowedPlaylists,
                                                               [](const PlaylistsWrapper &page) {
        return page.playlists;
    });
}
