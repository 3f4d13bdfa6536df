// The Web API's and the accounts service's replies: the input is one reply
// body, decoded as every record the app requests. A record that decodes must
// come back the same from its own JSON text, as the settings store keeps some.
#include "FuzzSupport.h"

#include "Networking/Records/ArtistsWrapper.h"
#include "Networking/Records/AuthErrorResponse.h"
#include "Networking/Records/AuthResponse.h"
#include "Networking/Records/Device.h"
#include "Networking/Records/FollowedArtistsWrapper.h"
#include "Networking/Records/PlaylistsWrapper.h"
#include "Networking/Records/RecommendedTracksWrapper.h"
#include "Networking/Records/SavedTracksWrapper.h"
#include "Networking/Records/SearchTracksWrapper.h"
#include "Networking/Records/TracksWrapper.h"
#include "Networking/Records/UserProfile.h"

#include <concepts>

namespace {

// What the screens read off a record beyond its fields.
void readDerived(const Track &track)
{
    // The album's release year is read only when the track has an album. Hashing the track also
    // walks its decoded fields.
    if (track.album)
        (void)track.album->releaseYear();
    (void)qHash(track);
}

void readDerived(const UserProfile &profile)
{
    (void)profile.imageURL();
    (void)profile.name();
}

void readDerived(const PlaylistsWrapper &page)
{
    for (const SimplifiedPlaylist &playlist : page.playlists)
        (void)playlist.imageURL();
}

// Paging replies are read through their items. A saved item is read through the track it wraps, a
// plain Track directly, and any other item type goes no further.
template<class Item>
void readDerived(const PagingWrapper<Item> &page)
{
    for (const Item &item : page.tracks) {
        if constexpr (std::same_as<Item, SavedTrack>)
            readDerived(item.track);
        else if constexpr (std::same_as<Item, Track>)
            readDerived(item);
    }
}

void readDerived(const RecommendedTracksWrapper &reply)
{
    for (const Track &track : reply.tracks)
        readDerived(track);
}

// Catch-all for records with nothing derived to read. The more specific overloads above win
// whenever they match.
void readDerived(const auto &) {}

template<class T>
void decode(const QJsonValue &document)
{
    const Result<T> decoded = Json::decode<T>(document);
    // Most inputs decode as few of the types; a type that does not decode is simply skipped.
    if (!decoded)
        return;
    readDerived(*decoded);
    // The round trip is checked only for types that can be encoded, chosen at compile time.
    if constexpr (requires(const T &value) { JsonCoding<T>::encode(value); }) {
        const std::optional<QByteArray> text = Json::toBytes(*decoded);
        Fuzz::require(text.has_value(), "a decoded record has no JSON text");
        const Result<T> again = Json::fromBytes<T>(*text);
        Fuzz::require(again.has_value(), "a record's own JSON text does not decode");
        // For types without ==, only the text comparison below guards the round trip.
        if constexpr (std::equality_comparable<T>)
            Fuzz::require(*again == *decoded, "a record differs after a round trip through its JSON text");
        // Encoding the re-decoded record must give the very same bytes, so the text is stable
        // after one trip.
        Fuzz::require(Json::toBytes(*again) == text, "a record's JSON text changes after a round trip");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Result<QJsonValue> document = Json::parse(Fuzz::bytes(data, size));
    // Input that is not JSON is dropped at once, with no record tried.
    if (!document)
        return 0;
    // Each type is tried against the same parsed document independently. A failed decode of one
    // type does not stop the others.
    decode<AuthResponse>(*document);
    decode<AuthErrorResponse>(*document);
    decode<UserProfile>(*document);
    decode<PlaylistsWrapper>(*document);
    decode<SimplifiedPlaylist>(*document);
    decode<RecommendedTracksWrapper>(*document);
    decode<SearchTracksWrapper>(*document);
    decode<TracksWrapper>(*document);
    decode<SavedTracksWrapper>(*document);
    decode<ArtistsWrapper>(*document);
    decode<FollowedArtistsWrapper>(*document);
    decode<DevicesWrapper>(*document);
    decode<Track>(*document);
    decode<QList<bool>>(*document);
    return 0;
}
