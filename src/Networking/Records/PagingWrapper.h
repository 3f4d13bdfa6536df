#pragma once

#include "Networking/JsonCoding.h"

#include <QList>
#include <QString>

#include <optional>

// One page of a Spotify paging object. Each page type names its own item type
// (SavedTracksWrapper, TracksWrapper) and instantiates the coding once.
template<class Item>
struct PagingWrapper
{
    QString href;
    qint64 limit = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    qint64 offset = 0;
    qint64 total = 0;
    QList<Item> tracks;
};

template<class Item>
struct JsonCoding<PagingWrapper<Item>> : JsonRecordCoding<PagingWrapper<Item>>
{
    using Page = PagingWrapper<Item>;

    static constexpr auto fields = std::tuple{
        Json::required(u"href", &Page::href),     Json::required(u"limit", &Page::limit),
        Json::optional(u"next", &Page::next),     Json::optional(u"previous", &Page::previous),
        Json::required(u"offset", &Page::offset), Json::required(u"total", &Page::total),
        Json::entries(u"items", &Page::tracks),
    };
};
