#pragma once

#include "Song.h"

#include <QObject>

// What the card stack shows: the current song, a spinner, an error, or the end of the list.
class MusicCardStackViewState
{
    Q_GADGET
    QML_VALUE_TYPE(musicCardStackViewState)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(Song song READ song CONSTANT)

public:
    enum class Kind { Loaded, IsLoadingSong, Error, HasGotToTheEndOfSongs };
    Q_ENUM(Kind)

    MusicCardStackViewState() = default;
    static MusicCardStackViewState loaded(Song song);
    static MusicCardStackViewState isLoadingSong() { return MusicCardStackViewState(Kind::IsLoadingSong); }
    static MusicCardStackViewState error() { return MusicCardStackViewState(Kind::Error); }
    static MusicCardStackViewState hasGotToTheEndOfSongs() { return MusicCardStackViewState(Kind::HasGotToTheEndOfSongs); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The loaded song; an empty one in the other states.
    [[nodiscard]] Song song() const { return m_song.value_or(Song{}); }

    friend bool operator==(const MusicCardStackViewState &, const MusicCardStackViewState &) = default;

private:
    explicit MusicCardStackViewState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::IsLoadingSong;
    std::optional<Song> m_song;
};

// QML reads a value type's enumerations through a named namespace: MusicCardStackViewState.Loaded.
namespace MusicCardStackViewStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(MusicCardStackViewState)
QML_NAMED_ELEMENT(MusicCardStackViewState)
} // namespace MusicCardStackViewStateForeign
