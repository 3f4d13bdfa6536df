#include "PlaylistSelectionStorageManager.h"

std::optional<SimplifiedPlaylist> PlaylistSelectionStorageManager::selectedPlaylist() const
{
    return getValue<SimplifiedPlaylist>(UserDefaultsKey::selectedPlaylist);
}

void PlaylistSelectionStorageManager::saveSelectedPlaylist(const SimplifiedPlaylist &playlist)
{
    setValue(playlist, UserDefaultsKey::selectedPlaylist);
}

void PlaylistSelectionStorageManager::removeSelectedPlaylist()
{
    removeValue(UserDefaultsKey::selectedPlaylist);
}
