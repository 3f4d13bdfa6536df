/*
 * Holds the demo user's library over the catalogue: saved tracks mixed with local files,
 * playlists, followed artists and top tracks, all generated deterministically. Each generated part
 * draws from its own fixed-seed generator, so changing one count leaves the others as they were.
 * Setters rebuild their part from scratch, and each change, including save() and addToPlaylist(),
 * increments m_revision. Tracks are catalogue indexes throughout; a saved entry holds either such
 * an index or a LocalFile.
 */
#include "DemoLibrary.h"

#include "DemoCatalogue.h"
#include "DemoNameGenerator.h"
#include "DemoUsers.h"

#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {

// Separate seeds for playlists, top tracks and local files keep each part independent of the
// others' draws.
constexpr quint32 playlistsSeed = 4242;
constexpr quint32 topTracksSeed = 777;
constexpr quint32 localFilesSeed = 1968;
constexpr int initialSavedTracks = 120;
constexpr int initialLocalFiles = 3;
constexpr int initialPlaylists = 60;
// Where the first local files sit among the saved tracks; any further ones follow at this spacing.
constexpr qsizetype localFilePositions[]{1, 7, 20};
constexpr qsizetype localFileSpacing = 13;
// The user's own playlist whose summary comes under the newer "items" name.
constexpr int summaryAsItemsPlaylist = 1;
// nullPlaylistPosition() clamps this to the number of playlists.
constexpr qsizetype nullPlaylistIndex = 2;
// Every 21st artist, starting with the first, is followed.
constexpr int followedArtistSpacing = 21;
constexpr qsizetype topTracksCount = 50;
// Each shorter time range keeps this many of the longer range's tracks.
constexpr qsizetype topTracksShared = 8;

struct Owner
{
    const char *id;
    const char *name;
};

// Owners for playlists the user follows; one is drawn per playlist whether or not it is used.
constexpr Owner otherOwners[]{
    {"spotify", "Spotify"},  {"maya.mixes", "Maya"}, {"djnorthwind", "DJ Northwind"},
    {"lucas.b", "Lucas B."}, {"vinylvera", "Vera"},
};

QDateTime libraryEpoch()
{
    return QDateTime(QDate(2024, 6, 1), QTime(18, 30), Qt::UTC);
}

// The listed positions first, then steps of localFileSpacing after the last: index 3 gives 20 + 13
// = 33 and index 4 gives 46.
qsizetype localFilePosition(qsizetype index)
{
    constexpr auto listed = qsizetype(std::size(localFilePositions));
    return index < listed ? localFilePositions[index]
                          : localFilePositions[listed - 1] + (index - listed + 1) * localFileSpacing;
}

// Drawn from their own generator, so a file keeps its names whatever the count.
QList<DemoLibrary::LocalFile> localFiles(int count)
{
    QRandomGenerator random(localFilesSeed);
    DemoNameGenerator names(random);
    QList<DemoLibrary::LocalFile> files;
    for (int index = 0; index < count; ++index) {
        DemoLibrary::LocalFile file;
        file.artist = names.artistName();
        file.album = names.albumName();
        file.title = names.trackTitle();
        // Whole seconds: the uri carries the length in seconds.
        file.durationMs = random.bounded(150, 330) * 1000;
        files.append(file);
    }
    return files;
}

} // namespace

QString DemoLibrary::LocalFile::uri() const
{
    // Spaces are left unencoded and then turned into '+', while anything outside the unreserved
    // characters, ':' included, is percent-encoded, so a field never adds a separator; "My Song"
    // becomes My+Song.
    const auto encoded = [](const QString &name) {
        return QString::fromLatin1(QUrl::toPercentEncoding(name, " ").replace(' ', '+'));
    };
    // Five colon-joined parts: the prefix, artist, album, title and the length in whole seconds.
    return QStringList{QStringLiteral("spotify:local"), encoded(artist), encoded(album), encoded(title),
                       QString::number(durationMs / 1000)}
        .join(u':');
}

QString DemoLibrary::Playlist::snapshotId() const
{
    // Base64 of the Latin-1 text id:version, so the snapshot id changes each time addToPlaylist()
    // raises the version.
    return QString::fromLatin1((id + u':' + QString::number(version)).toLatin1().toBase64());
}

DemoLibrary::DemoLibrary(const DemoCatalogue &catalogue)
    : m_catalogue(catalogue), m_savedCatalogueTracks(initialSavedTracks), m_localFiles(initialLocalFiles)
{
    buildSavedTracks();
    setPlaylistsCount(initialPlaylists);
    for (qsizetype artist = 0; artist < catalogue.artists().size(); artist += followedArtistSpacing)
        m_followedArtists.append(artist);

    // Ranges are drawn from longest to shortest; each starts with the first topTracksShared tracks
    // of the range before it and adds tracks in neither, so adjacent ranges share exactly 8
    // tracks, while the long range is 50 fresh distinct tracks.
    QRandomGenerator random(topTracksSeed);
    QList<qsizetype> longer;
    for (const TimeRange range : {TimeRange::longTerm, TimeRange::mediumTerm, TimeRange::shortTerm}) {
        QList<qsizetype> picks = longer.first(std::min(topTracksShared, longer.size()));
        // Needs enough catalogue tracks outside the longer range to reach 50, or the loop cannot
        // end.
        while (picks.size() < topTracksCount) {
            const qsizetype track = random.bounded(qint64(catalogue.tracks().size()));
            if (!picks.contains(track) && !longer.contains(track))
                picks.append(track);
        }
        // Shuffling before storing decides which 8 tracks the next range inherits.
        std::shuffle(picks.begin(), picks.end(), random);
        m_topTracks[int(range)] = picks;
        longer = picks;
    }
}

const DemoUser &DemoLibrary::owner()
{
    return DemoUser::of(DemoAccount::demoUser);
}

void DemoLibrary::setSavedTracksCount(int count)
{
    m_savedCatalogueTracks = count;
    buildSavedTracks();
}

void DemoLibrary::setLocalFilesCount(int count)
{
    m_localFiles = count;
    buildSavedTracks();
}

void DemoLibrary::save(const QList<qsizetype> &tracks)
{
    // The current time cut to whole seconds, in UTC.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    QList<SavedTrack> added;
    for (const qsizetype track : tracks) {
        // isSaved() sees the set as it grows, so a track listed twice, or one already saved, is
        // added only once.
        if (!isSaved(track)) {
            added.append({track, now});
            m_savedCatalogueSet.insert(track);
        }
    }
    // New saves go in front in the order given; the revision moves even when nothing was added.
    m_savedTracks = added + m_savedTracks;
    ++m_revision;
}

bool DemoLibrary::isSaved(qsizetype track) const
{
    return m_savedCatalogueSet.contains(track);
}

void DemoLibrary::setPlaylistsCount(int count)
{
    // One generator from the start each time, so a playlist keeps its id and
    // contents whatever the count.
    QRandomGenerator random(playlistsSeed);
    DemoNameGenerator names(random);
    const auto catalogueSize = qint64(m_catalogue.tracks().size());
    ++m_revision;
    m_playlists.clear();
    for (int index = 0; index < count; ++index) {
        // Playlists 3, 7, 11 and so on belong to another owner and count as followed; the rest are
        // the user's own.
        const bool followed = index % 4 == 3;
        // Owner, id, name and visibility are drawn for every playlist, owned or followed, so each
        // playlist takes these draws in the same order.
        const Owner &other = otherOwners[random.bounded(qint64(std::size(otherOwners)))];
        const QString id = DemoCatalogue::base62Id(random);
        const QString name = names.playlistName();
        const bool isPublic = random.bounded(3) != 0;
        // Playlists 5, 16, 27 and so on are empty; the others get 1 to 59 random tracks, which may
        // repeat.
        QList<qsizetype> tracks(index % 11 == 5 ? 0 : random.bounded(1, 60));
        for (qsizetype &track : tracks)
            track = random.bounded(catalogueSize);
        // Images are empty for an empty playlist, else absent at index 2, 9, 16 and so on, else
        // mosaic for multiples of 3, else a cover: index 9 is absent though divisible by 3, and
        // index 12 is mosaic. Collaborative needs index % 13 == 6 and ownership, so 6 qualifies
        // but 19, being followed, does not.
        m_playlists.append({
            .id = id,
            .name = name,
            .description = tracks.isEmpty()
                ? QString()
                : QStringLiteral("With %1 and more.").arg(m_catalogue.mainArtist(tracks.first()).name),
            .ownerId = followed ? QString::fromLatin1(other.id) : owner().id,
            .ownerName = followed ? QString::fromLatin1(other.name) : owner().shownName(),
            .isPublic = isPublic,
            .collaborative = !followed && index % 13 == 6,
            .tracks = tracks,
            .images = tracks.isEmpty() ? Playlist::Images::empty
                : index % 7 == 2       ? Playlist::Images::absent
                : index % 3 == 0       ? Playlist::Images::mosaic
                                       : Playlist::Images::cover,
            .summaryAsItems = index == summaryAsItemsPlaylist,
        });
    }
}

qsizetype DemoLibrary::nullPlaylistPosition() const
{
    // Clamped so a short list still has a valid position: 1 when there is a single playlist.
    return std::min(nullPlaylistIndex, m_playlists.size());
}

std::optional<qsizetype> DemoLibrary::playlistIndex(const QString &id) const
{
    // Linear search by id; the first match wins.
    for (qsizetype index = 0; index < m_playlists.size(); ++index) {
        if (m_playlists.at(index).id == id)
            return index;
    }
    return std::nullopt;
}

void DemoLibrary::addToPlaylist(qsizetype playlist, const QList<qsizetype> &tracks, qsizetype position)
{
    // position must lie from 0 to the playlist's size; the tracks go in one after another in the
    // order given.
    Playlist &changed = m_playlists[playlist];
    for (qsizetype i = 0; i < tracks.size(); ++i)
        changed.tracks.insert(position + i, tracks.at(i));
    ++changed.version;
    ++m_revision;
    // An empty playlist that gains tracks switches to a cover, which DemoApiObjects::playlist()
    // takes from its first track's album.
    if (changed.images == Playlist::Images::empty)
        changed.images = Playlist::Images::cover;
}

std::optional<QString> DemoLibrary::playlistId(bool owned, int index) const
{
    // seen counts only playlists of the asked ownership, since && skips the increment otherwise;
    // index is zero-based among those.
    int seen = 0;
    for (const Playlist &playlist : m_playlists) {
        if ((playlist.ownerId == owner().id) == owned && seen++ == index)
            return playlist.id;
    }
    return std::nullopt;
}

QList<qsizetype> DemoLibrary::topTracks(TimeRange range) const
{
    // Indexed by the TimeRange value, the same way the constructor filled m_topTracks.
    return m_topTracks[int(range)];
}

// Rebuilds the saved list from scratch, which drops anything added through save().
void DemoLibrary::buildSavedTracks()
{
    constexpr qint64 secondsBetweenSaves = 26'000;
    QList<std::variant<qsizetype, LocalFile>> items;
    // The first catalogue tracks in catalogue order, never more than the catalogue holds.
    for (qsizetype track = 0; track < std::min(qsizetype(m_savedCatalogueTracks), m_catalogue.tracks().size()); ++track)
        items.append(track);
    const QList<LocalFile> files = localFiles(m_localFiles);
    for (qsizetype index = 0; index < files.size(); ++index)
        items.insert(std::min(localFilePosition(index), items.size()), files.at(index));
    ++m_revision;
    m_savedTracks.clear();
    m_savedCatalogueSet.clear();
    for (qsizetype position = 0; position < items.size(); ++position) {
        // Item 0 is saved at the library epoch and each later item 26,000 seconds earlier, so the
        // list runs newest first.
        m_savedTracks.append({items.at(position), libraryEpoch().addSecs(-position * secondsBetweenSaves)});
        if (const auto *track = std::get_if<qsizetype>(&items.at(position)))
            m_savedCatalogueSet.insert(*track);
    }
}
