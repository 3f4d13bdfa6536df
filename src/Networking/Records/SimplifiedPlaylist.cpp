#include "SimplifiedPlaylist.h"

std::optional<QUrl> SimplifiedPlaylist::imageURL() const
{
    // Spotify sends null instead of a list for playlists without a cover.
    return images ? preferredImageURL(*images) : std::nullopt;
}

template struct JsonRecordCoding<SimplifiedPlaylist>;
