/*
 * End-to-end tests of the real root window, run offscreen against the demo service that the
 * fixture serves on loopback. Before each test, init() resets storage, configuration and the
 * service's request log. Each test then builds an AppWindow and drives it the way a user would,
 * with taps, drags, key presses and JavaScript run in the sign-in web view. It checks visible
 * items by object name, the injected stores, and the requests the service logged. Helpers find the
 * card stack's current card, swipe or like it, and wait for the next card to be dealt, so the
 * steps poll the UI instead of sleeping for fixed times. main() sets up the web engine before the
 * application object exists.
 */
#include "AppWindow.h"
#include "App/InjectedValues.h"
#include "Auth/AuthManager.h"
#include "DemoServiceFixture.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/MusicCardViewModel.h"
#include "MainScreen/Song.h"
#include "Networking/UsersProfileClient.h"
#include "RecordingURLOpener.h"
#include "Shared/Helpers/UserDefaultsManager/GenreSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManaging.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryFile>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

using namespace Qt::StringLiterals;

// Registers the app's statically linked QML module, so the engine can resolve its types without
// loading a plugin file.
Q_IMPORT_QML_PLUGIN(TunvexPlugin)

using Secret = SecretStoring::Secret;

namespace {

// For one test, links go to a recording opener instead of the platform's.
struct RecordedLinks
{
    // Made fresh for each instance, so a test sees only the links it caused.
    std::shared_ptr<RecordingURLOpener> opener = std::make_shared<RecordingURLOpener>();
    // Member initialisers run before the constructor body swaps the recorder in, so this captures
    // the opener that was current and the destructor can put it back.
    decltype(InjectedValues::urlOpener.currentValue()) previous = InjectedValues::urlOpener.currentValue();

    RecordedLinks() { InjectedValues::urlOpener.setCurrentValue(opener); }
    ~RecordedLinks() { InjectedValues::urlOpener.setCurrentValue(previous); }
    // Neither copy nor move: a second instance would restore the previous opener a second time,
    // after the first had already done it.
    Q_DISABLE_COPY_MOVE(RecordedLinks)
};

} // namespace

// Starts the real root window offscreen, against the demo service as
// `tunvex --demo` does, and checks which screen it shows.
class AppWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before every test function and every data row. It gives new storage and
    // configuration as a public client, so no test sees another test's sign-in, swipes or request
    // log.
    void init() { m_fixture.reset(DemoServiceFixture::Client::publicClient); }

    void windowShowsTheNavigatorsScreen_data();
    void windowShowsTheNavigatorsScreen();
    void navigatingReplacesTheRootContent();
    void signingOutForGoodShowsTheLoginScreen();
    void signInThroughTheWebSheet_data();
    void signInThroughTheWebSheet();
    void failedSignInStaysOnTheLoginScreen();
    void signInThroughTheBrowser();
    void sheetKeepsToSignInPages_data();
    void sheetKeepsToSignInPages();
    void likesGoToTheChosenPlaylist();
    void genresPickedInTheSheetSeedTheNextDeck();
    void profileChoosesWhereLikesGoAndLogsOut();
    void playlistMadeSinceLaunchTakesLikes();
    void developmentModeSavesAndPlaysOnTheDevice_data();
    void developmentModeSavesAndPlaysOnTheDevice();
    void withoutADeviceCardsStaySwipeable();
    void cardFitsEveryWindow_data();
    void cardFitsEveryWindow();
    void signInPagesFitEveryWindow_data();
    void signInPagesFitEveryWindow();
    void unwritableSettingsStopTheAppWithAMessage();
    void refusedSavesShowTheStorageWarningOnce();

private:
    static QQuickItem *visibleItem(QQuickWindow *window, QStringView name);
    static void tap(QQuickItem *item);
    static void drag(QQuickItem *item, double fraction);
    // Dismisses the first-launch overlay, then swipes the dealt cards: right by
    // drag, right by key, left by drag. Gives the songs in that order.
    static void swipeThreeCards(QQuickWindow *window, QList<Song> &songs);
    // The id of the song on the card on top; empty while none is dealt.
    static QString currentSongId(QQuickWindow *window);
    // Likes the card on top by key; its id once the next card is dealt, empty if that never happens.
    static QString likeCurrentCard(QQuickWindow *window);
    static void openProfile(QQuickWindow *window);
    static void closeProfile(QQuickWindow *window);
    // Signed in before, first-launch overlay already seen: the app opens on the deck.
    void signInReturningUser();
    // The profile screen, then its full list of playlists.
    static void openAllPlaylists(QQuickWindow *window);
    // The login side's pieces once Connect and the acceptance page have opened the sign-in sheet.
    struct SignInSheet
    {
        QQuickItem *loginButton = nullptr;
        // QPointer, so a page that is deleted along with the login side reads as null instead of
        // dangling.
        QPointer<QObject> acceptPage;
        QPointer<QObject> sheet;
        QPointer<QObject> webView;
    };
    // Connect, accept, and wait for the consent page in the sheet.
    static void openSignInSheet(QQuickWindow *window, SignInSheet &opened);
    // Adds a link to the sheet's page and follows it.
    static void followLink(QObject *webView, const QString &href, const QString &target);
    [[nodiscard]] QStringList swipedTrackIds() const;
    // A returning user of an app registered in development mode, against a service answering as one.
    void signInDevelopmentModeUser();

    // One fixture for the whole run: its service keeps serving between tests, and init() resets
    // it.
    DemoServiceFixture m_fixture;
};

// Finds the item by object name under the content item, then turns a hidden hit into null. A null
// result means the item is either absent or not visible, so callers can QVERIFY it directly.
QQuickItem *AppWindowTest::visibleItem(QQuickWindow *window, QStringView name)
{
    QQuickItem *item = AppWindow::findItem(window->contentItem(), name);
    return item && item->isVisible() ? item : nullptr;
}

void AppWindowTest::windowShowsTheNavigatorsScreen_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("absent");

    // On first launch nothing is stored, so the navigator starts on login and the main screen must
    // not be built at all.
    QTest::newRow("first launch") << false << QStringLiteral("loginScreen") << QStringLiteral("mainScreen");
    QTest::newRow("signed in before") << true << QStringLiteral("mainScreen") << QStringLiteral("loginScreen");
}

void AppWindowTest::windowShowsTheNavigatorsScreen()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, shown);
    QFETCH(QString, absent);

    // A returning user needs the signed-in flag and a valid token together, as
    // signInReturningUser() also sets them.
    if (signedIn) {
        UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
        m_fixture.signIn();
    }
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    // 390x844 is the size the window opens with before any test resizes it.
    QCOMPARE(window->size(), QSize(390, 844));
    QVERIFY(visibleItem(window, shown));
    // Only the screen shown is built, and no popup before its first use.
    QVERIFY(!AppWindow::findItem(window->contentItem(), absent));
    // Popups are looked up as QObject children by name, since they are not items under the content
    // item.
    for (const QString &popup : {u"acceptPrivacyPolicyView"_s, u"navigationWebView"_s, u"storageWarning"_s})
        QVERIFY2(!window->findChild<QObject *>(popup), qPrintable(popup));

    // The main screen has its loading overlay, hidden; the login screen's is
    // built the first time it shows.
    QQuickItem *overlay = AppWindow::findItem(window->contentItem(), u"loadingView");
    // The signed-in row stops here. The overlay exists with opacity 0, so it is not visible even
    // though it is built.
    if (signedIn) {
        QVERIFY(overlay);
        QCOMPARE(overlay->opacity(), 0.0);
        return;
    }
    QVERIFY(!overlay);
    // The state is driven straight on the view model. QTRY polls because the overlay is created
    // and shown on later event-loop passes, not within this call.
    appWindow.app().loadingViewModel()->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
    QTRY_VERIFY(visibleItem(window, u"loadingView"));
    appWindow.app().loadingViewModel()->setLoadingState(LoadingViewModel::LoadingState::IsHidden);
    QTRY_VERIFY(!visibleItem(window, u"loadingView"));
}

void AppWindowTest::navigatingReplacesTheRootContent()
{
    // Nothing is signed in after init(), so the window starts on the login screen.
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);

    appWindow.app().navigator()->navigate(Navigator::Screen::Main);
    QTRY_VERIFY(visibleItem(window, u"mainScreen"));
    // The replaced screen is destroyed later, not within navigate(), so its absence is polled too.
    QTRY_VERIFY(!AppWindow::findItem(window->contentItem(), u"loginScreen"));

    appWindow.app().navigator()->navigate(Navigator::Screen::Login);
    QTRY_VERIFY(visibleItem(window, u"loginScreen"));
    QTRY_VERIFY(!AppWindow::findItem(window->contentItem(), u"mainScreen"));

    // The main screen a second time: a new one, built from its file again.
    appWindow.app().navigator()->navigate(Navigator::Screen::Main);
    // Polled again, since the new main screen is built asynchronously from its file.
    QTRY_VERIFY(visibleItem(window, u"mainScreen"));
    QTRY_VERIFY(!AppWindow::findItem(window->contentItem(), u"loginScreen"));
}

void AppWindowTest::developmentModeSavesAndPlaysOnTheDevice_data()
{
    QTest::addColumn<bool>("toPlaylist");

    QTest::newRow("Liked Songs") << false;
    QTest::newRow("a playlist") << true;
}

// No clips and no recommendations: cards come from searches, sound from the
// user's Spotify device, and likes go through the library and playlist-items routes.
void AppWindowTest::developmentModeSavesAndPlaysOnTheDevice()
{
    QFETCH(bool, toPlaylist);
    signInDevelopmentModeUser();
    // The service's first owned playlist. It is the target of the like only in the "a playlist"
    // row.
    const QString playlistId = m_fixture.service().ownedPlaylistId(0);
    if (toPlaylist) {
        SimplifiedPlaylist chosen;
        chosen.id = playlistId;
        // Stored before the window exists, so the deck reads the choice when it launches.
        InjectedValues::playlistSelectionStorageManager.currentValue()->saveSelectedPlaylist(chosen);
    }
    DemoService &service = m_fixture.service();
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);

    // Waits up to 10 s for the first card to be dealt.
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 10'000);
    const QString first = currentSongId(window);
    // The device starts on the top card's track without a tap; the service reports the URI in
    // spotify:track:<id> form.
    QTRY_COMPARE(service.playerState().uri, u"spotify:track:"_s + first);
    QVERIFY(service.playerState().isPlaying);
    // The device is there, so the notice stays hidden.
    QVERIFY(!visibleItem(window, u"deviceNotice"));

    // A tap on the card pauses the device, another plays on.
    tap(visibleItem(window, u"musicCard"));
    QTRY_VERIFY(!service.playerState().isPlaying);
    // last() is the most recent command the service received; it must be the pause, not some later
    // play.
    QCOMPARE(service.playerCommands().last(), u"pause"_s);
    tap(visibleItem(window, u"musicCard"));
    QTRY_VERIFY(service.playerState().isPlaying);
    QCOMPARE(service.playerState().uri, u"spotify:track:"_s + first);

    // A like moves the device on to the next card's track.
    QCOMPARE(likeCurrentCard(window), first);
    // likeCurrentCard only returns once the next card is dealt, so this is already the new top
    // card.
    const QString next = currentSongId(window);
    QTRY_COMPARE(service.playerState().uri, u"spotify:track:"_s + next);
    // Both the device moving on and the save arriving happen after the swipe, so both are polled.
    QTRY_VERIFY(toPlaylist ? service.playlistTrackURIs(playlistId).contains(u"spotify:track:"_s + first)
                           : service.savedTrackIds().contains(first));
    // In development mode a like goes to /v1/me/library by PUT, or to the playlist's /items route
    // by POST.
    const QString savePath = toPlaylist ? u"/v1/playlists/%1/items"_s.arg(playlistId) : u"/v1/me/library"_s;
    const QList<DemoService::ReceivedRequest> saves = m_fixture.requestsTo(savePath);
    // One like makes exactly one save request; a retry or a duplicate would show up here.
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().method, toPlaylist ? QByteArray("POST") : QByteArray("PUT"));
    // The URI travels in the query with its colons unencoded, so the raw bytes can be matched
    // directly.
    QVERIFY(saves.first().rawQuery.contains("uris=spotify:track:" + first.toLatin1()));
    QVERIFY(m_fixture.requestsTo(u"/v1/me/tracks"_s).isEmpty());
    // Neither the extended save route nor recommendations are asked for in development mode.
    QVERIFY(m_fixture.requestsTo(u"/v1/recommendations"_s).isEmpty());
}

// The card stays silent and says why, and the deck goes on as ever.
void AppWindowTest::withoutADeviceCardsStaySwipeable()
{
    signInDevelopmentModeUser();
    // Switched off before the window exists, so the first deal already meets no device.
    m_fixture.service().setDeviceAvailable(false);
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);

    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"deviceNotice"), 10'000);
    QCOMPARE(visibleItem(window, u"deviceNotice")->property("text").toString(),
             u"Open Spotify on a device to hear tracks"_s);
    // A missing device is not a deck error, so the stack's error item stays hidden.
    QVERIFY(!visibleItem(window, u"stackError"));
    // Silent, so the button offers play; once Spotify is open, one tap plays.
    const auto cardModel = [window] {
        return visibleItem(window, u"musicCard")->property("viewModel").value<MusicCardViewModel *>();
    };
    // The model is read afresh on each poll, since the card on top may be replaced.
    // shouldPlayMusic is false because nothing is playing.
    QTRY_VERIFY(!cardModel()->shouldPlayMusic());
    // The device returns before the tap, so the play the tap sends finds it.
    m_fixture.service().setDeviceAvailable(true);
    const QString silent = currentSongId(window);
    tap(visibleItem(window, u"musicCard"));
    QTRY_COMPARE(m_fixture.service().playerState().uri, u"spotify:track:"_s + silent);
    QVERIFY(m_fixture.service().playerState().isPlaying);
    QTRY_VERIFY(!visibleItem(window, u"deviceNotice"));
    // Gone again, so any commands for later cards would have to fail or be skipped.
    m_fixture.service().setDeviceAvailable(false);

    const QString liked = likeCurrentCard(window);
    QVERIFY(!liked.isEmpty());
    QTRY_VERIFY(m_fixture.service().savedTrackIds().contains(liked));
    // The one play of the tap; the cards dealt without a device asked nothing of it.
    const QStringList commands = m_fixture.service().playerCommands();
    // Exactly one command, the tap's play. Its text is "play", the URI, a space and more, which is
    // why startsWith ends on the space.
    QCOMPARE(commands.size(), 1);
    QVERIFY(commands.first().startsWith(u"play spotify:track:"_s + silent + u' '));
}

void AppWindowTest::cardFitsEveryWindow_data()
{
    QTest::addColumn<QSize>("size");

    // Covers sizes from a small phone in portrait up to a large landscape desktop.
    for (const QSize size : {QSize(320, 568), QSize(390, 844), QSize(800, 600), QSize(1280, 1000), QSize(2560, 1440)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// The title, the three buttons and share stay in the window whatever its size.
void AppWindowTest::cardFitsEveryWindow()
{
    QFETCH(QSize, size);
    signInReturningUser();
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    // The resize reaches the window asynchronously, so the size is polled before anything is
    // measured.
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 10'000);
    QQuickItem *card = visibleItem(window, u"musicCard");
    QVERIFY(card);
    // The card's QML exposes its parts as properties, so the test reaches them without searching
    // by name.
    const auto buttons = card->property("buttons").value<QQuickItem *>();
    const auto logo = card->property("logo").value<QQuickItem *>();
    const auto title = logo->property("titleSection").value<QQuickItem *>()->property("title").value<QQuickItem *>();
    const QList<QQuickItem *> parts{title, buttons->property("dislikeButton").value<QQuickItem *>(),
                                    buttons->property("playButton").value<QQuickItem *>(),
                                    buttons->property("likeButton").value<QQuickItem *>(),
                                    AppWindow::findItem(card, u"shareButton")};
    // Scene coordinates are window coordinates, so a part that fits inside this rect is wholly on
    // screen.
    const QRectF inside(QPointF(0, 0), QSizeF(size));
    for (QQuickItem *part : parts) {
        QVERIFY(part);
        // The rect covers the part's whole width and height, so a part that is clipped at any edge
        // fails the check.
        const QRectF placed = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        QVERIFY2(inside.contains(placed),
                 qPrintable(u"%1 at %2,%3 %4x%5"_s.arg(part->objectName())
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
    }
    // The cover leaves the controls their room: it ends above the title.
    const QQuickItem *cover = logo->property("cover").value<QQuickItem *>();
    // The bottom edge of the cover must not pass the top edge of the title.
    QVERIFY(cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height())).bottom()
            <= title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).top());

    // Sheets keep to the same column.
    tap(visibleItem(window, u"genresButton"));
    QTRY_VERIFY(visibleItem(window, u"genresListView"));
    const QObject *sheet = visibleItem(window, u"genresButton")->findChild<QObject *>(u"genresSheet"_s);
    QVERIFY(sheet);
    // The column is the window width capped at 480. For example, a width of 320 gives a 320-wide
    // column at x 0, and a width of 1280 gives 480 at x (1280 - 480) / 2 = 400.
    const qreal columnWidth = std::min<qreal>(size.width(), 480);
    QTRY_COMPARE(sheet->property("width").toReal(), columnWidth);
    // An exact comparison: the sheet is centred with no margin beyond the column.
    QCOMPARE(sheet->property("x").toReal(), (size.width() - columnWidth) / 2);
}

void AppWindowTest::signInPagesFitEveryWindow_data()
{
    QTest::addColumn<QSize>("size");

    for (const QSize size : {QSize(390, 844), QSize(1280, 1000)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// The terms page and the sign-in sheet keep to the screens' centred column.
void AppWindowTest::signInPagesFitEveryWindow()
{
    QFETCH(QSize, size);
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    // Both ways in stay on screen, the browser's under Connect.
    const QQuickItem *connect = visibleItem(window, u"loginButton");
    // Both buttons must be visible before any tap, whatever the window size.
    const QQuickItem *browserWay = visibleItem(window, u"browserSignInButton");
    QVERIFY(connect && browserWay);
    const auto placed = [](const QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(placed(browserWay)));
    // The browser button's top must be at or below Connect's bottom, so the two never overlap.
    QVERIFY(placed(browserWay).top() >= placed(connect).bottom());
    SignInSheet opened;
    openSignInSheet(window, opened);
    // QVERIFY inside a helper returns only from the helper, so the test checks for failure itself
    // and stops.
    if (QTest::currentTestFailed())
        return;

    // The same capped, centred column as the card's sheets, applied to both the acceptance page
    // and the sign-in sheet.
    const qreal columnWidth = std::min<qreal>(size.width(), 480);
    for (const QObject *page : {opened.acceptPage.data(), opened.sheet.data()}) {
        QCOMPARE(page->property("width").toReal(), columnWidth);
        QCOMPARE(page->property("x").toReal(), (size.width() - columnWidth) / 2);
    }
}

void AppWindowTest::unwritableSettingsStopTheAppWithAMessage()
{
    // A regular file where the settings folder should be: the suite cannot be created.
    QTemporaryFile blocker;
    // The file exists as a regular file, so no directory can be made under its path.
    QVERIFY(blocker.open());
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME decides where user-scope settings go on XDG systems, so the app's settings
    // path now runs through a file.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker.fileName() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    // The app binary's path comes from a compile definition. No arguments are passed, so it starts
    // as a user would start it.
    app.start(QStringLiteral(TUNVEX_APP_PATH), {});
    // Allows up to 30 s for the app to stop on its own.
    QVERIFY(app.waitForFinished(30'000));
    // Either a crash or a non-zero exit code counts as a stop.
    QVERIFY(app.exitStatus() == QProcess::CrashExit || app.exitCode() != 0);
    // Matching the message, not just the exit, shows that the stop came from the settings suite
    // failing to open.
    QVERIFY2(app.readAllStandardError().contains(
                 "Failed to initialize UserDefaults with the provided App Group identifier."),
             "the stop names its cause");
}

// Over the deck, a toast that leaves the cards to the keys and goes on a tap;
// the swipes it warns about stay seen for the session.
void AppWindowTest::refusedSavesShowTheStorageWarningOnce()
{
    signInReturningUser();
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    // The toast is built the first time it shows.
    QVERIFY(!window->findChild<QObject *>(u"storageWarning"_s));

    // Broken once the deck is dealt: the swipe's save is the first refused.
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 10'000);
    // Both saved files are swapped for folders here. The next test's init() calls reset(), which
    // puts them back.
    IsolatedStorage::makeSettingsUnwritable();
    const QString first = likeCurrentCard(window);
    QVERIFY(!first.isEmpty());
    // The toast is created by the first refused save, so its existence is polled before it is
    // read.
    QTRY_VERIFY(window->findChild<QObject *>(u"storageWarning"_s));
    const QObject *warning = window->findChild<QObject *>(u"storageWarning"_s);
    QTRY_VERIFY(warning->property("opened").toBool());
    auto *message = warning->property("contentItem").value<QQuickItem *>();
    // The message item is the toast's contentItem, and it is the same item the tap below goes to.
    QCOMPARE(message->property("text").toString(), u"Tunvex can't save its settings. Recent swipes may come back."_s);

    // A second refused save while the toast is open must not close or rebuild it.
    const QString second = likeCurrentCard(window);
    QVERIFY(!second.isEmpty());
    QVERIFY(warning->property("visible").toBool());
    // Tapping the message itself dismisses the toast.
    tap(message);
    QTRY_VERIFY(!warning->property("visible").toBool());

    // A third refused save after the dismissal: both the model and the item stay hidden, since the
    // warning shows once per session.
    const QString third = likeCurrentCard(window);
    QVERIFY(!third.isEmpty());
    QVERIFY(!appWindow.app().storageWarning()->isShowing());
    QVERIFY(!warning->property("visible").toBool());
    // All three ids are still held even though every save failed, because the tracks store keeps
    // its swipes in memory.
    QCOMPARE(swipedTrackIds(), QStringList({first, second, third}));
}

void AppWindowTest::tap(QQuickItem *item)
{
    // Clicks at the item's centre in window coordinates. The window delivers the click to whatever
    // is on top there, so a covered item does not receive it.
    QTest::mouseClick(item->window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Across the item's middle by a fraction of its width, in steps, as a finger would.
void AppWindowTest::drag(QQuickItem *item, double fraction)
{
    QQuickWindow *window = item->window();
    // Starts a quarter in from the edge it moves away from and a third of the way down. For
    // example, on a 300-wide card a drag of 0.4 starts at x 75 and ends at x 75 + 120 = 195.
    const QPointF start = item->mapToScene(QPointF(item->width() * (fraction > 0 ? 0.25 : 0.75), item->height() / 3));
    const double dx = fraction * item->width();
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    // Eight moves, each after a 16 ms delay, so the press turns into a drag with a speed instead
    // of a jump.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, (start + QPointF(dx * step / 8, 0)).toPoint(), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start + QPointF(dx, 0)).toPoint());
}

void AppWindowTest::swipeThreeCards(QQuickWindow *window, QList<Song> &songs)
{
    QQuickItem *mainScreen = visibleItem(window, u"mainScreen");
    QVERIFY(mainScreen);
    // Reads the stack and its current card on every call, because both are replaced as the screen
    // deals.
    const auto currentCard = [mainScreen] {
        auto *stack = mainScreen->property("cardStack").value<QQuickItem *>();
        return stack ? stack->property("currentCard").value<QQuickItem *>() : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(currentCard(), 10'000);
    // The overlay shows on top of the deck until it is tapped. It is tapped only once it is fully
    // opaque.
    QQuickItem *overlay = AppWindow::findItem(mainScreen, u"onboardingView");
    QVERIFY(overlay);
    QTRY_COMPARE(overlay->opacity(), 1.0);
    tap(overlay);
    QTRY_VERIFY(!overlay->isVisible());

    // Right by drag, right by key, then left by drag. That order gives two likes and one skip,
    // which the callers check.
    const std::function<void(QQuickItem *)> swipes[] = {
        [](QQuickItem *card) { drag(card, 0.4); },
        [window](QQuickItem *) { QTest::keyClick(window, Qt::Key_Right); },
        [](QQuickItem *card) { drag(card, -0.4); },
    };
    QString previousId;
    for (const auto &swipe : swipes) {
        // Waits for a card whose id differs from the last one swiped. previousId starts empty, so
        // on the first pass any dealt card with an id will do.
        QTRY_VERIFY_WITH_TIMEOUT(currentCard() && currentCard()->property("song").value<Song>().id != previousId,
                                 10'000);
        QQuickItem *card = currentCard();
        const Song song = card->property("song").value<Song>();
        songs.append(song);
        previousId = song.id;
        swipe(card);
    }
    // The last swipe has been recorded once the next card is dealt.
    QTRY_VERIFY_WITH_TIMEOUT(currentCard() && currentCard()->property("song").value<Song>().id != previousId, 10'000);
}

// Walks from the main screen to the card stack to the current card, giving an empty id at the
// first missing link. That lets it be polled while screens change.
QString AppWindowTest::currentSongId(QQuickWindow *window)
{
    QQuickItem *mainScreen = visibleItem(window, u"mainScreen");
    auto *stack = mainScreen ? mainScreen->property("cardStack").value<QQuickItem *>() : nullptr;
    auto *card = stack ? stack->property("currentCard").value<QQuickItem *>() : nullptr;
    return card ? card->property("song").value<Song>().id : QString();
}

QString AppWindowTest::likeCurrentCard(QQuickWindow *window)
{
    // qWaitFor instead of QTRY: a timeout yields an empty id instead of failing inside the helper,
    // and callers check for the empty id.
    if (!QTest::qWaitFor([window] { return !currentSongId(window).isEmpty(); }, 10'000))
        return {};
    const QString liked = currentSongId(window);
    // The right arrow likes the card, the same as a right swipe.
    QTest::keyClick(window, Qt::Key_Right);
    // The like counts once a different, non-empty card is on top.
    if (!QTest::qWaitFor([&] { return currentSongId(window) != liked && !currentSongId(window).isEmpty(); }, 10'000))
        return {};
    return liked;
}

void AppWindowTest::openProfile(QQuickWindow *window)
{
    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"profileImageButton"), 10'000);
    tap(visibleItem(window, u"profileImageButton"));
    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"profileScreen"), 10'000);
    // The profile sheet is a child object of the header item, so it is found under the header and
    // not as a window child.
    QObject *sheet = visibleItem(window, u"header")->findChild<QObject *>(QStringLiteral("profileSheet"));
    QTRY_VERIFY(sheet->property("opened").toBool());
}

// Written through UserDefaultsManager before any window exists, so the navigator and the
// onboarding check read these values at launch.
void AppWindowTest::signInReturningUser()
{
    m_fixture.signIn();
    UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
    UserDefaultsManager().setValue(true, UserDefaultsKey::hasOpenedAppBefore);
}

void AppWindowTest::signInDevelopmentModeUser()
{
    // Resets again, replacing init()'s configuration, with the app in development API mode. The
    // service is then set to the same generation, so both sides agree.
    m_fixture.reset(DemoServiceFixture::Client::publicClient, AppConfiguration::APIMode::development);
    m_fixture.service().setAPIGeneration(DemoService::APIGeneration::development);
    signInReturningUser();
}

void AppWindowTest::openAllPlaylists(QQuickWindow *window)
{
    openProfile(window);
    if (QTest::currentTestFailed())
        return;
    tap(visibleItem(window, u"allPlaylistsButton"));
    QTRY_VERIFY(visibleItem(window, u"allPlaylistsScreen"));
    // As with the profile, the sheet is found under a named item and is polled until it reports
    // opened.
    QObject *sheet = visibleItem(window, u"playlistsView")->findChild<QObject *>(QStringLiteral("allPlaylistsSheet"));
    QTRY_VERIFY(sheet->property("opened").toBool());
}

void AppWindowTest::closeProfile(QQuickWindow *window)
{
    tap(visibleItem(window, u"dismissProfileButton"));
    QTRY_VERIFY(!visibleItem(window, u"profileScreen"));
}

QStringList AppWindowTest::swipedTrackIds() const
{
    // Read from the injected store, which keeps swipes in memory. It shows what the app holds even
    // when writing to disk failed.
    return InjectedValues::tracksStorageManager.currentValue()->trackIDs();
}

void AppWindowTest::signingOutForGoodShowsTheLoginScreen()
{
    // A real consent and code exchange, so the service has issued a refresh token it can then
    // revoke.
    m_fixture.signInThroughConsent();
    UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
    // The app without a window: only the navigator's screen is checked.
    TunvexApp app;
    QCOMPARE(app.navigator()->currentScreen(), Navigator::Screen::Main);
    // Revoked on the service side, so the next refresh is refused.
    m_fixture.service().revokeRefreshTokens();
    // The clock is moved a day ahead so that refreshTokenIfNeeded attempts a refresh, which the
    // revoked token then makes fail.
    AuthManager::shared().setClock([] { return QDateTime::currentDateTimeUtc().addDays(1); });

    DemoServiceFixture::wait(AuthManager::shared().refreshTokenIfNeeded());
    // The real clock goes back at once, because AuthManager is shared and a later test would
    // otherwise run a day ahead.
    AuthManager::shared().setClock(&QDateTime::currentDateTimeUtc);

    // A refresh that fails for good signs the user out, and the navigator returns to login.
    QCOMPARE(app.navigator()->currentScreen(), Navigator::Screen::Login);
}

void AppWindowTest::signInThroughTheWebSheet_data()
{
    // A button of the consent page, or the sheet's own close button.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("signsIn");

    QTest::newRow("agree") << QStringLiteral("agree") << true;
    QTest::newRow("cancel") << QStringLiteral("cancel") << false;
    QTest::newRow("close the sheet") << QStringLiteral("closeButton") << false;
}

void AppWindowTest::signInThroughTheWebSheet()
{
    QFETCH(QString, answer);
    QFETCH(bool, signsIn);

    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    SignInSheet opened;
    openSignInSheet(window, opened);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *loginButton = opened.loginButton;
    // The login side, sheet included, goes away once the main screen shows.
    const QPointer<QObject> acceptPage = opened.acceptPage;
    const QPointer<QObject> sheet = opened.sheet;
    const QPointer<QObject> webView = opened.webView;
    QVERIFY(acceptPage && sheet && webView);
    auto *sheetContent = sheet->property("contentItem").value<QQuickItem *>();

    // closeButton is a native item in the sheet and is tapped. agree and cancel are HTML buttons,
    // clicked by script through the selector button.<answer>.
    if (QQuickItem *sheetButton = AppWindow::findItem(sheetContent, answer)) {
        tap(sheetButton);
    } else {
        const QString click = QStringLiteral("document.querySelector('button.%1').click()").arg(answer);
        // Invoked through the meta-object system, since the web view's runJavaScript is reached
        // only as a QML method.
        QVERIFY(QMetaObject::invokeMethod(webView, "runJavaScript", Q_ARG(QString, click)));
    }

    SecretStoring &secrets = *InjectedValues::secretStore.currentValue();
    if (signsIn) {
        // Up to 30 s, covering the redirect, the code exchange and the first main screen.
        QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"mainScreen"), 30'000);
        const std::optional<QString> accessToken = secrets.secret(Secret::accessToken);
        QVERIFY(accessToken);
        QVERIFY(secrets.secret(Secret::refreshToken));
        // The access token must not appear in the settings file; it belongs only in the secret
        // store.
        QFile settings(IsolatedStorage::fileName());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains(accessToken->toUtf8()));
        const auto exchanges = m_fixture.requestsTo(QStringLiteral("/api/token"));
        // Exactly one exchange, and it uses the authorization-code grant, not a refresh.
        QCOMPARE(exchanges.size(), 1);
        QCOMPARE(QUrlQuery(QString::fromLatin1(exchanges.first().body)).queryItemValue(QStringLiteral("grant_type")),
                 QStringLiteral("authorization_code"));

        // The deck: two likes land in Liked Songs, the skip nowhere; all three are remembered.
        QList<Song> songs;
        swipeThreeCards(window, songs);
        if (QTest::currentTestFailed())
            return;
        QStringList savedIds;
        // Only PUT requests count as saves, and each one's ids query item names the track.
        for (const DemoService::ReceivedRequest &save : m_fixture.requestsTo(QStringLiteral("/v1/me/tracks"))) {
            if (save.method == "PUT")
                savedIds.append(QUrlQuery(QString::fromLatin1(save.rawQuery)).queryItemValue(QStringLiteral("ids")));
        }
        // The first two songs were the right swipes and the third the left one, so only two ids
        // are saved, in swipe order.
        QCOMPARE(savedIds, QStringList({songs[0].id, songs[1].id}));
        QVERIFY(m_fixture.service().savedTrackIds().contains(songs[1].id));
        QCOMPARE(swipedTrackIds(), QStringList({songs[0].id, songs[1].id, songs[2].id}));
        return;
    }

    // Back on the login screen with nothing stored; the closed sheet's web
    // view is gone, and the next attempt asks for acceptance again.
    // Guarded: a sheet that went with the whole login side fails here rather than crashing.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet || !sheet->property("visible").toBool(), 30'000);
    // Checked after the wait: a null sheet or acceptance page means the login side went away,
    // which is a failure here, not a crash.
    QVERIFY2(sheet && acceptPage, "The login side went away without a sign-in.");
    // Closing the sheet destroys its web view, so the QPointer turns null.
    QTRY_VERIFY(!webView);
    QVERIFY(visibleItem(window, u"loginScreen"));
    QVERIFY(!secrets.secret(Secret::accessToken));
    QVERIFY(!secrets.secret(Secret::authorizationCode));
    QVERIFY(m_fixture.requestsTo(QStringLiteral("/api/token")).isEmpty());
    tap(loginButton);
    QTRY_VERIFY(acceptPage && acceptPage->property("opened").toBool());
    // The sheet stays closed until acceptance is given again.
    QVERIFY(sheet && !sheet->property("visible").toBool());
}

void AppWindowTest::openSignInSheet(QQuickWindow *window, SignInSheet &opened)
{
    opened.loginButton = visibleItem(window, u"loginButton");
    QVERIFY(opened.loginButton);

    // The acceptance page and the sheet are built at the first Connect, then kept.
    tap(opened.loginButton);
    // Looked up straight after the tap without polling, so the page must be built within the tap.
    opened.acceptPage = opened.loginButton->findChild<QObject *>(QStringLiteral("acceptPrivacyPolicyView"));
    QVERIFY(opened.acceptPage);
    QTRY_VERIFY(opened.acceptPage && opened.acceptPage->property("opened").toBool());
    // On a second call the sheet from the first call still exists, and it must be closed while
    // acceptance is shown.
    if (opened.sheet)
        QVERIFY(!opened.sheet->property("visible").toBool());
    auto *acceptContent = opened.acceptPage->property("contentItem").value<QQuickItem *>();
    QQuickItem *acceptButton = AppWindow::findItem(acceptContent, u"acceptButton");
    QVERIFY(acceptButton);
    tap(acceptButton);

    // The sheet is built when Accept is tapped and is found the same way, as a child of the login
    // button.
    opened.sheet = opened.loginButton->findChild<QObject *>(QStringLiteral("navigationWebView"));
    QVERIFY(opened.sheet);
    QTRY_VERIFY(opened.sheet && opened.sheet->property("opened").toBool());
    QVERIFY(!opened.acceptPage->property("visible").toBool());
    opened.webView = opened.sheet->property("webView").value<QObject *>();
    QVERIFY(opened.webView);
    // "Loaded" here means the web view is not loading and is on the service's /authorize path. The
    // web engine's first page may take up to 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(opened.webView && !opened.webView->property("loading").toBool()
                                 && opened.webView->property("url").toUrl().path() == u"/authorize",
                             30'000);
    auto *sheetContent = opened.sheet->property("contentItem").value<QQuickItem *>();
    // On the first page there is nothing to go back or forward to, so both history buttons are
    // disabled.
    for (const QStringView name : {u"backButton", u"forwardButton"}) {
        QQuickItem *historyButton = AppWindow::findItem(sheetContent, name);
        QVERIFY(historyButton && !historyButton->isEnabled());
    }
    // The page has loaded: its spinner stops.
    QVERIFY(!AppWindow::findItem(sheetContent, u"progressIndicator")->property("running").toBool());
}

void AppWindowTest::followLink(QObject *webView, const QString &href, const QString &target)
{
    // Builds a link in the page and clicks it by script, so the web view treats it as a real
    // navigation, target included. href and target go into single-quoted JavaScript strings.
    const QString click = QStringLiteral("{ const link = document.createElement('a');"
                                         "link.href = '%1'; link.target = '%2'; link.textContent = 'link';"
                                         "document.body.appendChild(link); link.click(); }")
                              .arg(href, target);
    QVERIFY(QMetaObject::invokeMethod(webView, "runJavaScript", Q_ARG(QString, click)));
}

// The native-app way: the system browser shows the consent page, and its
// redirect comes back to the app's loopback listener.
void AppWindowTest::signInThroughTheBrowser()
{
    // The returned port is where the redirect has to arrive, as checked below.
    const quint16 port = m_fixture.useRedirectPortOfItsOwn();
    // Links go to the recorder, standing in for the system browser, until it leaves scope.
    const RecordedLinks links;
    const std::shared_ptr<RecordingURLOpener> browser = links.opener;
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);

    tap(visibleItem(window, u"browserSignInButton"));
    // Only one link is opened: the authorization URL handed to the browser.
    QTRY_COMPARE(browser->opened.size(), 1);
    QVERIFY(visibleItem(window, u"browserWaitingText"));
    QVERIFY(visibleItem(window, u"cancelBrowserSignInButton"));
    // Connect is disabled while the app waits for the browser.
    QVERIFY(!visibleItem(window, u"loginButton")->isEnabled());
    // No sheet: the page is the browser's.
    QVERIFY(!window->findChild<QObject *>(u"navigationWebView"_s));

    // The user is in the browser now.
    QWindow browserWindow;
    // A plain window takes focus, standing in for the browser, so the app must bring itself back
    // to the front.
    browserWindow.show();
    browserWindow.requestActivate();
    QTRY_VERIFY(browserWindow.isActive());
    QVERIFY(!window->isActive());

    // The fixture answers the consent page the way a person in the browser would, and returns the
    // redirect to the app's listener.
    const QUrl redirect = m_fixture.answerConsent(browser->opened.first(), true);
    QCOMPARE(redirect.port(), int(port));
    // Fetched without following redirects, as the browser would. The listener answers 200 with a
    // page telling the user to return.
    const DemoServiceFixture::BrowserPage page = DemoServiceFixture::openInBrowser(redirect);
    QCOMPARE(page.status, 200);
    QVERIFY(page.text.contains(u"You can close this tab and return to Tunvex."_s));
    // Back in the app without looking for it.
    QTRY_VERIFY(window->isActive());

    // After the redirect the code exchange runs; the main screen shows once it succeeds.
    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"mainScreen"), 30'000);
    QVERIFY(InjectedValues::secretStore.currentValue()->secret(Secret::accessToken));
    const auto exchanges = m_fixture.requestsTo(u"/api/token"_s);
    QCOMPARE(exchanges.size(), 1);
    // The exchange carries a code_verifier, so the browser flow uses PKCE.
    QVERIFY(QUrlQuery(QString::fromLatin1(exchanges.first().body)).hasQueryItem(u"code_verifier"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 30'000);
}

// The token request fails: no main screen, nothing kept, and a word on the
// login screen until the next attempt.
void AppWindowTest::failedSignInStaysOnTheLoginScreen()
{
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    SignInSheet opened;
    openSignInSheet(window, opened);
    if (QTest::currentTestFailed())
        return;
    // The next /api/token request is answered with 500 and a server_error body instead of a token.
    m_fixture.service().failNext(QStringLiteral("/api/token"), 1,
                                 {.status = 500, .body = R"({"error":"server_error"})"});

    QVERIFY(QMetaObject::invokeMethod(opened.webView, "runJavaScript",
                                      Q_ARG(QString, u"document.querySelector('button.agree').click()"_s)));

    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"signInFailedText"), 30'000);
    QCOMPARE(visibleItem(window, u"signInFailedText")->property("text").toString(),
             u"Sign-in failed. Please try again."_s);
    // The sheet closes even though the sign-in failed.
    QTRY_VERIFY(opened.sheet && !opened.sheet->property("visible").toBool());
    QVERIFY(visibleItem(window, u"loginScreen"));
    QVERIFY(!AppWindow::findItem(window->contentItem(), u"mainScreen"));
    QCOMPARE(appWindow.app().navigator()->currentScreen(), Navigator::Screen::Login);
    // The loading overlay ends at opacity 0, so a failed sign-in does not leave it covering the
    // login screen.
    QCOMPARE(AppWindow::findItem(window->contentItem(), u"loadingView")->opacity(), 0.0);
    SecretStoring &secrets = *InjectedValues::secretStore.currentValue();
    // None of the three secrets is kept, not even the authorization code the redirect delivered.
    for (const Secret secret : {Secret::accessToken, Secret::refreshToken, Secret::authorizationCode})
        QVERIFY(!secrets.secret(secret));
    // The signed-in flag stays unset, so the next launch opens on login again.
    QVERIFY(!UserDefaultsManager().getValue<bool>(UserDefaultsKey::userSignedIn));
    // One token request and no retry after the 500.
    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/api/token")).size(), 1);

    // Connect again: the new attempt takes the message away.
    openSignInSheet(window, opened);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!visibleItem(window, u"signInFailedText"));
}

void AppWindowTest::sheetKeepsToSignInPages_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opensInBrowser");
    // Where the sheet ends up.
    QTest::addColumn<QString>("path");

    // Hosts under a reserved example domain, so nothing real is contacted.
    const QString elsewhere = QStringLiteral("https://help.elsewhere.example/faq");
    const QString authorize = QStringLiteral("/authorize");
    // Other sites go to the browser, in the same window or a new one. A qrc link goes nowhere.
    // Paths on the accounts service stay in the sheet, even in a new window.
    QTest::newRow("link to another site") << elsewhere << QString() << true << authorize;
    QTest::newRow("new window on another site") << elsewhere << u"_blank"_s << true << authorize;
    QTest::newRow("qrc") << u"qrc:/qt/qml/Tunvex/App/Main.qml"_s << QString() << false << authorize;
    QTest::newRow("page of the accounts service") << u"/elsewhere"_s << QString() << false << u"/elsewhere"_s;
    QTest::newRow("new window on the accounts service") << u"/elsewhere"_s << u"_blank"_s << false << u"/elsewhere"_s;
}

void AppWindowTest::sheetKeepsToSignInPages()
{
    QFETCH(QString, href);
    QFETCH(QString, target);
    QFETCH(bool, opensInBrowser);
    QFETCH(QString, path);
    const RecordedLinks links;
    const std::shared_ptr<RecordingURLOpener> opener = links.opener;
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    SignInSheet opened;
    openSignInSheet(window, opened);
    if (QTest::currentTestFailed())
        return;
    auto *sheetContent = opened.sheet->property("contentItem").value<QQuickItem *>();
    // The sheet's host label shows the service's authority, host and port.
    QCOMPARE(AppWindow::findItem(sheetContent, u"pageHost")->property("text").toString(),
             m_fixture.service().baseURL().authority());
    // Empty once the web view is gone, so a lost view fails the comparison instead of crashing.
    const auto currentPath = [&opened] {
        return opened.webView ? opened.webView->property("url").toUrl().path() : QString();
    };

    followLink(opened.webView, href, target);

    // Rows where the sheet moves wait for that move. Rows where it stays need the marker, because
    // there is nothing to wait for on the page.
    if (path != currentPath()) {
        QTRY_COMPARE_WITH_TIMEOUT(currentPath(), path, 30'000);
        QVERIFY(opener->opened.isEmpty());
    } else {
        // A second link, to the browser: once it is there, the first was answered too.
        const QUrl marker(QStringLiteral("https://marker.elsewhere.example/"));
        followLink(opened.webView, marker.toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(opener->opened.contains(marker), 30'000);
        // Links opened in the browser are recorded in order, the rejected qrc link not at all, so
        // the marker comes after any link from the row.
        const QList<QUrl> expected = opensInBrowser ? QList<QUrl>{QUrl(href), marker} : QList<QUrl>{marker};
        QCOMPARE(opener->opened, expected);
        QCOMPARE(currentPath(), path);
    }
    QVERIFY(opened.sheet->property("opened").toBool());
    QVERIFY(visibleItem(window, u"loginScreen"));
}

void AppWindowTest::likesGoToTheChosenPlaylist()
{
    m_fixture.signIn();
    UserDefaultsManager().setValue(true, UserDefaultsKey::userSignedIn);
    SimplifiedPlaylist chosen;
    chosen.id = m_fixture.service().ownedPlaylistId(0);
    InjectedValues::playlistSelectionStorageManager.currentValue()->saveSelectedPlaylist(chosen);
    // Captured before launch, to show afterwards that no like reached the library.
    const QStringList libraryBefore = m_fixture.service().savedTrackIds();

    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    QList<Song> songs;
    swipeThreeCards(window, songs);
    if (QTest::currentTestFailed())
        return;

    const QStringList added = m_fixture.service().playlistTrackURIs(chosen.id);
    QVERIFY(added.contains(songs[0].uri));
    QVERIFY(added.contains(songs[1].uri));
    QVERIFY(!added.contains(songs[2].uri));
    // Extended mode adds to a playlist through its /tracks route, one request per like, unlike
    // development mode's /items.
    QCOMPARE(m_fixture.requestsTo(QStringLiteral("/v1/playlists/%1/tracks").arg(chosen.id)).size(), 2);
    // The library is unchanged, because the chosen playlist took both likes.
    QCOMPARE(m_fixture.service().savedTrackIds(), libraryBefore);
    QCOMPARE(swipedTrackIds(), QStringList({songs[0].id, songs[1].id, songs[2].id}));
}

void AppWindowTest::genresPickedInTheSheetSeedTheNextDeck()
{
    signInReturningUser();
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    QQuickItem *mainScreen = visibleItem(window, u"mainScreen");
    QVERIFY(mainScreen);
    const auto cardStack = [mainScreen] { return mainScreen->property("cardStack").value<QQuickItem *>(); };
    QTRY_VERIFY_WITH_TIMEOUT(cardStack(), 10'000);
    // Kept to compare against later: a new stack item means a new deck was dealt.
    QQuickItem *firstDeck = cardStack();

    tap(visibleItem(window, u"genresButton"));
    QTRY_VERIFY(visibleItem(window, u"genresListView"));
    QQuickItem *search = visibleItem(window, u"searchField");
    // The search field takes focus when the sheet opens, so key clicks go straight into it.
    QTRY_VERIFY(search->hasActiveFocus());
    // Sends each character as its own key click, the way typing would.
    const auto type = [window](const char *text) {
        for (; *text; ++text)
            QTest::keyClick(window, *text);
    };
    // Enter picks the first match of what is typed.
    type("Jazz");
    QTest::keyClick(window, Qt::Key_Return);
    // The field is cleared between searches, so the Return after Soul matches Soul alone.
    search->setProperty("text", QString());
    type("Soul");
    QTest::keyClick(window, Qt::Key_Return);
    // Clears the log, so the first recommendations request below is the one triggered by Save.
    m_fixture.service().clearReceivedRequests();
    tap(visibleItem(window, u"saveButton"));

    QTRY_VERIFY(!visibleItem(window, u"genresListView"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.requestsTo(QStringLiteral("/v1/recommendations")).isEmpty(), 10'000);
    const QUrlQuery query(
        QString::fromLatin1(m_fixture.requestsTo(QStringLiteral("/v1/recommendations")).first().rawQuery));
    // Genres are lower-cased and comma-joined, in the order they were picked.
    QCOMPARE(query.queryItemValue(QStringLiteral("seed_genres")), QStringLiteral("jazz,soul"));
    // A different stack item, then a card on it: the deck was rebuilt from the new seeds.
    QTRY_VERIFY_WITH_TIMEOUT(cardStack() && cardStack() != firstDeck, 10'000);
    QTRY_VERIFY_WITH_TIMEOUT(cardStack()->property("currentCard").value<QQuickItem *>(), 10'000);
}

// The whole journey around the deck: where likes go, then log-out and back.
void AppWindowTest::profileChoosesWhereLikesGoAndLogsOut()
{
    signInReturningUser();
    // Saved before launch and checked after log-out, to show that genre choices survive it.
    InjectedValues::genreSelectionStorageManager.currentValue()->saveSelectedGenres({Genre::jazz});
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    // A playlist from the full list.
    openAllPlaylists(window);
    if (QTest::currentTestFailed())
        return;
    // The topmost playlist row of the full list (rows are not in item order).
    QQuickItem *row = nullptr;
    // Walks the whole tree, keeping the visible row with the smallest scene y, because the item
    // order does not follow the on-screen order.
    const std::function<void(QQuickItem *)> findTopRow = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == u"playlistRow" && child->isVisible()
                && (!row || child->mapToScene({}).y() < row->mapToScene({}).y()))
                row = child;
            findTopRow(child);
        }
    };
    findTopRow(visibleItem(window, u"allPlaylistsScreen"));
    QVERIFY(row);
    // The row exposes its playlist's id, which is where the next like must land.
    const QString playlistId = row->property("playlistId").toString();
    tap(row);
    QTRY_VERIFY(!visibleItem(window, u"allPlaylistsScreen"));
    closeProfile(window);
    const QString toPlaylist = likeCurrentCard(window);
    QVERIFY(!toPlaylist.isEmpty());
    QTRY_VERIFY(
        m_fixture.service().playlistTrackURIs(playlistId).contains(QStringLiteral("spotify:track:") + toPlaylist));

    // Back to Liked Songs.
    openProfile(window);
    tap(visibleItem(window, u"likedSongsRow"));
    closeProfile(window);
    const QString toLibrary = likeCurrentCard(window);
    QVERIFY(!toLibrary.isEmpty());
    QTRY_VERIFY(m_fixture.service().savedTrackIds().contains(toLibrary));
    // Switching back to Liked Songs stops likes from also going to the playlist.
    QVERIFY(!m_fixture.service().playlistTrackURIs(playlistId).contains(QStringLiteral("spotify:track:") + toLibrary));

    // Log out: the sign-in goes, the choices and the swiped tracks stay.
    openProfile(window);
    QQuickItem *logout = visibleItem(window, u"logoutButton");
    QVERIFY(logout);
    QMetaObject::invokeMethod(logout, "clicked");
    QTRY_VERIFY(visibleItem(window, u"confirmLogoutButton"));
    tap(visibleItem(window, u"confirmLogoutButton"));
    QTRY_VERIFY_WITH_TIMEOUT(visibleItem(window, u"loginScreen"), 10'000);
    // Log-out removes the access token from the secret store.
    QVERIFY(!InjectedValues::secretStore.currentValue()->secret(Secret::accessToken));
    QCOMPARE(InjectedValues::genreSelectionStorageManager.currentValue()->selectedGenres(), QList<Genre>{Genre::jazz});
    // Only the two likes, first the playlist's and then the library's.
    QCOMPARE(swipedTrackIds(), QStringList({toPlaylist, toLibrary}));

    // Signed in again, the deck leaves the swiped tracks out.
    m_fixture.signIn();
    // Signed in again without a new window: navigating builds a new main screen and deck.
    appWindow.app().navigator()->navigate(Navigator::Screen::Main);
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 10'000);
    // The deck's view model is found as a child of the main screen, so its whole track list can be
    // checked, not only the top card.
    const auto *stack = visibleItem(window, u"mainScreen")->findChild<MusicCardStackViewModel *>();
    QVERIFY(stack);
    for (const Track &track : stack->tracks())
        QVERIFY2(track.id != toPlaylist && track.id != toLibrary, qPrintable(track.id));
}

// The deck's list of the user's playlists dates from launch; one made since
// and chosen on the profile screen takes the next like all the same.
void AppWindowTest::playlistMadeSinceLaunchTakesLikes()
{
    // Four playlists at launch.
    m_fixture.service().setPlaylistsCount(4);
    signInReturningUser();
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!currentSongId(window).isEmpty(), 10'000);

    const int ownedAtLaunch = 3;
    // Grown to 12 after the deck is dealt, so the playlists beyond the launch list exist only on
    // the service.
    m_fixture.service().setPlaylistsCount(12);
    const QString madeSince = m_fixture.service().ownedPlaylistId(ownedAtLaunch);
    // Fetched through a fresh client to learn the new playlist's name, which the search below
    // needs.
    const auto playlists = DemoServiceFixture::wait(UsersProfileClient().getAllPlaylists());
    QVERIFY(playlists);
    // Looked up by id in the fetched list.
    const auto made = std::ranges::find(*playlists, madeSince, &SimplifiedPlaylist::id);
    QVERIFY(made != playlists->end());

    openAllPlaylists(window);
    if (QTest::currentTestFailed())
        return;
    // The text is set directly, and textEdited is then invoked, because setting the property alone
    // does not emit that signal.
    visibleItem(window, u"playlistSearchField")->setProperty("text", made->name);
    QMetaObject::invokeMethod(visibleItem(window, u"playlistSearchField"), "textEdited");
    QTRY_VERIFY(AppWindow::findItem(visibleItem(window, u"allPlaylistsScreen"), u"playlistRow"));
    QQuickItem *row = AppWindow::findItem(visibleItem(window, u"allPlaylistsScreen"), u"playlistRow");
    QCOMPARE(row->property("playlistId").toString(), madeSince);
    tap(row);
    QTRY_VERIFY(!visibleItem(window, u"allPlaylistsScreen"));
    closeProfile(window);

    const QString liked = likeCurrentCard(window);
    QVERIFY(!liked.isEmpty());
    QTRY_VERIFY(m_fixture.service().playlistTrackURIs(madeSince).contains(QStringLiteral("spotify:track:") + liked));
    // The choice is stored as well, so it outlasts this window.
    QCOMPARE(InjectedValues::playlistSelectionStorageManager.currentValue()->selectedPlaylist()->id, madeSince);
}

int main(int argc, char *argv[])
{
    // The sign-in sheet's web view needs the engine set up before the application.
    QtWebEngineQuick::initialize();
    // Constructed only after the web engine is initialised; QTest then runs every slot on this
    // application's event loop.
    QGuiApplication application(argc, argv);
    AppWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "AppWindowTest.moc"
