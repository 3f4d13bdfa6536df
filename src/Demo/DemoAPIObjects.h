#pragma once

#include "DemoAPIGeneration.h"
#include "DemoLibrary.h"
#include "DemoPlayer.h"
#include "DemoUsers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class DemoCatalogue;

// Writes catalogue and library entries as the Web API's JSON objects, with
// every link (href, images, preview clips) pointing back at the service.
// Tracks and albums carry no available_markets: Spotify leaves it out when the
// request has a user's token, as every request here has.
class DemoAPIObjects
{
public:
    // `generation` is the service's setting, followed as it changes.
    DemoAPIObjects(const QUrl &baseURL, const DemoCatalogue &catalogue, const DemoAPIGeneration &generation);

    [[nodiscard]] DemoAPIGeneration generation() const { return m_generation; }

    [[nodiscard]] QJsonObject track(qsizetype index) const;
    [[nodiscard]] QJsonObject album(qsizetype index) const;
    [[nodiscard]] QJsonObject artist(qsizetype index) const;
    [[nodiscard]] QJsonArray artists(const QList<qsizetype> &indexes) const;
    [[nodiscard]] QJsonObject fullArtist(qsizetype index) const;
    // A track only known by names: no ids, links or pictures.
    [[nodiscard]] static QJsonObject localTrack(const DemoLibrary::LocalFile &file);
    [[nodiscard]] QJsonObject savedTrack(const DemoLibrary::SavedTrack &saved) const;
    [[nodiscard]] QJsonObject playlist(const DemoLibrary::Playlist &playlist) const;
    [[nodiscard]] QJsonObject currentUser(DemoAccount account) const;
    // The player's device, as Spotify Connect lists it.
    [[nodiscard]] static QJsonObject device(bool isActive);
    [[nodiscard]] QJsonObject playback(const DemoPlayer::State &state) const;

    // A paging object over `total` items of which `item` writes the one at an index.
    // `extraQuery` (already encoded) is kept in href, next and previous.
    [[nodiscard]] QJsonObject page(const QString &path, qsizetype total, qsizetype limit, qsizetype offset,
                                   const std::function<QJsonValue(qsizetype)> &item,
                                   const QString &extraQuery = {}) const;
    // An absolute URL on the service for `pathAndQuery`.
    [[nodiscard]] QString url(const QString &pathAndQuery) const { return m_base + pathAndQuery; }

private:
    // The fields every Spotify entity has (external_urls, href, id, type, uri) plus `fields`.
    QJsonObject entity(const QString &type, const QString &id,
                       std::initializer_list<std::pair<QString, QJsonValue>> fields) const;
    // The fields of an entity Spotify has no id for: empty external_urls, null href, id and uri.
    static QJsonObject unlinked(const QString &type, std::initializer_list<std::pair<QString, QJsonValue>> fields);
    QJsonObject user(const QString &id, const std::optional<QString> &name) const;
    // One entry per size, largest first, all the same square picture. An
    // unmeasured largest one has null height and width.
    QJsonArray images(const QString &id, std::initializer_list<int> sizes, bool largestMeasured = true) const;

    QString m_base;
    const DemoCatalogue &m_catalogue;
    const DemoAPIGeneration &m_generation;
};
