#include "App/TunvexApp.h"
#include "IsolatedStorage.h"
#include "App/InjectedValues.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryFile>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

// Starts the real root window offscreen and checks which screen it shows.
class AppWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_settings = std::make_unique<IsolatedStorage>(); }
    void init();

    void windowShowsTheNavigatorsScreen_data();
    void windowShowsTheNavigatorsScreen();
    void navigatingReplacesTheRootContent();
    void unwritableSettingsStopTheAppWithAMessage();

private:
    static QQuickWindow *rootWindow(QQmlApplicationEngine &engine);
    static QQuickItem *findItem(QQuickItem *root, QStringView name);
    static QQuickItem *visibleItem(QQuickWindow *window, QStringView name);

    std::unique_ptr<IsolatedStorage> m_settings;
};

void AppWindowTest::init()
{
    IsolatedStorage::reset();
}

QQuickWindow *AppWindowTest::rootWindow(QQmlApplicationEngine &engine)
{
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

// Items a Loader creates are visual children only, so search the item tree.
QQuickItem *AppWindowTest::findItem(QQuickItem *root, QStringView name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *AppWindowTest::visibleItem(QQuickWindow *window, QStringView name)
{
    QQuickItem *item = findItem(window->contentItem(), name);
    return item && item->isVisible() ? item : nullptr;
}

void AppWindowTest::windowShowsTheNavigatorsScreen_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("absent");

    QTest::newRow("first launch") << false << QStringLiteral("loginScreen") << QStringLiteral("mainScreen");
    QTest::newRow("signed in before") << true << QStringLiteral("mainScreen") << QStringLiteral("loginScreen");
}

void AppWindowTest::windowShowsTheNavigatorsScreen()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, shown);
    QFETCH(QString, absent);

    if (signedIn) {
        UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
        InjectedValues::secretStore.currentValue()->setSecret(SecretStoring::Secret::accessToken, QStringLiteral("token"));
    }
    TunvexApp app;
    QQmlApplicationEngine engine;
    QVERIFY(app.show(engine));
    QQuickWindow *window = rootWindow(engine);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(390, 844));
    QVERIFY(visibleItem(window, shown));
    QVERIFY(!visibleItem(window, absent));

    QQuickItem *overlay = findItem(window->contentItem(), u"loadingView");
    QCOMPARE(overlay != nullptr, !signedIn);
    if (overlay)
        QCOMPARE(overlay->opacity(), 0.0);
}

void AppWindowTest::navigatingReplacesTheRootContent()
{
    TunvexApp app;
    QQmlApplicationEngine engine;
    QVERIFY(app.show(engine));
    QQuickWindow *window = rootWindow(engine);
    QVERIFY(window);

    app.navigator()->navigate(Navigator::Screen::Main);
    QTRY_VERIFY(visibleItem(window, u"mainScreen"));
    QTRY_VERIFY(!findItem(window->contentItem(), u"loginScreen"));

    app.navigator()->navigate(Navigator::Screen::Login);
    QTRY_VERIFY(visibleItem(window, u"loginScreen"));
    QTRY_VERIFY(!findItem(window->contentItem(), u"mainScreen"));
}

void AppWindowTest::unwritableSettingsStopTheAppWithAMessage()
{
    // A regular file where the settings folder should be: the suite cannot be created.
    QTemporaryFile blocker;
    QVERIFY(blocker.open());
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker.fileName() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(TUNVEX_APP_PATH), {});
    QVERIFY(app.waitForFinished(30'000));
    QVERIFY(app.exitStatus() == QProcess::CrashExit || app.exitCode() != 0);
    QVERIFY2(app.readAllStandardError().contains("Failed to initialize UserDefaults with the provided App Group identifier."),
             "the stop names its cause");
}

QTEST_MAIN(AppWindowTest)
#include "AppWindowTest.moc"
