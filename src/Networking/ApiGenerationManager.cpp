#include "ApiGenerationManager.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"
#include "Shared/Log.h"

#include <QStringList>

namespace {

QStringList developmentModeClientIds()
{
    return InjectedValues::userDefaultsManager.currentValue()
        ->getValue<QStringList>(UserDefaultsKey::developmentModeClientIds)
        .value_or(QStringList());
}

} // namespace

ApiGeneration ApiGenerationManager::current() const
{
    const auto configuration = InjectedValues::appConfiguration.currentValue();
    switch (configuration->apiMode) {
    case AppConfiguration::ApiMode::extended:
        return ApiGeneration::extended;
    case AppConfiguration::ApiMode::development:
        return ApiGeneration::development;
    case AppConfiguration::ApiMode::automatic:
        break;
    }
    return developmentModeClientIds().contains(configuration->clientId) ? ApiGeneration::development
                                                                        : ApiGeneration::extended;
}

bool ApiGenerationManager::canSwitch() const
{
    return InjectedValues::appConfiguration.currentValue()->apiMode == AppConfiguration::ApiMode::automatic
        && current() == ApiGeneration::extended;
}

void ApiGenerationManager::switchToDevelopment()
{
    if (!canSwitch())
        return;
    const QString clientId = InjectedValues::appConfiguration.currentValue()->clientId;
    QStringList clientIds = developmentModeClientIds();
    clientIds.append(clientId);
    InjectedValues::userDefaultsManager.currentValue()->setValue(clientIds, UserDefaultsKey::developmentModeClientIds);
    qCInfo(lcNetworking) << "The Web API refused a route of the extended generation; this registration"
                         << "is in development mode, and requests use its routes from now on.";
}
