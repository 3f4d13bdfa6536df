#include "DemoBackend.h"
#include "Networking/SharedNetworkAccessManagerFactory.h"
#include "PlatformRecorder.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        SharedNetworkAccessManagerFactory::install(*engine);
        DemoBackend::install();
        PlatformRecorder::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tunvex_qml, Setup)

#include "QuickTestMain.moc"
