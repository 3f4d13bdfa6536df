#pragma once

#include "Networking/Records/Artist.h"
#include "Networking/Records/Track.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A track ready for its card: the cover decoded and the whole preview clip in
// memory, or no clip when the track has none and plays on the user's device.
class Song
{
    Q_GADGET
    QML_VALUE_TYPE(song)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString albumName MEMBER albumName CONSTANT)
    Q_PROPERTY(QString releaseYear READ releaseYearText CONSTANT)
    Q_PROPERTY(QStringList artistNames READ artistNames CONSTANT)
    Q_PROPERTY(QUrl openSpotifyURL MEMBER openSpotifyURL CONSTANT)
    Q_PROPERTY(QString uri MEMBER uri CONSTANT)
    Q_PROPERTY(bool isExplicit MEMBER isExplicit CONSTANT)

public:
    QString id;
    QString name;
    QImage image;
    QString albumName;
    std::optional<QString> releaseYear;
    QList<Artist> artists;
    QByteArray previewData;
    std::optional<qint64> durationMs;
    QUrl openSpotifyURL;
    QString uri;
    bool isExplicit = false;

    // The song of a track with its cover and clip; nothing when the track
    // lacks a piece a card needs (id, name, artists, album, Spotify link).
    static std::optional<Song> make(const Track &track, QImage image, QByteArray previewData);

    [[nodiscard]] bool hasClip() const { return !previewData.isEmpty(); }
    [[nodiscard]] QString releaseYearText() const { return releaseYear.value_or(QString()); }
    [[nodiscard]] QStringList artistNames() const;

    friend bool operator==(const Song &lhs, const Song &rhs) { return lhs.id == rhs.id; }
};
