#include "SharedDiskCache.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

// Never used through signals or events, so the thread the cache was made on does not matter.
struct Store
{
    QMutex mutex;
    QNetworkDiskCache cache;

    Store() { cache.setMaximumCacheSize(SharedDiskCache::maximumSize); }
};

Store &store()
{
    static Store instance;
    return instance;
}

// The shared cache, locked while this lives.
class Locked
{
public:
    Locked() : m_store(store()), m_lock(&m_store.mutex)
    {
        // Located on first use, once the application has its name, unless
        // moved before: a test never touches the user's folder.
        if (m_store.cache.cacheDirectory().isEmpty())
            m_store.cache.setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                            + QStringLiteral("/http"));
    }

    QNetworkDiskCache *operator->() { return &m_store.cache; }

private:
    Store &m_store;
    QMutexLocker<QMutex> m_lock;
};

} // namespace

SharedDiskCache::SharedDiskCache(QObject *parent) : QAbstractNetworkCache(parent) {}

QString SharedDiskCache::directory()
{
    return Locked()->cacheDirectory();
}

void SharedDiskCache::startOverIn(const QString &path)
{
    Store &shared = store();
    QMutexLocker lock(&shared.mutex);
    shared.cache.setCacheDirectory(path);
    // Also forgets the size and the last entry read in the old folder.
    shared.cache.clear();
}

QNetworkCacheMetaData SharedDiskCache::metaData(const QUrl &url)
{
    return Locked()->metaData(url);
}

void SharedDiskCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    Locked()->updateMetaData(metaData);
}

// A new device on the caller's thread; the caller's reply owns it.
QIODevice *SharedDiskCache::data(const QUrl &url)
{
    return Locked()->data(url);
}

bool SharedDiskCache::remove(const QUrl &url)
{
    return Locked()->remove(url);
}

qint64 SharedDiskCache::cacheSize() const
{
    return Locked()->cacheSize();
}

// Only the reply that asked for the device writes to it, on its own thread,
// until it hands it back through insert() or gives it up through remove().
QIODevice *SharedDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    return Locked()->prepare(metaData);
}

void SharedDiskCache::insert(QIODevice *device)
{
    Locked()->insert(device);
}

void SharedDiskCache::clear()
{
    Locked()->clear();
}
