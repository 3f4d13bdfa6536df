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
struct JsonCoding<PagingWrapper<Item>>
{
    static Result<PagingWrapper<Item>> decode(const QJsonValue &value, const QString &path);
    static QJsonValue encode(const PagingWrapper<Item> &page);
};

template<class Item>
Result<PagingWrapper<Item>> JsonCoding<PagingWrapper<Item>>::decode(const QJsonValue &value,
                                                                    const QString &path)
{
    JsonObjectReader reader(value, path);
    return reader.finish(PagingWrapper<Item>{
        .href = reader.template required<QString>(u"href"),
        .limit = reader.template required<qint64>(u"limit"),
        .next = reader.template optional<QString>(u"next"),
        .previous = reader.template optional<QString>(u"previous"),
        .offset = reader.template required<qint64>(u"offset"),
        .total = reader.template required<qint64>(u"total"),
        .tracks = reader.template entries<Item>(u"items"),
    });
}

template<class Item>
QJsonValue JsonCoding<PagingWrapper<Item>>::encode(const PagingWrapper<Item> &page)
{
    JsonObjectWriter writer;
    writer.add(u"href", page.href);
    writer.add(u"limit", page.limit);
    writer.add(u"next", page.next);
    writer.add(u"previous", page.previous);
    writer.add(u"offset", page.offset);
    writer.add(u"total", page.total);
    writer.add(u"items", page.tracks);
    return writer.object();
}
