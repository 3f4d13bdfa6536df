/*
 * A value that names one of two Web API routes, as a case plus an offset. The constructor is
 * private, so it is built only through the static factories.
 */
#pragma once

#include "WebAPIRoute.h"

// The user's playlists (owned and followed) and followed artists.
class UserProfileAPIRouter : public WebAPIRoute
{
public:
    enum class Case { getOwnedAndFollowedPlaylists, getFollowedArtists };

    static UserProfileAPIRouter getOwnedAndFollowedPlaylists(qint64 offset);
    static UserProfileAPIRouter getFollowedArtists() { return UserProfileAPIRouter(Case::getFollowedArtists); }

    [[nodiscard]] QString path() const override;
    [[nodiscard]] QByteArray method() const override { return QByteArrayLiteral("GET"); }
    [[nodiscard]] std::optional<QueryItems> queryItems() const override;

private:
    explicit UserProfileAPIRouter(Case routeCase) : m_case(routeCase) {}

    Case m_case;
    // Set only by the playlists factory; the artists query never reads it.
    qint64 m_offset = 0;
};
