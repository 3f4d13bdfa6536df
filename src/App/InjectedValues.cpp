#include "InjectedValues.h"

#include "App/AppConfiguration.h"
#include "Auth/AuthClient.h"
#include "MainScreen/ImageFetchManager.h"
#include "MainScreen/SongPreviewDataFetcher.h"
#include "MainScreen/TrackSaveManager.h"
#include "Networking/APIGenerationManager.h"
#include "Networking/PlayerClient.h"
#include "Networking/TracksClient.h"
#include "Networking/UsersProfileClient.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/InMemorySecretStore.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PendingSavesStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"
#include "Shared/Platform/HapticsManager.h"
#include "Shared/Platform/URLOpener.h"

namespace {

template<class Interface, class Service>
std::shared_ptr<Interface> makeDefault()
{
    return std::make_shared<Service>();
}

} // namespace

constinit InjectionKey<const AppConfiguration> InjectedValues::appConfiguration{
    &makeDefault<const AppConfiguration, AppConfiguration>};
constinit InjectionKey<UserDefaultsManaging> InjectedValues::userDefaultsManager{
    &makeDefault<UserDefaultsManaging, UserDefaultsManager>};
// main() installs the keychain's store, read before the QML engine starts;
// elsewhere (tests, tools) secrets stay in memory.
constinit InjectionKey<SecretStoring> InjectedValues::secretStore{&makeDefault<SecretStoring, InMemorySecretStore>};
constinit InjectionKey<TracksStorageManaging> InjectedValues::tracksStorageManager{
    &makeDefault<TracksStorageManaging, TracksStorageManager>};
constinit InjectionKey<GenreSelectionStorageManaging> InjectedValues::genreSelectionStorageManager{
    &makeDefault<GenreSelectionStorageManaging, GenreSelectionStorageManager>};
constinit InjectionKey<PlaylistSelectionStorageManaging> InjectedValues::playlistSelectionStorageManager{
    &makeDefault<PlaylistSelectionStorageManaging, PlaylistSelectionStorageManager>};
constinit InjectionKey<PendingSavesStorageManaging> InjectedValues::pendingSavesStorageManager{
    &makeDefault<PendingSavesStorageManaging, PendingSavesStorageManager>};
constinit InjectionKey<AuthorizationProtocol> InjectedValues::authClient{
    &makeDefault<AuthorizationProtocol, AuthClient>};
constinit InjectionKey<UserProfileProtocol> InjectedValues::usersProfileClient{
    &makeDefault<UserProfileProtocol, UsersProfileClient>};
constinit InjectionKey<APIGenerationManager> InjectedValues::apiGenerationManager{
    &makeDefault<APIGenerationManager, APIGenerationManager>};
constinit InjectionKey<TracksProtocol> InjectedValues::tracksClient{&makeDefault<TracksProtocol, TracksClient>};
constinit InjectionKey<PlayerProtocol> InjectedValues::playerClient{&makeDefault<PlayerProtocol, PlayerClient>};
constinit InjectionKey<TrackSaveManager> InjectedValues::trackSaveManager{
    &makeDefault<TrackSaveManager, TrackSaveManager>};
constinit InjectionKey<ImageFetching> InjectedValues::imageFetchManager{&makeDefault<ImageFetching, ImageFetchManager>};
constinit InjectionKey<SongPreviewDataFetching> InjectedValues::songPreviewDataFetcher{
    &makeDefault<SongPreviewDataFetching, SongPreviewDataFetcher>};
constinit InjectionKey<OnboardingStorageManaging> InjectedValues::onboardingStorageManager{
    &makeDefault<OnboardingStorageManaging, OnboardingStorageManager>};
constinit InjectionKey<HapticsManaging> InjectedValues::hapticsManager{&makeDefault<HapticsManaging, HapticsManager>};
constinit InjectionKey<URLOpening> InjectedValues::urlOpener{&makeDefault<URLOpening, URLOpener>};
