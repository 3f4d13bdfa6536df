#pragma once

#include "GenreSelectionStorageManaging.h"
#include "UserDefaultsManager.h"

class GenreSelectionStorageManager : public UserDefaultsManager, public GenreSelectionStorageManaging
{
public:
    [[nodiscard]] QList<Genre> selectedGenres() const override;
    void saveSelectedGenres(const QList<Genre> &genres) override;
};
