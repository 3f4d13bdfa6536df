#pragma once

#include "Networking/Records/SimplifiedPlaylist.h"

#include <optional>

// Where liked tracks are saved: a playlist of the user's, or Liked Songs when none is stored.
class PlaylistSelectionStorageManaging
{
public:
    virtual ~PlaylistSelectionStorageManaging() = default;
    [[nodiscard]] virtual std::optional<SimplifiedPlaylist> selectedPlaylist() const = 0;
    virtual void saveSelectedPlaylist(const SimplifiedPlaylist &playlist) = 0;
    virtual void removeSelectedPlaylist() = 0;
};
