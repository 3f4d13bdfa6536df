/*
 * Decides the Web API generation from the configured mode, and in automatic mode from a list of
 * client ids kept in the settings store. switchToDevelopment() appends the configured id to that
 * list, after which current() gives development for it, and canSwitch() turns false, in this
 * launch and later ones.
 */
#include "APIGenerationManager.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"
#include "Shared/Log.h"

#include <QStringList>

namespace {

QStringList developmentModeClientIds()
{
    // A missing setting reads as an empty list, so no client id counts as development.
    return InjectedValues::userDefaultsManager.currentValue()
        ->getValue<QStringList>(UserDefaultsKey::developmentModeClientIds)
        .value_or(QStringList());
}

} // namespace

APIGeneration APIGenerationManager::current() const
{
    const auto configuration = InjectedValues::appConfiguration.currentValue();
    switch (configuration->apiMode) {
    case AppConfiguration::APIMode::extended:
        return APIGeneration::extended;
    case AppConfiguration::APIMode::development:
        return APIGeneration::development;
    case AppConfiguration::APIMode::automatic:
        break;
    }
    // Automatic mode only: development when the configured id is on the stored list, extended
    // otherwise.
    return developmentModeClientIds().contains(configuration->clientId) ? APIGeneration::development
                                                                        : APIGeneration::extended;
}

bool APIGenerationManager::canSwitch() const
{
    // False in a fixed mode and once the id is listed.
    return InjectedValues::appConfiguration.currentValue()->apiMode == AppConfiguration::APIMode::automatic
        && current() == APIGeneration::extended;
}

void APIGenerationManager::switchToDevelopment()
{
    // Stops an id being appended twice and keeps a fixed mode's setting untouched.
    if (!canSwitch())
        return;
    const QString clientId = InjectedValues::appConfiguration.currentValue()->clientId;
    QStringList clientIds = developmentModeClientIds();
    clientIds.append(clientId);
    InjectedValues::userDefaultsManager.currentValue()->setValue(clientIds, UserDefaultsKey::developmentModeClientIds);
    qCInfo(lcNetworking) << "The Web API refused a route of the extended generation; this registration"
                         << "is in development mode, and requests use its routes from now on.";
}
