#include "GenreSelectionStorageManager.h"

QList<Genre> GenreSelectionStorageManager::selectedGenres() const
{
    return getValue<QList<Genre>>(UserDefaultsKey::selectedGenres).value_or(QList<Genre>{});
}

void GenreSelectionStorageManager::saveSelectedGenres(const QList<Genre> &genres)
{
    setValue(genres, UserDefaultsKey::selectedGenres);
}
