/*
 * Turns each route case into a path and a query. Followed artists use the following endpoint,
 * filtered to artists. Playlists use the playlists endpoint, one page at a time.
 */
#include "UserProfileAPIRouter.h"

UserProfileAPIRouter UserProfileAPIRouter::getOwnedAndFollowedPlaylists(qint64 offset)
{
    UserProfileAPIRouter route(Case::getOwnedAndFollowedPlaylists);
    route.m_offset = offset;
    return route;
}

QString UserProfileAPIRouter::path() const
{
    return m_case == Case::getFollowedArtists ? QStringLiteral("/v1/me/following") : QStringLiteral("/v1/me/playlists");
}

std::optional<QueryItems> UserProfileAPIRouter::queryItems() const
{
    if (m_case == Case::getFollowedArtists)
        return QueryItems{{QStringLiteral("type"), QStringLiteral("artist")}};
    // limit=50 with offset 100 asks for items 101 to 150.
    return QueryItems{{QStringLiteral("limit"), QStringLiteral("50")},
                      {QStringLiteral("offset"), QString::number(m_offset)}};
}
