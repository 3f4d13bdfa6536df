#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>

#include <functional>

class DemoCatalogue;
class QHttpServerResponse;

// Cover pictures and preview clips, made on first request and kept in a
// bounded cache by URL path.
class DemoMedia
{
public:
    explicit DemoMedia(const DemoCatalogue &catalogue);

    // GET /covers/<id>/<size>.jpg for an album, an artist or the user.
    QHttpServerResponse cover(const QString &id, int size);
    // GET /previews/<trackId>.wav
    QHttpServerResponse preview(const QString &trackId);
    // The track's tune as WAV bytes, whether or not it has a preview.
    QByteArray tune(const QString &trackId);

private:
    QByteArray cached(const QString &key, const std::function<QByteArray()> &make);

    const DemoCatalogue &m_catalogue;
    QCache<QString, QByteArray> m_cache;
};
