#include "App/AppConfiguration.h"
#include "App/Injected.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "App/SceneChangeModifier.h"
#include "App/TunvexApp.h"
#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsKey.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManaging.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Counter
{
    virtual ~Counter() = default;
    virtual int id() const { return 0; }
};

struct Substitute : Counter
{
    int id() const override { return 42; }
};

int defaultsMade = 0;

std::shared_ptr<Counter> makeCountedDefault()
{
    ++defaultsMade;
    return std::make_shared<Counter>();
}

constinit InjectionKey<Counter> readKey{&makeCountedDefault};
constinit InjectionKey<Counter> writeKey{&makeCountedDefault};

using Phase = SceneChangeModifier::ScenePhase;
using Transition = SceneChangeModifier::SceneTransitionState;

} // namespace

class AppCoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void containerCreatesDefaultOnceOnFirstRead();
    void containerReplacementIsSeenByEveryLaterRead();

    void navigatorNotifiesOnlyRealChanges_data();
    void navigatorNotifiesOnlyRealChanges();

    void sceneTransitionTable_data();
    void sceneTransitionTable();
    void sceneChangeModifierReportsChangesOnly();

    void startUpChoosesScreenFromStoredFlag_data();
    void startUpChoosesScreenFromStoredFlag();
    void startUpKeepsWhatACutSettingsFileStillHolds();
    void refusedSavesWarnOncePerSession();

    void apiModeFromEnvironmentAndArguments_data();
    void apiModeFromEnvironmentAndArguments();

private:
    std::unique_ptr<IsolatedStorage> m_settings;
};

void AppCoreTest::initTestCase()
{
    m_settings = std::make_unique<IsolatedStorage>();
}

void AppCoreTest::containerCreatesDefaultOnceOnFirstRead()
{
    const int before = defaultsMade;
    const auto first = readKey.currentValue();
    const auto second = readKey.currentValue();
    QCOMPARE(defaultsMade, before + 1);
    QCOMPARE(first.get(), second.get());
}

void AppCoreTest::containerReplacementIsSeenByEveryLaterRead()
{
    const int before = defaultsMade;
    writeKey.setCurrentValue(std::make_shared<Substitute>());
    QCOMPARE(defaultsMade, before);

    const Injected<&writeKey> field;
    QCOMPARE(field->id(), 42);
    QCOMPARE(writeKey.currentValue()->id(), 42);

    // A field reads the container at every use, so a later replacement is seen.
    writeKey.setCurrentValue(std::make_shared<Counter>());
    QCOMPARE(field->id(), 0);
    QCOMPARE(defaultsMade, before);
}

void AppCoreTest::navigatorNotifiesOnlyRealChanges_data()
{
    QTest::addColumn<Navigator::Screen>("start");
    QTest::addColumn<Navigator::Screen>("to");
    QTest::addColumn<int>("screenSignals");
    QTest::addColumn<int>("modalSignals");
    QTest::addColumn<bool>("modal");

    QTest::newRow("login to main") << Navigator::Screen::Login << Navigator::Screen::Main << 1 << 1 << true;
    QTest::newRow("login to login") << Navigator::Screen::Login << Navigator::Screen::Login << 0 << 0 << false;
    // Starting on main (signed in earlier) the modal flag is still false: only its change is reported.
    QTest::newRow("main to main") << Navigator::Screen::Main << Navigator::Screen::Main << 0 << 1 << true;
    QTest::newRow("main to login") << Navigator::Screen::Main << Navigator::Screen::Login << 1 << 0 << false;
}

void AppCoreTest::navigatorNotifiesOnlyRealChanges()
{
    QFETCH(Navigator::Screen, start);
    QFETCH(Navigator::Screen, to);
    QFETCH(int, screenSignals);
    QFETCH(int, modalSignals);
    QFETCH(bool, modal);

    Navigator navigator(start);
    QSignalSpy screenSpy(&navigator, &Navigator::currentScreenChanged);
    QSignalSpy modalSpy(&navigator, &Navigator::isMainScreenPresentedModallyChanged);
    navigator.navigate(to);
    QCOMPARE(navigator.currentScreen(), to);
    QCOMPARE(navigator.isMainScreenPresentedModally(), modal);
    QCOMPARE(screenSpy.size(), screenSignals);
    QCOMPARE(modalSpy.size(), modalSignals);

    navigator.navigate(to);
    QCOMPARE(screenSpy.size(), screenSignals);
    QCOMPARE(modalSpy.size(), modalSignals);
}

void AppCoreTest::sceneTransitionTable_data()
{
    QTest::addColumn<Phase>("from");
    QTest::addColumn<Phase>("to");
    QTest::addColumn<std::optional<Transition>>("expected");

    const auto foreground = std::optional(Transition::AppMovedToForeground);
    const auto background = std::optional(Transition::AppMovedToBackground);
    const std::optional<Transition> none;
    QTest::newRow("background to inactive") << Phase::Background << Phase::Inactive << foreground;
    QTest::newRow("background to active") << Phase::Background << Phase::Active << foreground;
    QTest::newRow("inactive to active") << Phase::Inactive << Phase::Active << foreground;
    QTest::newRow("active to active") << Phase::Active << Phase::Active << foreground;
    QTest::newRow("active to inactive") << Phase::Active << Phase::Inactive << background;
    QTest::newRow("active to background") << Phase::Active << Phase::Background << background;
    QTest::newRow("inactive to background") << Phase::Inactive << Phase::Background << background;
    QTest::newRow("background to background") << Phase::Background << Phase::Background << background;
    QTest::newRow("inactive to inactive") << Phase::Inactive << Phase::Inactive << none;
}

void AppCoreTest::sceneTransitionTable()
{
    QFETCH(Phase, from);
    QFETCH(Phase, to);
    QFETCH(std::optional<Transition>, expected);
    QCOMPARE(SceneChangeModifier::transition(from, to), expected);
}

void AppCoreTest::sceneChangeModifierReportsChangesOnly()
{
    SceneChangeModifier modifier;
    QSignalSpy spy(&modifier, &SceneChangeModifier::sceneChange);
    const Phase initial = SceneChangeModifier::phase(QGuiApplication::applicationState());
    modifier.setScenePhase(initial);
    QCOMPARE(spy.size(), 0);

    // The usual trip away and back reports each direction twice.
    const QList<Phase> trip{Phase::Active, Phase::Inactive, Phase::Background, Phase::Inactive, Phase::Active};
    for (Phase phase : trip)
        modifier.setScenePhase(phase);
    QList<Transition> reported;
    for (const QList<QVariant> &call : std::as_const(spy))
        reported.append(call.first().value<Transition>());
    QList<Transition> expected{Transition::AppMovedToBackground, Transition::AppMovedToBackground,
                               Transition::AppMovedToForeground, Transition::AppMovedToForeground};
    if (initial != Phase::Active)
        expected.prepend(Transition::AppMovedToForeground);
    QCOMPARE(reported, expected);
}

void AppCoreTest::startUpChoosesScreenFromStoredFlag_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("hasToken");
    QTest::addColumn<Navigator::Screen>("expected");

    QTest::newRow("first launch") << QVariant() << false << Navigator::Screen::Login;
    QTest::newRow("signed in") << QVariant(QByteArray("true")) << true << Navigator::Screen::Main;
    QTest::newRow("signed in, token unreadable") << QVariant(QByteArray("true")) << false << Navigator::Screen::Login;
    QTest::newRow("signed out") << QVariant(QByteArray("false")) << true << Navigator::Screen::Login;
    QTest::newRow("not JSON") << QVariant(QByteArray("tru")) << true << Navigator::Screen::Login;
    QTest::newRow("JSON of another type") << QVariant(QByteArray("1")) << true << Navigator::Screen::Login;
    QTest::newRow("a string, not bytes") << QVariant(QStringLiteral("true")) << true << Navigator::Screen::Login;
}

void AppCoreTest::startUpChoosesScreenFromStoredFlag()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, hasToken);
    QFETCH(Navigator::Screen, expected);

    IsolatedStorage::reset();
    IsolatedStorage::writeRaw(keyString(UserDefaultsKey::userSignedIn), stored);
    if (hasToken)
        InjectedValues::secretStore.currentValue()->setSecret(SecretStoring::Secret::accessToken,
                                                              QStringLiteral("token"));

    TunvexApp app;
    QCOMPARE(app.navigator()->currentScreen(), expected);
    QCOMPARE(app.navigator()->isMainScreenPresentedModally(), false);
    QCOMPARE(app.loadingViewModel()->loadingState(), LoadingViewModel::LoadingState::IsHidden);
}

void AppCoreTest::startUpKeepsWhatACutSettingsFileStillHolds()
{
    IsolatedStorage::reset();
    InjectedValues::secretStore.currentValue()->setSecret(SecretStoring::Secret::accessToken, QStringLiteral("token"));
    QFile file(IsolatedStorage::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nuserSignedIn=@ByteArray(true)\n[Gen");
    file.close();

    TunvexApp app;
    QCOMPARE(app.navigator()->currentScreen(), Navigator::Screen::Main);
    QCOMPARE(IsolatedStorage::setAsideFiles().size(), 1);
    QVERIFY(!app.storageWarning()->isShowing());
}

void AppCoreTest::refusedSavesWarnOncePerSession()
{
    IsolatedStorage::reset();
    const auto tracks = InjectedValues::tracksStorageManager.currentValue();
    {
        TunvexApp app;
        StorageWarning *warning = app.storageWarning();
        QSignalSpy changes(warning, &StorageWarning::isShowingChanged);
        tracks->saveTrackID(QStringLiteral("a"));
        QVERIFY(!warning->isShowing());

        IsolatedStorage::makeSettingsUnwritable();
        tracks->saveTrackID(QStringLiteral("b"));
        QVERIFY(warning->isShowing());
        tracks->saveTrackID(QStringLiteral("c"));
        QCOMPARE(changes.size(), 1);
        warning->dismiss();
        tracks->saveTrackID(QStringLiteral("d"));
        QVERIFY(!warning->isShowing());
        QCOMPARE(changes.size(), 2);
        // The session still reads the swipes the disk refused.
        QCOMPARE(tracks->trackIDs(), QList<QString>({"a", "b", "c", "d"}));
    }

    // The next session says it again, the first time a save is refused.
    IsolatedStorage::makeSettingsWritable();
    TunvexApp next;
    IsolatedStorage::makeSettingsUnwritable();
    tracks->saveTrackID(QStringLiteral("e"));
    QVERIFY(next.storageWarning()->isShowing());
}

void AppCoreTest::apiModeFromEnvironmentAndArguments_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<AppConfiguration::APIMode>>("mode");

    using enum AppConfiguration::APIMode;
    QTest::newRow("unset") << QByteArray() << QStringList() << std::optional(automatic);
    QTest::newRow("environment") << QByteArray("development") << QStringList() << std::optional(development);
    QTest::newRow("option over environment")
        << QByteArray("development") << QStringList{u"--api-mode"_s, u"extended"_s} << std::optional(extended);
    QTest::newRow("auto by name") << QByteArray() << QStringList{u"--api-mode=auto"_s} << std::optional(automatic);
    QTest::newRow("unknown") << QByteArray("developer") << QStringList() << std::optional<AppConfiguration::APIMode>();
    QTest::newRow("empty option") << QByteArray() << QStringList{u"--api-mode="_s}
                                  << std::optional<AppConfiguration::APIMode>();
}

void AppCoreTest::apiModeFromEnvironmentAndArguments()
{
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<AppConfiguration::APIMode>, mode);
    if (environment.isEmpty())
        qunsetenv("TUNVEX_API_MODE");
    else
        qputenv("TUNVEX_API_MODE", environment);

    const auto configuration = AppConfiguration::fromEnvironmentAndArguments(QStringList{u"tunvex"_s} + arguments);
    qunsetenv("TUNVEX_API_MODE");

    QCOMPARE(configuration.has_value(), mode.has_value());
    if (configuration)
        QCOMPARE(configuration->apiMode, *mode);
    else
        QVERIFY(configuration.error().contains(u"api-mode"_s));
}

QTEST_MAIN(AppCoreTest)
#include "AppCoreTest.moc"
