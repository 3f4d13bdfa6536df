#include "SharedNetworkAccessManagerFactory.h"

#include "SharedDiskCache.h"

#include <QNetworkAccessManager>
#include <QQmlEngine>

void SharedNetworkAccessManagerFactory::install(QQmlEngine &engine)
{
    // Keeps no state, so one serves every engine; the engine does not own it.
    static SharedNetworkAccessManagerFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

// The engine calls this on its own thread and on the image loader's thread.
// A manager, and the cache it owns, belong to the thread that made them, so
// each call makes both here, on the caller's thread; only the disk cache
// behind the handles is shared, under its lock (see SharedDiskCache). Handing
// out one QNetworkDiskCache per manager on the same folder is not an option:
// Qt documents that two disk caches cannot share their files.
QNetworkAccessManager *SharedNetworkAccessManagerFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    manager->setCache(new SharedDiskCache(manager));
    return manager;
}
