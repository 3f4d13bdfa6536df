#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "App/TunvexApp.h"
#include "Demo/DemoService.h"
#include "Shared/Helpers/UserDefaultsManager/InMemorySecretStore.h"
#include "Shared/Helpers/UserDefaultsManager/KeychainSecretStore.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

namespace {

// Points the app at an embedded demo service. The demo keeps its own settings
// suite and keeps tokens in memory only: the service forgets them when it stops.
bool startDemo(DemoService &service, AppConfiguration &configuration)
{
    if (!service.start())
        return false;
    QGuiApplication::setApplicationName(QStringLiteral("Tunvex Demo"));
    service.setRedirectURI(configuration.redirectURI);
    // Cards without a clip play on the demo's device: it makes them heard.
    service.setDeviceAudible(true);
    if (configuration.apiMode == AppConfiguration::APIMode::development)
        service.setAPIGeneration(DemoService::APIGeneration::development);
    configuration.clientId = service.clientId();
    configuration.clientSecret.clear();
    configuration.accountsBaseURL = service.baseURL();
    configuration.apiBaseURL = service.baseURL();
    InjectedValues::secretStore.setCurrentValue(std::make_shared<InMemorySecretStore>());
    return true;
}

// The keychain's store, read without blocking; the demo keeps its own in memory.
QCoro::Task<> installSecretStore(bool isDemo)
{
    if (isDemo)
        co_return;
    std::shared_ptr<KeychainSecretStore> store = co_await KeychainSecretStore::load();
    InjectedValues::secretStore.setCurrentValue(std::move(store));
}

} // namespace

int main(int argc, char *argv[])
{
    // Chromium refuses to start its sandbox as root (containers, CI); a flag
    // the user set is left alone.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tunvex"));
    QGuiApplication::setApplicationName(QStringLiteral("Tunvex"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    auto configuration = AppConfiguration::fromEnvironmentAndArguments(QGuiApplication::arguments());
    if (!configuration) {
        qCritical().noquote() << "tunvex:" << configuration.error();
        return 2;
    }
    DemoService demoService;
    if (configuration->isDemo && !startDemo(demoService, *configuration)) {
        qCritical("tunvex: the demo service could not listen on 127.0.0.1.");
        return 1;
    }
    InjectedValues::appConfiguration.setCurrentValue(std::make_shared<const AppConfiguration>(*configuration));

    // The app and its window come once the secrets are in: the first screen
    // depends on them. The engine goes before the app whose objects it shows.
    std::unique_ptr<TunvexApp> app;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QCoro::connect(installSecretStore(configuration->isDemo), &application, [&app, &engine] {
        app = std::make_unique<TunvexApp>();
        engine = std::make_unique<QQmlApplicationEngine>();
        if (!app->show(*engine))
            QCoreApplication::exit(1);
    });
    return QGuiApplication::exec();
}
