#include "Networking/Records/AuthResponse.h"
#include "Networking/Records/Device.h"
#include "Networking/Records/FollowedArtistsWrapper.h"
#include "Networking/Records/PlaylistsWrapper.h"
#include "Networking/Records/RecommendedTracksWrapper.h"
#include "Networking/Records/SavedTracksWrapper.h"
#include "Networking/Records/TracksWrapper.h"
#include "Networking/Records/UserProfile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SpotifyImage)
Q_DECLARE_METATYPE(SimplifiedPlaylist)
Q_DECLARE_METATYPE(Track)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QUrl>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

// Slash-separated paths into a fixture and the values put there, in order.
using Edits = QList<std::pair<QString, QJsonValue>>;
Q_DECLARE_METATYPE(Edits)

namespace {

const QJsonValue removed(QJsonValue::Undefined);

QJsonValue loadFixture(const QString &name)
{
    QFile file(QStringLiteral(RECORDS_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(name));
    const Result<QJsonValue> parsed = Json::parse(file.readAll());
    if (!parsed)
        qFatal("fixture %s is not JSON", qPrintable(name));
    return *parsed;
}

// A copy of `node` with the value at a slash-separated path ("items/1/track/uri")
// replaced; replacing with `removed` deletes the key.
QJsonValue edited(const QJsonValue &node, const QString &path, const QJsonValue &replacement)
{
    if (path.isEmpty())
        return replacement;
    const QString head = path.section(u'/', 0, 0);
    const QString rest = path.section(u'/', 1);
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const qsizetype index = head.toLongLong();
        array[index] = edited(array.at(index), rest, replacement);
        return array;
    }
    QJsonObject object = node.toObject();
    const QJsonValue child = edited(object.value(head), rest, replacement);
    if (child.isUndefined())
        object.remove(head);
    else
        object.insert(head, child);
    return object;
}

// Every key of `part` is in `whole` with the same value, so encoding invented
// or altered nothing.
bool isPartOf(const QJsonValue &part, const QJsonValue &whole)
{
    if (part.isObject() && whole.isObject()) {
        const QJsonObject partObject = part.toObject();
        const QJsonObject wholeObject = whole.toObject();
        return std::ranges::all_of(partObject.keys(), [&](const QString &key) {
            return isPartOf(partObject.value(key), wholeObject.value(key));
        });
    }
    if (part.isArray() && whole.isArray()) {
        const QJsonArray partArray = part.toArray();
        const QJsonArray wholeArray = whole.toArray();
        return partArray.size() == wholeArray.size() && std::ranges::equal(partArray, wholeArray, isPartOf);
    }
    return part == whole;
}

// Decodes JSON as the record a fixture holds, then encodes that record again.
using Reencoder = Result<QJsonValue> (*)(const QJsonValue &);

template<class Record>
Result<QJsonValue> reencoded(const QJsonValue &json)
{
    const Result<Record> decoded = Json::decode<Record>(json);
    if (!decoded)
        return std::unexpected(decoded.error());
    return Json::encode(*decoded);
}

const QHash<QString, Reencoder> reencoders{
    {u"saved_tracks.json"_s, &reencoded<SavedTracksWrapper>},
    {u"playlists.json"_s, &reencoded<PlaylistsWrapper>},
    {u"profile.json"_s, &reencoded<UserProfile>},
    {u"recommendations.json"_s, &reencoded<RecommendedTracksWrapper>},
    {u"followed_artists.json"_s, &reencoded<FollowedArtistsWrapper>},
    {u"token.json"_s, &reencoded<AuthResponse>},
};

SpotifyImage image(const QString &url, std::optional<qint64> height)
{
    return {.url = url, .height = height, .width = height};
}

Track track(const QString &id, const QString &name)
{
    return {.id = id, .name = name, .uri = u"spotify:track:"_s + name};
}

// How many entries of a reply's list decode; nothing when the reply itself does not.
using EntryCounter = std::optional<qsizetype> (*)(const QJsonValue &);

template<class Record, auto list>
std::optional<qsizetype> decodedEntries(const QJsonValue &json)
{
    const Result<Record> decoded = Json::decode<Record>(json);
    return decoded ? std::optional(((*decoded).*list).size()) : std::nullopt;
}

const QHash<QString, EntryCounter> entryCounters{
    {u"saved_tracks.json"_s, &decodedEntries<SavedTracksWrapper, &SavedTracksWrapper::tracks>},
    {u"playlists.json"_s, &decodedEntries<PlaylistsWrapper, &PlaylistsWrapper::playlists>},
    {u"recommendations.json"_s, &decodedEntries<RecommendedTracksWrapper, &RecommendedTracksWrapper::tracks>},
};

} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedTracksPage();
    void recommendations();
    void playlistsPage();
    void playlistImages_data();
    void playlistImages();
    void profile();
    void profileOptionalParts();
    void profileEncodingLeavesOutAppFields();
    void tokenReply();
    void decodingFailures_data();
    void decodingFailures();
    void reportedFailure_data();
    void reportedFailure();
    void entriesSkippedAlone_data();
    void entriesSkippedAlone();
    void playlistTrackCountFromEitherSummary_data();
    void playlistTrackCountFromEitherSummary();
    void deviceRestriction_data();
    void deviceRestriction();
    void encodingKeepsTheWireKeys_data();
    void encodingKeepsTheWireKeys();
    void storedForm_data();
    void storedForm();
    void playlistRoundTrip_data();
    void playlistRoundTrip();
    void preferredImageURL_data();
    void preferredImageURL();
    void releaseYear_data();
    void releaseYear();
    void trackIdentity_data();
    void trackIdentity();
};

void RecordsTest::savedTracksPage()
{
    const Result<SavedTracksWrapper> page = Json::decode<SavedTracksWrapper>(loadFixture(u"saved_tracks.json"_s));
    QVERIFY(page);
    QCOMPARE(page->href, u"https://api.spotify.com/v1/me/tracks?offset=0&limit=4"_s);
    QCOMPARE(page->limit, 4);
    QCOMPARE(page->offset, 0);
    QCOMPARE(page->total, 27);
    QCOMPARE(page->next, u"https://api.spotify.com/v1/me/tracks?offset=4&limit=4"_s);
    QVERIFY(!page->previous);
    QCOMPARE(page->tracks.size(), 3);

    const Track &first = page->tracks[0].track;
    QCOMPARE(first.uri, u"spotify:track:3Fq9ZrT2mWn8kXb4LpYc1s"_s);
    QCOMPARE(first.id, u"3Fq9ZrT2mWn8kXb4LpYc1s"_s);
    QCOMPARE(first.name, u"Static on the Shore"_s);
    QCOMPARE(first.previewURL, u"https://p.scdn.co/mp3-preview/5d1f0c9a7e3b2a4c6d8e0f1a2b3c4d5e6f7a8b9c"_s);
    QCOMPARE(first.isExplicit, false);
    QCOMPARE(first.externalURLs->spotify, u"https://open.spotify.com/track/3Fq9ZrT2mWn8kXb4LpYc1s"_s);
    QCOMPARE(first.artists->size(), 2);
    QCOMPARE(first.artists->at(1).name, u"Mira Solen"_s);
    QCOMPARE(first.artists->at(1).id, u"7pWm3Nc1BbYd6fKt0SgH2j"_s);

    const Album &album = *first.album;
    QCOMPARE(album.albumType, u"album"_s);
    QCOMPARE(album.name, u"Low Tide Radio"_s);
    QCOMPARE(album.releaseDate, u"1998-07-21"_s);
    QCOMPARE(album.externalURLs->spotify, u"https://open.spotify.com/album/1nXo8Lk3PzR5aQe2YtUv7d"_s);
    QCOMPARE(album.artists.first().name, u"Harbour Lights"_s);
    QCOMPARE(album.images.size(), 3);
    QCOMPARE(album.images[2].height, 64);
    QCOMPARE(album.images[2].width, 64);

    const Track &withoutPreview = page->tracks[1].track;
    QVERIFY(!withoutPreview.previewURL);
    QCOMPARE(withoutPreview.isExplicit, true);
}

void RecordsTest::recommendations()
{
    const Result<RecommendedTracksWrapper> reply =
        Json::decode<RecommendedTracksWrapper>(loadFixture(u"recommendations.json"_s));
    QVERIFY(reply);
    QCOMPARE(reply->tracks.size(), 2);
    QCOMPARE(reply->tracks[1].uri, u"spotify:track:6Rw1Tk9BxPq4LmZa3HcV7n"_s);
    QCOMPARE(reply->tracks[1].album->releaseYear(), u"2009"_s);
}

void RecordsTest::playlistsPage()
{
    const Result<PlaylistsWrapper> page = Json::decode<PlaylistsWrapper>(loadFixture(u"playlists.json"_s));
    QVERIFY(page);
    QCOMPARE(page->total, 7);
    QCOMPARE(page->playlists.size(), 3);

    const SimplifiedPlaylist &first = page->playlists[0];
    QCOMPARE(first.id, u"37i9dQZF1DX4sWSpwq3LiO"_s);
    QCOMPARE(first.name, u"Late Night Coding"_s);
    QCOMPARE(first.openPlaylistURL.spotify, u"https://open.spotify.com/playlist/37i9dQZF1DX4sWSpwq3LiO"_s);
    QCOMPARE(first.tracksAmountWrapper.total, 42);
    QCOMPARE(first.owner.id, u"noa.lindqvist"_s);
    QCOMPARE(first.images->size(), 3);
    QCOMPARE(first.imageURL(), QUrl(first.images->at(0).url));

    QVERIFY(!page->playlists[1].images);
    QVERIFY(!page->playlists[1].imageURL());

    const SimplifiedPlaylist &withoutSizes = page->playlists[2];
    QCOMPARE(withoutSizes.owner.id, u"c4rlos.m"_s);
    QCOMPARE(withoutSizes.imageURL(), QUrl(withoutSizes.images->at(0).url));
}

void RecordsTest::playlistImages_data()
{
    QTest::addColumn<QJsonValue>("images");
    QTest::addColumn<bool>("listPresent");

    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("missing") << removed << false;
    QTest::newRow("empty") << QJsonValue(QJsonArray()) << true;
}

void RecordsTest::playlistImages()
{
    QFETCH(QJsonValue, images);
    QFETCH(bool, listPresent);

    const QJsonValue page = edited(loadFixture(u"playlists.json"_s), u"items/0/images"_s, images);
    const Result<PlaylistsWrapper> decoded = Json::decode<PlaylistsWrapper>(page);
    QVERIFY(decoded);
    const SimplifiedPlaylist &playlist = decoded->playlists[0];
    QCOMPARE(playlist.images.has_value(), listPresent);
    QCOMPARE(playlist.images.value_or(QList<SpotifyImage>{}).size(), 0);
    QVERIFY(!playlist.imageURL());
}

void RecordsTest::profile()
{
    const Result<UserProfile> profile = Json::decode<UserProfile>(loadFixture(u"profile.json"_s));
    QVERIFY(profile);
    QCOMPARE(profile->id, u"noa.lindqvist"_s);
    QCOMPARE(profile->displayName, u"Noa Lindqvist"_s);
    QCOMPARE(profile->externalURLs->spotify, u"https://open.spotify.com/user/noa.lindqvist"_s);
    QCOMPARE(profile->followers, TotalAmountWrapper{.total = 12});
    QCOMPARE(profile->images.size(), 2);
    QCOMPARE(profile->uri, u"spotify:user:noa.lindqvist"_s);
    QCOMPARE(profile->accountType, u"premium"_s);
    QCOMPARE(profile->imageURL(), QUrl(profile->images[1].url));
    QVERIFY(!profile->followings);
    QVERIFY(!profile->playlists);
    QVERIFY(!profile->savedTracksAmount);
}

void RecordsTest::profileOptionalParts()
{
    const QJsonValue profile = loadFixture(u"profile.json"_s);

    const Result<UserProfile> freeAccount = Json::decode<UserProfile>(edited(profile, u"product"_s, removed));
    QVERIFY(freeAccount);
    QVERIFY(!freeAccount->accountType);

    const Result<UserProfile> noPicture = Json::decode<UserProfile>(edited(profile, u"images"_s, QJsonArray()));
    QVERIFY(noPicture);
    QVERIFY(noPicture->images.isEmpty());
    QVERIFY(!noPicture->imageURL());

    // As development-mode apps see an account that never set a name.
    QJsonValue bare = edited(profile, u"display_name"_s, QJsonValue(QJsonValue::Null));
    for (const QString &key : {u"images"_s, u"followers"_s, u"product"_s, u"external_urls"_s})
        bare = edited(bare, key, removed);
    const Result<UserProfile> unnamed = Json::decode<UserProfile>(bare);
    QVERIFY(unnamed);
    QCOMPARE(unnamed->name(), u"noa.lindqvist"_s);
    QVERIFY(!unnamed->followers);
    QVERIFY(unnamed->images.isEmpty());
    QCOMPARE(noPicture->name(), u"Noa Lindqvist"_s);
}

void RecordsTest::profileEncodingLeavesOutAppFields()
{
    Result<UserProfile> profile = Json::decode<UserProfile>(loadFixture(u"profile.json"_s));
    QVERIFY(profile);
    profile->followings = 3;
    profile->playlists = QList<SimplifiedPlaylist>{SimplifiedPlaylist{.id = u"p"_s, .name = u"Mine"_s}};
    profile->savedTracksAmount = 27;

    const QJsonObject encoded = Json::encode(*profile).toObject();
    QCOMPARE(encoded.keys(),
             (QStringList{u"display_name"_s, u"external_urls"_s, u"followers"_s, u"id"_s, u"images"_s, u"product"_s,
                          u"uri"_s}));
}

void RecordsTest::tokenReply()
{
    const QJsonValue reply = loadFixture(u"token.json"_s);
    const Result<AuthResponse> full = Json::decode<AuthResponse>(reply);
    QVERIFY(full);
    QCOMPARE(full->accessToken, u"BQD3x9Lm2kPq7RtVw0YzA5bCd8EfGh1IjKl4MnOp6QrSt9UvWx2YzAb"_s);
    QCOMPARE(full->tokenType, u"Bearer"_s);
    QCOMPARE(full->scope, u"user-read-private user-library-read user-library-modify playlist-read-private"_s);
    QCOMPARE(full->expiresInSeconds, 3600);
    QCOMPARE(full->refreshToken, u"AQB7c2Ed5Fg8Hi1Jk4Lm7No0Pq3Rs6Tu9Vw2Xy5Za8Bc1De4Fg7Hi0Jk"_s);

    // A refresh-grant reply may keep the old refresh token by leaving it out.
    const Result<AuthResponse> refreshed = Json::decode<AuthResponse>(edited(reply, u"refresh_token"_s, removed));
    QVERIFY(refreshed);
    QVERIFY(!refreshed->refreshToken);
}

void RecordsTest::decodingFailures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("replacement");
    QTest::addColumn<QString>("keyPath");

    const QString saved = u"saved_tracks.json"_s;
    QTest::newRow("fractional page total") << saved << u"total"_s << QJsonValue(27.5) << u"total"_s;
    QTest::newRow("page without items") << saved << u"items"_s << removed << u"items"_s;
    QTest::newRow("items not a list") << saved << u"items"_s << QJsonValue(QJsonObject()) << u"items"_s;

    const QString profile = u"profile.json"_s;
    QTest::newRow("profile without id") << profile << u"id"_s << removed << u"id"_s;
    QTest::newRow("followers without total") << profile << u"followers/total"_s << removed << u"followers.total"_s;

    QTest::newRow("followed artists without total")
        << u"followed_artists.json"_s << u"artists/total"_s << removed << u"artists.total"_s;

    const QString token = u"token.json"_s;
    QTest::newRow("token without scope") << token << u"scope"_s << removed << u"scope"_s;
    QTest::newRow("lifetime as text") << token << u"expires_in"_s << QJsonValue(u"3600"_s) << u"expires_in"_s;
}

void RecordsTest::decodingFailures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, path);
    QFETCH(QJsonValue, replacement);
    QFETCH(QString, keyPath);

    const Result<QJsonValue> decoded = reencoders.value(fixture)(edited(loadFixture(fixture), path, replacement));
    QVERIFY(!decoded);
    QCOMPARE(decoded.error().kind(), APIError::Kind::decoding);
    QCOMPARE(decoded.error().keyPath(), keyPath);
}

void RecordsTest::reportedFailure_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("reason");

    const QJsonValue null(QJsonValue::Null);
    const QString token = u"token.json"_s;
    QTest::newRow("required key missing")
        << token << Edits{{u"scope"_s, removed}} << u"scope"_s << u"required key is missing"_s;
    QTest::newRow("required value null") << token << Edits{{u"scope"_s, null}} << u"scope"_s
                                         << u"required value is null"_s;
    QTest::newRow("optional of the wrong type")
        << token << Edits{{u"refresh_token"_s, QJsonValue(7)}} << u"refresh_token"_s << u"expected a string"_s;
    QTest::newRow("defaulted list of the wrong type")
        << u"profile.json"_s << Edits{{u"images"_s, QJsonObject()}} << u"images"_s << u"expected an array"_s;
    QTest::newRow("wrapped record null") << u"followed_artists.json"_s << Edits{{u"artists"_s, null}} << u"artists"_s
                                         << u"required value is null"_s;

    // Two bad fields: the record's own field order decides, not the keys' alphabet.
    QTest::newRow("scope before lifetime")
        << token << Edits{{u"expires_in"_s, QJsonValue(u"3600"_s)}, {u"scope"_s, removed}} << u"scope"_s
        << u"required key is missing"_s;
    QTest::newRow("id before display name")
        << u"profile.json"_s << Edits{{u"display_name"_s, QJsonValue(42)}, {u"id"_s, removed}} << u"id"_s
        << u"required key is missing"_s;
    QTest::newRow("page total before items")
        << u"saved_tracks.json"_s << Edits{{u"items"_s, QJsonObject()}, {u"total"_s, QJsonValue(27.5)}} << u"total"_s
        << u"expected a whole number"_s;
}

void RecordsTest::reportedFailure()
{
    QFETCH(QString, fixture);
    QFETCH(Edits, edits);
    QFETCH(QString, keyPath);
    QFETCH(QString, reason);

    QJsonValue json = loadFixture(fixture);
    for (const auto &[path, replacement] : edits)
        json = edited(json, path, replacement);
    const Result<QJsonValue> decoded = reencoders.value(fixture)(json);
    QVERIFY(!decoded);
    QCOMPARE(decoded.error().kind(), APIError::Kind::decoding);
    QCOMPARE(decoded.error().keyPath(), keyPath);
    QCOMPARE(decoded.error().reason(), reason);
}

void RecordsTest::entriesSkippedAlone_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("replacement");
    // Where the log names the bad entry; empty for entries skipped without a word or kept.
    QTest::addColumn<QString>("loggedPath");
    QTest::addColumn<qsizetype>("entries");

    const QString saved = u"saved_tracks.json"_s;
    const QJsonValue null(QJsonValue::Null);
    QTest::newRow("track without uri") << saved << u"items/1/track/uri"_s << removed << u"items[1].track.uri"_s << 2LL;
    QTest::newRow("track with null uri") << saved << u"items/1/track/uri"_s << null << u"items[1].track.uri"_s << 2LL;
    QTest::newRow("track without id") << saved << u"items/1/track/id"_s << removed << u"items[1].track.id"_s << 2LL;
    QTest::newRow("track without name") << saved << u"items/0/track/name"_s << removed << u"items[0].track.name"_s
                                        << 2LL;
    QTest::newRow("fractional image height") << saved << u"items/0/track/album/images/1/height"_s << QJsonValue(300.5)
                                             << u"items[0].track.album.images[1].height"_s << 2LL;
    QTest::newRow("optional of the wrong type")
        << saved << u"items/0/track/preview_url"_s << QJsonValue(42) << u"items[0].track.preview_url"_s << 2LL;
    QTest::newRow("one artist not an object")
        << saved << u"items/0/track/artists/1"_s << QJsonValue(u"Mira"_s) << u"items[0].track.artists[1]"_s << 2LL;
    QTest::newRow("link without spotify url") << saved << u"items/0/track/external_urls/spotify"_s << removed
                                              << u"items[0].track.external_urls.spotify"_s << 2LL;
    QTest::newRow("item without track") << saved << u"items/2/track"_s << removed << u"items[2].track"_s << 2LL;
    QTest::newRow("null entry") << saved << u"items/1"_s << null << QString() << 2LL;
    QTest::newRow("null track") << saved << u"items/1/track"_s << null << QString() << 2LL;
    QTest::newRow("local file") << saved << u"items/1/track/is_local"_s << QJsonValue(true) << QString() << 2LL;
    QTest::newRow("null id") << saved << u"items/1/track/id"_s << null << QString() << 2LL;
    QTest::newRow("album without markets")
        << saved << u"items/2/track/album/available_markets"_s << removed << QString() << 3LL;
    QTest::newRow("album without date") << saved << u"items/2/track/album/release_date"_s << removed << QString()
                                        << 3LL;
    QTest::newRow("album without type") << saved << u"items/2/track/album/album_type"_s << null << QString() << 3LL;
    QTest::newRow("album without artists") << saved << u"items/2/track/album/artists"_s << removed << QString() << 3LL;
    QTest::newRow("album without images") << saved << u"items/2/track/album/images"_s << removed << QString() << 3LL;
    QTest::newRow("album with null images") << saved << u"items/2/track/album/images"_s << null << QString() << 3LL;
    QTest::newRow("album with null artists") << saved << u"items/2/track/album/artists"_s << null << QString() << 3LL;

    const QString playlists = u"playlists.json"_s;
    QTest::newRow("playlist without track count")
        << playlists << u"items/0/tracks"_s << removed << u"items[0].tracks"_s << 2LL;
    QTest::newRow("playlist with null track count")
        << playlists << u"items/0/tracks"_s << null << u"items[0].tracks"_s << 2LL;
    QTest::newRow("owner without id") << playlists << u"items/2/owner/id"_s << removed << u"items[2].owner.id"_s << 2LL;
    QTest::newRow("image without url") << playlists << u"items/0/images/2/url"_s << removed
                                       << u"items[0].images[2].url"_s << 2LL;
    QTest::newRow("null playlist") << playlists << u"items/1"_s << null << QString() << 2LL;

    QTest::newRow("recommended track without uri")
        << u"recommendations.json"_s << u"tracks/1/uri"_s << removed << u"tracks[1].uri"_s << 1LL;
}

// One entry that cannot be used costs that entry, not the reply.
void RecordsTest::entriesSkippedAlone()
{
    QFETCH(QString, fixture);
    QFETCH(QString, path);
    QFETCH(QJsonValue, replacement);
    QFETCH(QString, loggedPath);
    QFETCH(qsizetype, entries);

    if (loggedPath.isEmpty())
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    else
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(u"Skipped an entry: .*\"%1\""_s.arg(QRegularExpression::escape(loggedPath))));
    QCOMPARE(entryCounters.value(fixture)(edited(loadFixture(fixture), path, replacement)), std::optional(entries));
}

void RecordsTest::playlistTrackCountFromEitherSummary_data()
{
    QTest::addColumn<QJsonValue>("tracks");
    QTest::addColumn<QJsonValue>("items");
    QTest::addColumn<qint64>("total");

    const QJsonObject summary{{u"href"_s, u"https://api.spotify.com/v1/playlists/p/tracks"_s}, {u"total"_s, 9}};
    QTest::newRow("tracks") << QJsonValue(summary) << removed << 9LL;
    // Since 2026 development-mode apps get "items" and a null "tracks".
    QTest::newRow("items, tracks null") << QJsonValue(QJsonValue::Null) << QJsonValue(summary) << 9LL;
    QTest::newRow("items, tracks missing") << removed << QJsonValue(summary) << 9LL;
}

void RecordsTest::playlistTrackCountFromEitherSummary()
{
    QFETCH(QJsonValue, tracks);
    QFETCH(QJsonValue, items);
    QFETCH(qint64, total);

    const QJsonValue playlist =
        edited(edited(loadFixture(u"playlists.json"_s)[u"items"][0], u"tracks"_s, tracks), u"items"_s, items);
    const Result<SimplifiedPlaylist> decoded = Json::decode<SimplifiedPlaylist>(playlist);
    QVERIFY(decoded);
    QCOMPARE(decoded->tracksAmountWrapper.total, total);
}

void RecordsTest::deviceRestriction_data()
{
    QTest::addColumn<QJsonValue>("restricted");
    // Nothing when the device does not decode.
    QTest::addColumn<std::optional<bool>>("isRestricted");

    QTest::newRow("missing") << removed << std::optional(false);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional(false);
    QTest::newRow("true") << QJsonValue(true) << std::optional(true);
    QTest::newRow("false") << QJsonValue(false) << std::optional(false);
    QTest::newRow("text") << QJsonValue(u"true"_s) << std::optional<bool>();
}

void RecordsTest::deviceRestriction()
{
    QFETCH(QJsonValue, restricted);
    QFETCH(std::optional<bool>, isRestricted);

    const QJsonValue device = edited(QJsonObject{{u"id"_s, u"d1"_s}}, u"is_restricted"_s, restricted);
    const Result<Device> decoded = Json::decode<Device>(device);
    QCOMPARE(decoded ? std::optional(decoded->isRestricted) : std::nullopt, isRestricted);
    if (!decoded)
        QCOMPARE(decoded.error().keyPath(), u"is_restricted"_s);
}

void RecordsTest::encodingKeepsTheWireKeys_data()
{
    QTest::addColumn<QString>("fixture");
    for (auto it = reencoders.cbegin(); it != reencoders.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void RecordsTest::encodingKeepsTheWireKeys()
{
    QFETCH(QString, fixture);
    const Reencoder reencode = reencoders.value(fixture);

    const QJsonValue original = loadFixture(fixture);
    const Result<QJsonValue> encoded = reencode(original);
    QVERIFY(encoded);
    QVERIFY(isPartOf(*encoded, original));

    const Result<QJsonValue> again = reencode(*encoded);
    QVERIFY(again);
    QCOMPARE(*again, *encoded);
}

void RecordsTest::storedForm_data()
{
    QTest::addColumn<std::optional<QByteArray>>("encoded");
    QTest::addColumn<QByteArray>("expected");

    // Keys sorted, absent optionals left out, defaulted members always written.
    QTest::newRow("bare album") << Json::toBytes(Album{.name = u"A"_s})
                                << QByteArray(R"({"artists":[],"images":[],"name":"A"})");
    QTest::newRow("bare track") << Json::toBytes(track(u"t1"_s, u"T"_s))
                                << QByteArray(R"({"id":"t1","name":"T","uri":"spotify:track:T"})");
    QTest::newRow("track in full")
        << Json::toBytes(Track{.album = Album{.albumType = u"single"_s, .name = u"A"_s, .releaseDate = u"2009"_s},
                               .artists = QList<Artist>{Artist{.id = u"a1"_s}},
                               .externalURLs = ExternalURLs{.spotify = u"s"_s},
                               .id = u"t1"_s,
                               .name = u"T"_s,
                               .previewURL = u"p"_s,
                               .durationMs = 1000,
                               .isExplicit = false,
                               .uri = u"u"_s})
        << QByteArray(R"({"album":{"album_type":"single","artists":[],"images":[],"name":"A","release_date":"2009"},)"
                      R"("artists":[{"id":"a1"}],"duration_ms":1000,"explicit":false,"external_urls":{"spotify":"s"},)"
                      R"("id":"t1","name":"T","preview_url":"p","uri":"u"})");
    QTest::newRow("image without sizes") << Json::toBytes(image(u"i"_s, std::nullopt)) << QByteArray(R"({"url":"i"})");
    QTest::newRow("device without id") << Json::toBytes(Device{}) << QByteArray(R"({"is_restricted":false})");
    QTest::newRow("devices") << Json::toBytes(DevicesWrapper{.devices = {Device{.id = u"d1"_s, .isRestricted = true}}})
                             << QByteArray(R"({"devices":[{"id":"d1","is_restricted":true}]})");
    QTest::newRow("bare profile") << Json::toBytes(UserProfile{.id = u"u1"_s, .uri = u"spotify:user:u1"_s})
                                  << QByteArray(R"({"id":"u1","images":[],"uri":"spotify:user:u1"})");
    QTest::newRow("playlist with empty images")
        << Json::toBytes(SimplifiedPlaylist{.id = u"p1"_s, .images = QList<SpotifyImage>{}})
        << QByteArray(R"({"external_urls":{"spotify":""},"id":"p1","images":[],"name":"",)"
                      R"("owner":{"id":""},"tracks":{"total":0}})");
    QTest::newRow("first page") << Json::toBytes(TracksWrapper{.href = u"h"_s, .next = u"n"_s})
                                << QByteArray(R"({"href":"h","items":[],"limit":0,"next":"n","offset":0,"total":0})");
    QTest::newRow("saved track") << Json::toBytes(SavedTrack{.track = track(u"t1"_s, u"T"_s)})
                                 << QByteArray(R"({"track":{"id":"t1","name":"T","uri":"spotify:track:T"}})");
    QTest::newRow("token without refresh")
        << Json::toBytes(
               AuthResponse{.accessToken = u"a"_s, .tokenType = u"Bearer"_s, .scope = u"s"_s, .expiresInSeconds = 3600})
        << QByteArray(R"({"access_token":"a","expires_in":3600,"scope":"s","token_type":"Bearer"})");
}

// The byte form is what settings hold: a change here loses what users stored.
void RecordsTest::storedForm()
{
    QFETCH(std::optional<QByteArray>, encoded);
    QFETCH(QByteArray, expected);

    QVERIFY(encoded);
    QCOMPARE(*encoded, expected);
}

void RecordsTest::playlistRoundTrip_data()
{
    QTest::addColumn<SimplifiedPlaylist>("playlist");

    const SimplifiedPlaylist playlist{
        .id = u"5Hq2Vb8TnLc0YwZr4MkP1e"_s,
        .name = u"Road Trip"_s,
        .openPlaylistURL = {.spotify = u"https://open.spotify.com/playlist/5Hq2Vb8TnLc0YwZr4MkP1e"_s},
        .tracksAmountWrapper = {.total = 18},
        .owner = {.id = u"noa.lindqvist"_s},
    };
    SimplifiedPlaylist withImages = playlist;
    withImages.images = QList<SpotifyImage>{image(u"https://i.scdn.co/image/a"_s, 640),
                                            image(u"https://i.scdn.co/image/b"_s, std::nullopt)};
    SimplifiedPlaylist withEmptyImages = playlist;
    withEmptyImages.images = QList<SpotifyImage>{};

    QTest::newRow("without images") << playlist;
    QTest::newRow("with images") << withImages;
    QTest::newRow("with empty images") << withEmptyImages;
}

void RecordsTest::playlistRoundTrip()
{
    QFETCH(SimplifiedPlaylist, playlist);

    const QJsonObject encoded = Json::encode(playlist).toObject();
    QCOMPARE(encoded.contains(u"images"), playlist.images.has_value());

    const Result<SimplifiedPlaylist> decoded = Json::decode<SimplifiedPlaylist>(encoded);
    QVERIFY(decoded);
    QCOMPARE(*decoded, playlist);
}

void RecordsTest::preferredImageURL_data()
{
    QTest::addColumn<QList<SpotifyImage>>("images");
    QTest::addColumn<std::optional<QUrl>>("expected");

    const QString large = u"https://i.scdn.co/image/large"_s;
    const QString medium = u"https://i.scdn.co/image/medium"_s;
    const QString small = u"https://i.scdn.co/image/small"_s;

    QTest::newRow("largest first") << QList{image(large, 640), image(medium, 300), image(small, 60)}
                                   << std::optional(QUrl(large));
    QTest::newRow("smallest first") << QList{image(small, 60), image(medium, 300)} << std::optional(QUrl(medium));
    QTest::newRow("unknown height before a large one")
        << QList{image(small, std::nullopt), image(medium, 300)} << std::optional(QUrl(medium));
    QTest::newRow("no heights") << QList{image(medium, std::nullopt), image(small, std::nullopt)}
                                << std::optional(QUrl(medium));
    QTest::newRow("all small") << QList{image(small, 64), image(medium, 299)} << std::optional(QUrl(small));
    QTest::newRow("none") << QList<SpotifyImage>{} << std::optional<QUrl>();
    QTest::newRow("chosen url not a URL")
        << QList{image(u"https://i.scdn.co/image/a b"_s, 640), image(small, 60)} << std::optional<QUrl>();
    QTest::newRow("chosen url empty") << QList{image(QString(), 640)} << std::optional<QUrl>();
}

void RecordsTest::preferredImageURL()
{
    QFETCH(QList<SpotifyImage>, images);
    QFETCH(std::optional<QUrl>, expected);

    QCOMPARE(::preferredImageURL(images), expected);
}

void RecordsTest::releaseYear_data()
{
    QTest::addColumn<QString>("releaseDate");
    QTest::addColumn<std::optional<QString>>("expected");

    QTest::newRow("day") << u"1998-07-21"_s << std::optional(u"1998"_s);
    QTest::newRow("month") << u"2009-03"_s << std::optional(u"2009"_s);
    QTest::newRow("year") << u"1998"_s << std::optional(u"1998"_s);
    QTest::newRow("empty") << QString() << std::optional<QString>();
    QTest::newRow("leading dash") << u"-07"_s << std::optional(u"07"_s);
    QTest::newRow("only dashes") << u"--"_s << std::optional<QString>();
}

void RecordsTest::releaseYear()
{
    QFETCH(QString, releaseDate);
    QFETCH(std::optional<QString>, expected);

    QCOMPARE(Album{.releaseDate = releaseDate}.releaseYear(), expected);
}

void RecordsTest::trackIdentity_data()
{
    QTest::addColumn<Track>("lhs");
    QTest::addColumn<Track>("rhs");
    QTest::addColumn<bool>("same");

    QTest::newRow("same id, different names") << track(u"3Fq9"_s, u"Live"_s) << track(u"3Fq9"_s, u"Studio"_s) << true;
    QTest::newRow("different ids, same name") << track(u"3Fq9"_s, u"Live"_s) << track(u"0Lm5"_s, u"Live"_s) << false;
}

void RecordsTest::trackIdentity()
{
    QFETCH(Track, lhs);
    QFETCH(Track, rhs);
    QFETCH(bool, same);

    QCOMPARE(lhs == rhs, same);
    QCOMPARE(QSet<Track>({lhs, rhs}).size(), same ? 1 : 2);
    if (same)
        QCOMPARE(qHash(lhs, 17), qHash(rhs, 17));
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "RecordsTest.moc"
