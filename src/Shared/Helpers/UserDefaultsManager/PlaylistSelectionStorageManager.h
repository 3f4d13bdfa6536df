#pragma once

#include "PlaylistSelectionStorageManaging.h"
#include "UserDefaultsManager.h"

class PlaylistSelectionStorageManager : public UserDefaultsManager, public PlaylistSelectionStorageManaging
{
public:
    [[nodiscard]] std::optional<SimplifiedPlaylist> selectedPlaylist() const override;
    void saveSelectedPlaylist(const SimplifiedPlaylist &playlist) override;
    void removeSelectedPlaylist() override;
};
