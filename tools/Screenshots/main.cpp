#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "AppWindow.h"
#include "DemoServiceFixture.h"
#include "Genres/GenresListViewModel.h"
#include "MainScreen/FeedbackType.h"
#include "MainScreen/HeaderViewModel.h"
#include "MainScreen/MusicCardStackViewModel.h"
#include "MainScreen/MusicCardViewModel.h"
#include "MainScreen/OnboardingViewModel.h"
#include "RecordingURLOpener.h"
#include "Shared/Helpers/UserDefaultsManager/PlaylistSelectionStorageManaging.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(TunvexPlugin)

// Renders the login screen (also waiting for the browser, and after its
// Cancel), the acceptance page, the web sheet with the demo
// service's consent page, the main screen in each of its states and the genre
// picker into PNG files, in a phone-sized window.
namespace {

void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        spin(std::chrono::milliseconds(20));
    }
    return true;
}

template<class T>
T *property(QObject *object, const char *name)
{
    return object ? object->property(name).value<T *>() : nullptr;
}

bool save(QQuickWindow *window, const QDir &folder, const QString &name)
{
    // Lets the last transition and the web view's compositor settle.
    spin(std::chrono::milliseconds(500));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window->grabWindow().save(path)) {
        qCritical().noquote() << "Could not write" << path;
        return false;
    }
    qInfo().noquote() << path;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QDir folder(application.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(folder.path()))
        return 1;

    DemoServiceFixture demo;
    demo.reset(DemoServiceFixture::Client::publicClient);
    AppWindow appWindow;
    QQuickWindow *window = appWindow.window();
    if (!window)
        return 1;
    TunvexApp &app = appWindow.app();
    QQuickItem *loginButton = AppWindow::findItem(window->contentItem(), u"loginButton");
    const auto opened = [](QObject *popup) { return [popup] { return popup->property("opened").toBool(); }; };

    if (!save(window, folder, QStringLiteral("login")))
        return 1;

    // Signing in with the browser, which is only recorded: the waiting line,
    // then the message its Cancel leaves.
    InjectedValues::urlOpener.setCurrentValue(std::make_shared<RecordingURLOpener>());
    demo.useRedirectPortOfItsOwn();
    const auto loginItemShown = [&](QStringView name) {
        return [&, name] {
            QQuickItem *item = AppWindow::findItem(window->contentItem(), name);
            return item && item->isVisible();
        };
    };
    QMetaObject::invokeMethod(AppWindow::findItem(window->contentItem(), u"browserSignInButton"), "clicked");
    if (!waitUntil(loginItemShown(u"cancelBrowserSignInButton"))
        || !save(window, folder, QStringLiteral("login-browser-waiting")))
        return 1;
    QMetaObject::invokeMethod(AppWindow::findItem(window->contentItem(), u"cancelBrowserSignInButton"), "clicked");
    if (!waitUntil(loginItemShown(u"signInFailedText"))
        || !save(window, folder, QStringLiteral("login-browser-cancelled")))
        return 1;

    // Connect builds the acceptance page, and closing it the sheet.
    QMetaObject::invokeMethod(loginButton, "tap");
    QObject *acceptPage = loginButton->findChild<QObject *>(QStringLiteral("acceptPrivacyPolicyView"));
    if (!acceptPage || !waitUntil(opened(acceptPage)) || !save(window, folder, QStringLiteral("accept-privacy-policy")))
        return 1;

    QMetaObject::invokeMethod(acceptPage, "close");
    QObject *sheet = loginButton->findChild<QObject *>(QStringLiteral("navigationWebView"));
    if (!sheet)
        return 1;
    const auto consentShown = [sheet] {
        auto *webView = sheet->property("webView").value<QObject *>();
        return webView && !webView->property("loading").toBool()
            && webView->property("url").toUrl().path() == u"/authorize";
    };
    if (!waitUntil(opened(sheet)) || !waitUntil(consentShown) || !save(window, folder, QStringLiteral("web-sheet")))
        return 1;

    // The code exchange: the sheet has gone and the overlay dims the login screen.
    QMetaObject::invokeMethod(sheet, "close");
    app.loadingViewModel()->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
    if (!waitUntil([&] { return !opened(sheet)(); }) || !save(window, folder, QStringLiteral("login-exchanging")))
        return 1;
    app.loadingViewModel()->setLoadingState(LoadingViewModel::LoadingState::IsHidden);

    // The main screen, first while everything is still on its way.
    demo.signIn();
    demo.service().setLatency(std::chrono::seconds(3));
    app.navigator()->navigate(Navigator::Screen::Main);
    QQuickItem *mainScreen = nullptr;
    const auto shown = [&](QStringView name) {
        return [&, name] {
            mainScreen = AppWindow::findItem(window->contentItem(), u"mainScreen");
            QQuickItem *item = mainScreen ? AppWindow::findItem(mainScreen, name) : nullptr;
            return item && item->isVisible();
        };
    };
    if (!waitUntil(shown(u"deckLoading")) || !save(window, folder, QStringLiteral("main-loading")))
        return 1;

    demo.service().setLatency(std::chrono::milliseconds(0));
    auto *onboarding = property<OnboardingViewModel>(mainScreen, "onboarding");
    auto *header = property<HeaderViewModel>(mainScreen, "headerModel");
    const auto card = [&] {
        return property<QQuickItem>(property<QQuickItem>(mainScreen, "cardStack"), "currentCard");
    };
    const auto cardModel = [&] { return property<MusicCardViewModel>(card(), "viewModel"); };
    const auto pictureShown = [&] { return header->profileKind() == HeaderViewModel::ProfileKind::Loaded; };
    if (!waitUntil([&] { return card() && pictureShown(); })
        || !save(window, folder, QStringLiteral("main-onboarding")))
        return 1;

    onboarding->dismiss();
    const auto overlayGone = [&] { return !shown(u"onboardingView")(); };
    if (!waitUntil(overlayGone) || !save(window, folder, QStringLiteral("main-card")))
        return 1;
    // The same card in the smallest phone window, in desktop windows, and back
    // in the phone window the rest is taken in.
    for (const QSize size : {QSize(320, 568), QSize(800, 600), QSize(1280, 1000), QSize(390, 844)}) {
        window->resize(size);
        const auto resized = [&] { return window->size() == size && card()->width() > 0; };
        if (!waitUntil(resized)
            || !save(window, folder, QStringLiteral("main-card-%1x%2").arg(size.width()).arg(size.height())))
            return 1;
    }

    const double width = card()->width();
    cardModel()->dragChanged(0.2 * width, 0);
    if (!save(window, folder, QStringLiteral("main-drag-right")))
        return 1;
    cardModel()->dragChanged(-0.2 * width, 0);
    if (!save(window, folder, QStringLiteral("main-drag-left")))
        return 1;
    cardModel()->dragEnded(-0.2 * width, 0);

    header->showFeedback(FeedbackType::SavedToPlaylist);
    if (!save(window, folder, QStringLiteral("main-feedback")))
        return 1;
    header->showFeedback(FeedbackType::NotSavedYet);
    if (!save(window, folder, QStringLiteral("main-not-saved-yet")))
        return 1;

    // A song's cover fails to download: the deck says so. The next song is
    // prepared already, so it is the one after.
    const auto *stack = mainScreen->findChild<MusicCardStackViewModel *>();
    const Track afterNext = stack->tracks().value(stack->currentTrackIndex() + 2);
    demo.service().failNext(QUrl(afterNext.album->images.first().url).path(), 1, DemoService::Failure{});
    const int shownIndex = stack->currentTrackIndex();
    cardModel()->swipe(SwipeDirection::Left);
    if (!waitUntil([&] { return stack->currentTrackIndex() > shownIndex && card(); }))
        return 1;
    cardModel()->swipe(SwipeDirection::Left);
    if (!waitUntil(shown(u"stackError")) || !save(window, folder, QStringLiteral("main-error")))
        return 1;

    // A fresh main screen whose profile does not load: the person icon.
    demo.service().failNext(QStringLiteral("/v1/me"), 1, DemoService::Failure{});
    app.navigator()->navigate(Navigator::Screen::Login);
    app.navigator()->navigate(Navigator::Screen::Main);
    if (!waitUntil(shown(u"personIcon")) || !save(window, folder, QStringLiteral("main-no-profile")))
        return 1;

    // An app in development mode while no Spotify app is open: a silent card that says why.
    const auto configuration = InjectedValues::appConfiguration.currentValue();
    auto development = std::make_shared<AppConfiguration>(*configuration);
    development->apiMode = AppConfiguration::APIMode::development;
    InjectedValues::appConfiguration.setCurrentValue(development);
    demo.service().setAPIGeneration(DemoService::APIGeneration::development);
    demo.service().setDeviceAvailable(false);
    app.navigator()->navigate(Navigator::Screen::Login);
    app.navigator()->navigate(Navigator::Screen::Main);
    if (!waitUntil(shown(u"deviceNotice")) || !save(window, folder, QStringLiteral("main-no-device")))
        return 1;
    InjectedValues::appConfiguration.setCurrentValue(configuration);
    demo.service().setAPIGeneration(DemoService::APIGeneration::extended);
    demo.service().setDeviceAvailable(true);

    // The genre picker: as it opens, with two genres, and with searches that match several and none.
    QObject *genresSheet =
        AppWindow::findItem(mainScreen, u"genresButton")->findChild<QObject *>(QStringLiteral("genresSheet"));
    QMetaObject::invokeMethod(genresSheet, "open");
    if (!waitUntil(opened(genresSheet)) || !save(window, folder, QStringLiteral("genres")))
        return 1;
    auto *genres =
        property<GenresListViewModel>(AppWindow::findItem(window->contentItem(), u"genresListView"), "viewModel");
    genres->toggleGenre(Genre::hipHop);
    genres->toggleGenre(Genre::kPop);
    if (!save(window, folder, QStringLiteral("genres-two-selected")))
        return 1;
    genres->setSearchText(QStringLiteral("Rock"));
    if (!save(window, folder, QStringLiteral("genres-search")))
        return 1;
    genres->setSearchText(QStringLiteral("Polka"));
    if (!save(window, folder, QStringLiteral("genres-search-no-match")))
        return 1;
    QMetaObject::invokeMethod(genresSheet, "close");

    // The profile screen, its full list of playlists with a search, and the log-out alert.
    QObject *profileSheet =
        AppWindow::findItem(mainScreen, u"header")->findChild<QObject *>(QStringLiteral("profileSheet"));
    if (!waitUntil([&] { return !opened(genresSheet)(); }))
        return 1;
    // The screen before came without a profile: this header loads it again.
    header = property<HeaderViewModel>(mainScreen, "headerModel");
    header->startLoadingProfile();
    if (!waitUntil(pictureShown))
        return 1;
    // Five playlists of the user's own, the fifth chosen: it leads the section.
    demo.service().setPlaylistsCount(9);
    SimplifiedPlaylist fifth;
    fifth.id = demo.service().ownedPlaylistId(4);
    InjectedValues::playlistSelectionStorageManager.currentValue()->saveSelectedPlaylist(fifth);
    header->openProfile();
    if (!waitUntil(opened(profileSheet)) || !save(window, folder, QStringLiteral("profile")))
        return 1;
    QObject *allPlaylists = AppWindow::findItem(window->contentItem(), u"playlistsView")
                                ->findChild<QObject *>(QStringLiteral("allPlaylistsSheet"));
    QMetaObject::invokeMethod(allPlaylists, "open");
    if (!waitUntil(opened(allPlaylists)))
        return 1;
    header->profileScreenModel()->playlists()->setSearchText(QStringLiteral("Mix"));
    if (!save(window, folder, QStringLiteral("profile-all-playlists-search")))
        return 1;
    QMetaObject::invokeMethod(allPlaylists, "close");
    if (!waitUntil([&] { return !opened(allPlaylists)(); }))
        return 1;
    QObject *alert = AppWindow::findItem(window->contentItem(), u"logoutButton")
                         ->findChild<QObject *>(QStringLiteral("logoutAlert"));
    QMetaObject::invokeMethod(alert, "open");
    if (!waitUntil(opened(alert)) || !save(window, folder, QStringLiteral("profile-logout-alert")))
        return 1;
    QMetaObject::invokeMethod(alert, "close");
    QMetaObject::invokeMethod(profileSheet, "close");

    // A user who owns no playlist: no picker section.
    demo.service().setPlaylistsCount(0);
    if (!waitUntil([&] { return !profileSheet->property("visible").toBool(); }))
        return 1;
    header->openProfile();
    if (!waitUntil(opened(profileSheet)) || !save(window, folder, QStringLiteral("profile-no-playlists")))
        return 1;
    return 0;
}
