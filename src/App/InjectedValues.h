#pragma once

#include "InjectionKey.h"

struct AppConfiguration;
class UserDefaultsManaging;
class SecretStoring;
class TracksStorageManaging;
class GenreSelectionStorageManaging;
class PlaylistSelectionStorageManaging;
class PendingSavesStorageManaging;
class OnboardingStorageManaging;
class AuthorizationProtocol;
class UserProfileProtocol;
class TracksProtocol;
class APIGenerationManager;
class PlayerProtocol;
class ImageFetching;
class SongPreviewDataFetching;
class HapticsManaging;
class URLOpening;
class TrackSaveManager;

// The process-wide service container. Models and views look a service up at
// the moment of use (directly or through Injected) and never keep it.
struct InjectedValues
{
    static InjectionKey<const AppConfiguration> appConfiguration;
    static InjectionKey<UserDefaultsManaging> userDefaultsManager;
    static InjectionKey<SecretStoring> secretStore;
    static InjectionKey<TracksStorageManaging> tracksStorageManager;
    static InjectionKey<GenreSelectionStorageManaging> genreSelectionStorageManager;
    static InjectionKey<PlaylistSelectionStorageManaging> playlistSelectionStorageManager;
    static InjectionKey<PendingSavesStorageManaging> pendingSavesStorageManager;
    static InjectionKey<AuthorizationProtocol> authClient;
    static InjectionKey<UserProfileProtocol> usersProfileClient;
    static InjectionKey<APIGenerationManager> apiGenerationManager;
    static InjectionKey<TracksProtocol> tracksClient;
    static InjectionKey<PlayerProtocol> playerClient;
    static InjectionKey<TrackSaveManager> trackSaveManager;
    static InjectionKey<ImageFetching> imageFetchManager;
    static InjectionKey<SongPreviewDataFetching> songPreviewDataFetcher;
    static InjectionKey<OnboardingStorageManaging> onboardingStorageManager;
    static InjectionKey<HapticsManaging> hapticsManager;
    static InjectionKey<URLOpening> urlOpener;
};
