#include "MusicCardStackViewState.h"

MusicCardStackViewState MusicCardStackViewState::loaded(Song song)
{
    MusicCardStackViewState state(Kind::Loaded);
    state.m_song = std::move(song);
    return state;
}
