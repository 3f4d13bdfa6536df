/*
 * Generates the catalogue from one fixed-seed generator: artists first, genre by genre, then
 * albums and their tracks artist by artist. Since every id, name and number comes from that one
 * stream, the result is the same on every run, but adding, removing or reordering any draw shifts
 * everything drawn after it. addAlbum() keeps the lookup tables (track indexes, album ids, tracks
 * per genre) in step with the lists as it appends.
 */
#include "DemoCatalogue.h"

#include "DemoNameGenerator.h"

#include <QDate>
#include <QRandomGenerator>

namespace {

// Fixed seed for the single generator the whole catalogue is drawn from.
constexpr quint32 catalogueSeed = 20240601;
// Enough artists for a catalogue of about 2,400 tracks: benchmarks use libraries of 2,000.
constexpr int genresPerArtist = 3;
// Every so many albums one lacks a release date, and (at another offset) one
// has an unmeasured largest cover, as some Spotify albums do.
constexpr qsizetype undatedAlbumSpacing = 7;
// With spacing 7 and offset 4, albums 4, 11, 18 and so on go undated.
constexpr qsizetype undatedAlbumOffset = 4;
constexpr qsizetype unmeasuredCoverSpacing = 5;
// With spacing 5 and offset 2, albums 2, 7, 12 and so on have an unmeasured largest cover.
constexpr qsizetype unmeasuredCoverOffset = 2;

// A drawn release date in its Web API text and precision, with the year kept apart for the ISRC.
struct ReleaseDate
{
    QString text;
    QString precision;
    int year = 0;
};

// Mostly full dates, some only to the month or the year, as the Web API has them.
ReleaseDate randomReleaseDate(QRandomGenerator &random)
{
    // Days stop at 28 so every month gives a valid date; years span 60 years starting at 1965.
    const QDate date(1965 + random.bounded(60), 1 + random.bounded(12), 1 + random.bounded(28));
    // Of 20 equally likely outcomes, 14 give a full date, 3 a year and month, and 3 only the year.
    const int kind = random.bounded(20);
    if (kind < 14)
        return {date.toString(Qt::ISODate), QStringLiteral("day"), date.year()};
    if (kind < 17)
        return {date.toString(QStringLiteral("yyyy-MM")), QStringLiteral("month"), date.year()};
    return {QString::number(date.year()), QStringLiteral("year"), date.year()};
}

} // namespace

DemoCatalogue::DemoCatalogue(int artistsPerGenre)
{
    QRandomGenerator random(catalogueSeed);
    DemoNameGenerator names(random);
    // Each selectable genre gets artistsPerGenre artists with it as their main genre, so every
    // genre seed has tracks.
    const QList<Genre> genres = Genre::selectableGenres();
    for (const Genre genre : genres) {
        for (int i = 0; i < artistsPerGenre; ++i) {
            Artist artist{
                .id = base62Id(random),
                .name = names.artistName(),
                .genres = {genre},
                .popularity = random.bounded(15, 95),
                .followers = random.bounded(500, 4'000'000),
            };
            // Adds distinct random genres until the artist has genresPerArtist; this needs at
            // least that many selectable genres for the loop to end.
            while (artist.genres.size() < genresPerArtist) {
                const Genre other = genres.at(random.bounded(genres.size()));
                if (!artist.genres.contains(other))
                    artist.genres.append(other);
            }
            m_artistIds.insert(artist.id);
            m_artists.append(artist);
        }
    }

    // Albums come only after all artists exist, because a track may feature any artist. Each
    // artist gets one album of 3 or 4 tracks, a compilation one time in eight, and one time in
    // three also a single.
    for (qsizetype artist = 0; artist < m_artists.size(); ++artist) {
        addAlbum(artist, random.bounded(8) == 0 ? QStringLiteral("compilation") : QStringLiteral("album"),
                 3 + random.bounded(2), random, names);
        if (random.bounded(3) == 0)
            addAlbum(artist, QStringLiteral("single"), 1, random, names);
    }
}

std::optional<qsizetype> DemoCatalogue::trackIndex(const QString &id) const
{
    const auto found = m_trackIndexes.constFind(id);
    return found == m_trackIndexes.cend() ? std::nullopt : std::optional(*found);
}

// Only uris with the spotify:track: prefix are looked up, and what follows it must be a known id;
// anything else gives nothing.
std::optional<qsizetype> DemoCatalogue::trackIndexOfURI(const QString &uri) const
{
    const QString prefix = QStringLiteral("spotify:track:");
    return uri.startsWith(prefix) ? trackIndex(uri.mid(prefix.size())) : std::nullopt;
}

std::optional<Genre> DemoCatalogue::genreOfSeed(const QString &seed)
{
    // Built once, on the first call, from every selectable genre's seed value; an unknown seed
    // gives nothing.
    static const QHash<QString, Genre> genresBySeed = [] {
        QHash<QString, Genre> genres;
        for (const Genre genre : Genre::selectableGenres())
            genres.insert(genre.seedValue(), genre);
        return genres;
    }();
    const auto found = genresBySeed.constFind(seed);
    return found == genresBySeed.cend() ? std::nullopt : std::optional(*found);
}

QString DemoCatalogue::base62Id(QRandomGenerator &random)
{
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Every one of the 22 characters is overwritten, each one of the 62 in alphabet.
    QString id(22, Qt::Uninitialized);
    for (QChar &character : id)
        character = QLatin1Char(alphabet[random.bounded(62)]);
    return id;
}

void DemoCatalogue::addAlbum(qsizetype artist, const QString &albumType, int trackCount, QRandomGenerator &random,
                             DemoNameGenerator &names)
{
    const qsizetype albumIndex = m_albums.size();
    // The date is drawn even for an undated album, so every album uses the same draws and the ISRC
    // still gets a year.
    const ReleaseDate released = randomReleaseDate(random);
    const bool dated = albumIndex % undatedAlbumSpacing != undatedAlbumOffset;
    Album album{
        .id = base62Id(random),
        .name = names.albumName(),
        .albumType = albumType,
        .artists = {artist},
        .releaseDate = dated ? released.text : QString(),
        .releaseDatePrecision = dated ? released.precision : QString(),
        .totalTracks = trackCount,
        .largestCoverMeasured = albumIndex % unmeasuredCoverSpacing != unmeasuredCoverOffset,
    };
    for (int number = 1; number <= trackCount; ++number) {
        // The ISRC ends with the release year's last two digits and the track's catalogue index,
        // both zero-padded: a year ending in 07 with track index 42 gives 07 then 00042.
        Track track{
            .id = base62Id(random),
            .name = names.trackTitle(),
            .album = albumIndex,
            .artists = {artist},
            .trackNumber = number,
            .durationMs = random.bounded(120'000, 330'000),
            .isExplicit = random.bounded(7) == 0,
            .popularity = random.bounded(5, 95),
            .hasPreview = random.bounded(10) != 0,
            .isrc = QStringLiteral("QZTVX%1%2")
                        .arg(released.year % 100, 2, 10, QLatin1Char('0'))
                        .arg(m_tracks.size(), 5, 10, QLatin1Char('0')),
        };
        // One track in six may feature another artist; when the draw lands on the track's own
        // artist there is no feature, though the draw is still used up.
        if (random.bounded(6) == 0) {
            const qsizetype featured = random.bounded(m_artists.size());
            if (featured != artist) {
                track.artists.append(featured);
                track.name += QStringLiteral(" (feat. %1)").arg(m_artists.at(featured).name);
            }
        }
        // A single carries the name of its track.
        if (albumType == u"single")
            album.name = track.name;
        // The index is recorded before the append, so m_tracks.size() is the new track's own
        // index.
        m_trackIndexes.insert(track.id, m_tracks.size());
        // A track counts under its main artist's genres only, never a featured artist's.
        for (const Genre genre : m_artists.at(artist).genres)
            m_genreTracks[genre].append(m_tracks.size());
        m_tracks.append(track);
    }
    // The album goes in after its tracks, at the index albumIndex fixed at the start, which is
    // what each track recorded.
    m_albumIds.insert(album.id);
    m_albums.append(album);
}
