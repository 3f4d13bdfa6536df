#include "UserProfile.h"

#include <algorithm>
#include <iterator>

std::optional<QUrl> UserProfile::imageURL() const
{
    return preferredImageURL(images);
}

QList<SimplifiedPlaylist> UserProfile::ownedPlaylists(const QList<SimplifiedPlaylist> &playlists) const
{
    QList<SimplifiedPlaylist> owned;
    std::copy_if(playlists.cbegin(), playlists.cend(), std::back_inserter(owned),
                 [this](const SimplifiedPlaylist &playlist) { return playlist.owner.id == id; });
    return owned;
}

template struct JsonRecordCoding<UserProfile>;
