#include "App/TunvexApp.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tunvex"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    TunvexApp app;
    QQmlApplicationEngine engine;
    if (!app.show(engine))
        return 1;
    return QGuiApplication::exec();
}
