#include "Album.h"

std::optional<QString> Album::releaseYear() const
{
    if (!releaseDate)
        return std::nullopt;
    const QStringList parts = releaseDate->split(u'-', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.first();
}

template struct JsonRecordCoding<Album>;
