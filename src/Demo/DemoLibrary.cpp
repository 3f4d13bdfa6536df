#include "DemoLibrary.h"

#include "DemoCatalogue.h"
#include "DemoNameGenerator.h"

#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {

constexpr quint32 playlistsSeed = 4242;
constexpr quint32 topTracksSeed = 777;
constexpr int initialSavedTracks = 120;
constexpr int initialPlaylists = 60;
constexpr int followedArtistSpacing = 21;
constexpr qsizetype topTracksCount = 50;
// Each shorter time range keeps this many of the longer range's tracks.
constexpr qsizetype topTracksShared = 8;

struct Owner
{
    const char *id;
    const char *name;
};

constexpr Owner otherOwners[]{
    {"spotify", "Spotify"},
    {"maya.mixes", "Maya"},
    {"djnorthwind", "DJ Northwind"},
    {"lucas.b", "Lucas B."},
    {"vinylvera", "Vera"},
};

QDateTime libraryEpoch()
{
    return QDateTime(QDate(2024, 6, 1), QTime(18, 30), Qt::UTC);
}

} // namespace

QString DemoLibrary::Playlist::snapshotId() const
{
    return QString::fromLatin1((id + u':' + QString::number(version)).toLatin1().toBase64());
}

DemoLibrary::DemoLibrary(const DemoCatalogue &catalogue) : m_catalogue(catalogue)
{
    setSavedTracksCount(initialSavedTracks);
    setPlaylistsCount(initialPlaylists);
    for (qsizetype artist = 0; artist < catalogue.artists().size(); artist += followedArtistSpacing)
        m_followedArtists.append(artist);

    QRandomGenerator random(topTracksSeed);
    QList<qsizetype> longer;
    for (const TimeRange range : {TimeRange::longTerm, TimeRange::mediumTerm, TimeRange::shortTerm}) {
        QList<qsizetype> picks = longer.first(std::min(topTracksShared, longer.size()));
        while (picks.size() < topTracksCount) {
            const qsizetype track = random.bounded(qint64(catalogue.tracks().size()));
            if (!picks.contains(track) && !longer.contains(track))
                picks.append(track);
        }
        std::shuffle(picks.begin(), picks.end(), random);
        m_topTracks[int(range)] = picks;
        longer = picks;
    }
}

QString DemoLibrary::userId()
{
    return QStringLiteral("tunvex.demo");
}

QString DemoLibrary::userName()
{
    return QStringLiteral("Robin Demo");
}

void DemoLibrary::setSavedTracksCount(int count)
{
    constexpr qint64 secondsBetweenSaves = 26'000;
    m_savedTracks.clear();
    for (qsizetype track = 0; track < std::min(qsizetype(count), m_catalogue.tracks().size()); ++track)
        m_savedTracks.append({track, libraryEpoch().addSecs(-track * secondsBetweenSaves)});
}

void DemoLibrary::save(const QList<qsizetype> &tracks)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    QList<SavedTrack> added;
    for (const qsizetype track : tracks) {
        const auto isTrack = [track](const SavedTrack &saved) { return saved.track == track; };
        if (std::none_of(m_savedTracks.cbegin(), m_savedTracks.cend(), isTrack)
            && std::none_of(added.cbegin(), added.cend(), isTrack)) {
            added.append({track, now});
        }
    }
    m_savedTracks = added + m_savedTracks;
}

void DemoLibrary::setPlaylistsCount(int count)
{
    // One generator from the start each time, so a playlist keeps its id and
    // contents whatever the count.
    QRandomGenerator random(playlistsSeed);
    DemoNameGenerator names(random);
    const auto catalogueSize = qint64(m_catalogue.tracks().size());
    m_playlists.clear();
    for (int index = 0; index < count; ++index) {
        const bool followed = index % 4 == 3;
        const Owner &other = otherOwners[random.bounded(qint64(std::size(otherOwners)))];
        const QString id = DemoCatalogue::base62Id(random);
        const QString name = names.playlistName();
        const bool isPublic = random.bounded(3) != 0;
        QList<qsizetype> tracks(index % 11 == 5 ? 0 : random.bounded(1, 60));
        for (qsizetype &track : tracks)
            track = random.bounded(catalogueSize);
        m_playlists.append({
            .id = id,
            .name = name,
            .description = tracks.isEmpty()
                ? QString()
                : QStringLiteral("With %1 and more.").arg(m_catalogue.mainArtist(tracks.first()).name),
            .ownerId = followed ? QString::fromLatin1(other.id) : userId(),
            .ownerName = followed ? QString::fromLatin1(other.name) : userName(),
            .isPublic = isPublic,
            .collaborative = !followed && index % 13 == 6,
            .tracks = tracks,
            .images = tracks.isEmpty() ? Playlist::Images::empty
                : index % 7 == 2       ? Playlist::Images::absent
                                       : Playlist::Images::cover,
        });
    }
}

std::optional<qsizetype> DemoLibrary::playlistIndex(const QString &id) const
{
    for (qsizetype index = 0; index < m_playlists.size(); ++index) {
        if (m_playlists.at(index).id == id)
            return index;
    }
    return std::nullopt;
}

void DemoLibrary::addToPlaylist(qsizetype playlist, const QList<qsizetype> &tracks, qsizetype position)
{
    Playlist &changed = m_playlists[playlist];
    for (qsizetype i = 0; i < tracks.size(); ++i)
        changed.tracks.insert(position + i, tracks.at(i));
    ++changed.version;
    if (changed.images == Playlist::Images::empty)
        changed.images = Playlist::Images::cover;
}

std::optional<QString> DemoLibrary::playlistId(bool owned, int index) const
{
    int seen = 0;
    for (const Playlist &playlist : m_playlists) {
        if ((playlist.ownerId == userId()) == owned && seen++ == index)
            return playlist.id;
    }
    return std::nullopt;
}

QList<qsizetype> DemoLibrary::topTracks(TimeRange range) const
{
    return m_topTracks[int(range)];
}
