#pragma once

#include "InjectionKey.h"

class UserDefaultsManaging;
class TracksStorageManaging;
class GenreSelectionStorageManaging;
class PlaylistSelectionStorageManaging;
class OnboardingStorageManaging;

// The process-wide service container. Models and views look a service up at
// the moment of use (directly or through Injected) and never keep it.
struct InjectedValues
{
    static InjectionKey<UserDefaultsManaging> userDefaultsManager;
    static InjectionKey<TracksStorageManaging> tracksStorageManager;
    static InjectionKey<GenreSelectionStorageManaging> genreSelectionStorageManager;
    static InjectionKey<PlaylistSelectionStorageManaging> playlistSelectionStorageManager;
    static InjectionKey<OnboardingStorageManaging> onboardingStorageManager;
};
