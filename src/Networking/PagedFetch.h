#pragma once

#include "APIRequestDispatcher.h"
#include "Shared/Log.h"

#include <QList>

// Fetches every page of a paged list, one request after another. The first
// page's total says how many follow, but a service can get it wrong: the
// fetch ends at the first empty page, never asks past that total, and stops
// at 10,000 items. One failing page fails the whole fetch.
template<class Page, class Item, class RouteForOffset, class ItemsOf>
QCoro::Task<Result<QList<Item>>> fetchAllPages(RouteForOffset routeForOffset, ItemsOf itemsOf)
{
    constexpr qint64 pageSize = 50;
    constexpr qint64 itemsLimit = 10'000;
    QList<Item> items;
    qint64 total = 0;
    for (qint64 offset = 0; offset == 0 || offset < total; offset += pageSize) {
        const Result<Page> page = co_await APIRequestDispatcher::request<Page>(routeForOffset(offset));
        if (!page)
            co_return std::unexpected(page.error());
        if (offset == 0)
            total = page->total;
        const QList<Item> pageItems = itemsOf(*page);
        if (pageItems.isEmpty())
            break;
        items.append(pageItems);
        if (offset + pageSize >= itemsLimit) {
            if (offset + pageSize < total)
                qCWarning(lcNetworking) << "A paged list claims" << total << "items; the fetch stops at" << itemsLimit;
            break;
        }
    }
    co_return items;
}
