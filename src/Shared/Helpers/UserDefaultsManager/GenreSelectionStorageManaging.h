#pragma once

#include "Genres/Genre.h"

#include <QList>

// The genres that seed recommendations, in the order they were picked.
class GenreSelectionStorageManaging
{
public:
    virtual ~GenreSelectionStorageManaging() = default;
    // Absent or unreadable gives the empty list.
    [[nodiscard]] virtual QList<Genre> selectedGenres() const = 0;
    virtual void saveSelectedGenres(const QList<Genre> &genres) = 0;
};
