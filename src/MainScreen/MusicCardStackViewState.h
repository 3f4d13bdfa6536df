#pragma once

#include "Song.h"

#include <QObject>

// QML reads the kinds as MusicCardStackViewState.Loaded. They live in a namespace
// of their own so that QML's tools do not take the value type for the namespace.
namespace MusicCardStackViewStateKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(MusicCardStackViewState)

enum class Kind { Loaded, IsLoadingSong, Error, HasGotToTheEndOfSongs };
Q_ENUM_NS(Kind)

} // namespace MusicCardStackViewStateKinds

// What the card stack shows: the current song, a spinner, an error, or the end of the list.
class MusicCardStackViewState
{
    Q_GADGET
    QML_VALUE_TYPE(musicCardStackViewState)
    // A number to QML: Qt 6.4's compiled bindings cannot read an enumeration from a value type.
    Q_PROPERTY(int kind READ kindNumber CONSTANT)
    Q_PROPERTY(Song song READ song CONSTANT)

public:
    using Kind = MusicCardStackViewStateKinds::Kind;

    MusicCardStackViewState() = default;
    static MusicCardStackViewState loaded(Song song);
    static MusicCardStackViewState isLoadingSong() { return MusicCardStackViewState(Kind::IsLoadingSong); }
    static MusicCardStackViewState error() { return MusicCardStackViewState(Kind::Error); }
    static MusicCardStackViewState hasGotToTheEndOfSongs()
    {
        return MusicCardStackViewState(Kind::HasGotToTheEndOfSongs);
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] int kindNumber() const { return int(m_kind); }
    // The loaded song; an empty one in the other states.
    [[nodiscard]] Song song() const { return m_song.value_or(Song{}); }

    friend bool operator==(const MusicCardStackViewState &, const MusicCardStackViewState &) = default;

private:
    explicit MusicCardStackViewState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::IsLoadingSong;
    std::optional<Song> m_song;
};
