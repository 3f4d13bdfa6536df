#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

// Gives the QML engine managers that cache in the app's one HTTP cache, so a
// cover an Image shows and a cover the app downloads are fetched once.
class SharedNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // Sets the process's factory on the engine; call before it loads anything.
    static void install(QQmlEngine &engine);

    QNetworkAccessManager *create(QObject *parent) override;
};
