/*
 * Builds the states that carry a payload, setting it only for their own kind so that member-wise
 * equality compares like with like, and sorts every kind into loading or settled.
 */
#include "MainScreenViewState.h"

MainScreenViewState MainScreenViewState::isLoadingRecommendedTracksForType(RecommendedType type)
{
    MainScreenViewState state(Kind::IsLoadingRecommendedTracksForType);
    state.m_recommendedType = type;
    return state;
}

MainScreenViewState MainScreenViewState::loaded(QList<Track> tracks)
{
    MainScreenViewState state(Kind::Loaded);
    state.m_tracks = std::move(tracks);
    return state;
}

bool MainScreenViewState::isLoading() const
{
    switch (m_kind) {
    case Kind::IsLoadingRecommendedTracksForType:
    case Kind::IsFetchingAllPlaylists:
    case Kind::IsLoadingTracks:
        return true;
    case Kind::Loaded:
    case Kind::Error:
    case Kind::NoNewTracks:
        return false;
    }
    // Every kind returns above, so this is reached only for a value outside the enumeration.
    Q_UNREACHABLE();
    return false;
}
