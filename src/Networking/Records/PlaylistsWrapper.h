#pragma once

#include "SimplifiedPlaylist.h"

#include <QList>

struct PlaylistsWrapper
{
    qint64 total = 0;
    QList<SimplifiedPlaylist> playlists;
};

template<>
struct JsonCoding<PlaylistsWrapper> : JsonRecordCoding<PlaylistsWrapper>
{
    static constexpr auto fields = std::tuple{
        Json::required(u"total", &PlaylistsWrapper::total),
        Json::entries(u"items", &PlaylistsWrapper::playlists),
    };
};

extern template struct JsonRecordCoding<PlaylistsWrapper>;
