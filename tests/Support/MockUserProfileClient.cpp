/*
 * Fake profile client serving a fixed profile and three playlists, tied together by one sample
 * user id. Only the profile call looks at shouldThrowError. The followed-artists count is always
 * 20, and the playlist call always succeeds with the same three playlists.
 */
#include "MockUserProfileClient.h"

namespace {

// Id of the profile and owner of the first two sample playlists, which is what ties those
// playlists to the profile.
const QString sampleUserId = QStringLiteral("sampleuser");

// A playlist with no images. The track count sits in the total wrapper, and the open URL is built
// from the id.
SimplifiedPlaylist samplePlaylist(const QString &id, const QString &name, qint64 total, const QString &ownerId)
{
    return SimplifiedPlaylist{
        .id = id,
        .name = name,
        .openPlaylistURL = ExternalURLs{.spotify = QStringLiteral("https://open.spotify.com/playlist/") + id},
        .images = std::nullopt,
        .tracksAmountWrapper = TotalAmountWrapper{.total = total},
        .owner = PlaylistOwner{.id = ownerId},
    };
}

} // namespace

// A premium account with 12 followers. Its external URL and its URI both end in the sample user
// id.
UserProfile MockUserProfileClient::sampleProfile()
{
    UserProfile profile;
    profile.id = sampleUserId;
    profile.displayName = QStringLiteral("Some really long name");
    profile.externalURLs = ExternalURLs{.spotify = QStringLiteral("https://open.spotify.com/user/") + sampleUserId};
    profile.followers = TotalAmountWrapper{.total = 12};
    profile.uri = QStringLiteral("spotify:user:") + sampleUserId;
    profile.accountType = QStringLiteral("premium");
    return profile;
}

// Track totals are 27, 1 and 50. The third playlist's owner id is "spotify", not the sample user.
QList<SimplifiedPlaylist> MockUserProfileClient::samplePlaylists()
{
    return {
        samplePlaylist(QStringLiteral("37i9dQZF1DX0XUsuxWHRQd"), QStringLiteral("Morning Run"), 27, sampleUserId),
        samplePlaylist(QStringLiteral("1h0CEZCm6IbFTbxThn6Xcs"), QStringLiteral("Late Night Jazz"), 1, sampleUserId),
        samplePlaylist(QStringLiteral("5ABHKGoOzxkaa28ttQV9sE"), QStringLiteral("Top Hits"), 50,
                       QStringLiteral("spotify")),
    };
}

QCoro::Task<Result<UserProfile>> MockUserProfileClient::getUserProfile()
{
    if (shouldThrowError)
        co_return std::unexpected(APIError::other(123, QStringLiteral("Fetch UserProfile error")));
    co_return sampleProfile();
}

QCoro::Task<Result<qint64>> MockUserProfileClient::getFollowedArtistsAmount()
{
    // A fixed count, returned even when shouldThrowError is set.
    co_return 20;
}

QCoro::Task<Result<QList<SimplifiedPlaylist>>> MockUserProfileClient::getAllPlaylists()
{
    co_return samplePlaylists();
}
