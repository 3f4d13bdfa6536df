#include "TunvexApp.h"

#include "App/Translations.h"
#include "Auth/AuthManager.h"
#include "MainScreen/TrackSaveManager.h"
#include "Networking/SharedNetworkAccessManagerFactory.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsSuite.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>

namespace {

Navigator::Screen firstScreen()
{
    // Without a settings store it can write, the app would forget every swipe.
    if (!UserDefaultsSuite::prepare())
        qFatal("Failed to initialize UserDefaults with the provided App Group identifier.");
    return AuthManager::shared().isUserSignedIn() ? Navigator::Screen::Main : Navigator::Screen::Login;
}

} // namespace

TunvexApp::TunvexApp() : m_navigator(firstScreen())
{
    QObject::connect(&AuthManager::shared(), &AuthManager::signedOut, &m_navigator,
                     [this] { m_navigator.navigate(Navigator::Screen::Login); });
    installTranslations(*QCoreApplication::instance());
    // The first request that goes through after a launch also sends the likes left over.
    TrackSaveManager::retryOnEverySuccessfulRequest();
}

bool TunvexApp::show(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    SharedNetworkAccessManagerFactory::install(engine);
    engine.setInitialProperties({
        {QStringLiteral("navigator"), QVariant::fromValue(&m_navigator)},
        {QStringLiteral("loadingViewModel"), QVariant::fromValue(&m_loadingViewModel)},
        {QStringLiteral("storageWarning"), QVariant::fromValue(&m_storageWarning)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tunvex/App/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
