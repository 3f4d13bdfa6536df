#pragma once

#include <QAbstractNetworkCache>

// One QNetworkDiskCache for the whole process, seen through a handle per
// network access manager. The app's manager and every manager the QML engine
// creates (on its loader threads too) read and write the same files.
//
// Why handles: QNetworkDiskCache is not thread-safe, and its documentation
// says two disk caches cannot share one cache folder. So there is one disk
// cache, each manager owns a handle (a manager takes ownership of its cache,
// on its own thread), and the handles take turns on a mutex.
class SharedDiskCache : public QAbstractNetworkCache
{
    Q_OBJECT

public:
    static constexpr qint64 maximumSize = 50 * 1024 * 1024;

    explicit SharedDiskCache(QObject *parent = nullptr);

    // "http" in the app's cache location unless moved.
    [[nodiscard]] static QString directory();
    // The cache starts over in that folder, empty: what the folder held is
    // dropped. Tests isolate themselves this way.
    static void startOverIn(const QString &path);

    QNetworkCacheMetaData metaData(const QUrl &url) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;
    QIODevice *data(const QUrl &url) override;
    bool remove(const QUrl &url) override;
    qint64 cacheSize() const override;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;

public Q_SLOTS:
    void clear() override;
};
