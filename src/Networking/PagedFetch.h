#pragma once

#include "APIRequestDispatcher.h"

#include <QList>

// Fetches every page of a paged list, one request after another: the first
// page's total says how many follow. One failing page fails the whole fetch.
template<class Page, class Item, class RouteForOffset, class ItemsOf>
QCoro::Task<Result<QList<Item>>> fetchAllPages(RouteForOffset routeForOffset, ItemsOf itemsOf)
{
    constexpr qint64 pageSize = 50;
    QList<Item> items;
    qint64 total = 0;
    for (qint64 offset = 0; offset == 0 || offset < total; offset += pageSize) {
        const Result<Page> page = co_await APIRequestDispatcher::request<Page>(routeForOffset(offset));
        if (!page)
            co_return std::unexpected(page.error());
        if (offset == 0)
            total = page->total;
        items.append(itemsOf(*page));
    }
    co_return items;
}
