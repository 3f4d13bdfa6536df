#pragma once

#include "SimplifiedPlaylist.h"

#include <QList>

struct PlaylistsWrapper
{
    qint64 total = 0;
    QList<SimplifiedPlaylist> playlists;
};

template<>
struct JsonCoding<PlaylistsWrapper>
{
    static Result<PlaylistsWrapper> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const PlaylistsWrapper &wrapper);
};
