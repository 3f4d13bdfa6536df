#include "InjectedValues.h"

#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/OnboardingStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

namespace {

template<class Interface, class Service>
std::shared_ptr<Interface> makeDefault()
{
    return std::make_shared<Service>();
}

} // namespace

constinit InjectionKey<UserDefaultsManaging> InjectedValues::userDefaultsManager{
    &makeDefault<UserDefaultsManaging, UserDefaultsManager>};
constinit InjectionKey<TracksStorageManaging> InjectedValues::tracksStorageManager{
    &makeDefault<TracksStorageManaging, TracksStorageManager>};
constinit InjectionKey<GenreSelectionStorageManaging> InjectedValues::genreSelectionStorageManager{
    &makeDefault<GenreSelectionStorageManaging, GenreSelectionStorageManager>};
constinit InjectionKey<PlaylistSelectionStorageManaging> InjectedValues::playlistSelectionStorageManager{
    &makeDefault<PlaylistSelectionStorageManaging, PlaylistSelectionStorageManager>};
constinit InjectionKey<OnboardingStorageManaging> InjectedValues::onboardingStorageManager{
    &makeDefault<OnboardingStorageManaging, OnboardingStorageManager>};
