#include "NavigationWebViewModel.h"

#include "App/AppConfiguration.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "AuthManager.h"
#include "Shared/Helpers/Coroutines/Launch.h"
#include "Shared/Platform/URLOpening.h"
#include "SignInCompletion.h"
#include "WebViewCoordinator.h"

void NavigationWebViewModel::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

void NavigationWebViewModel::setLoadingViewModel(LoadingViewModel *loadingViewModel)
{
    if (m_loadingViewModel == loadingViewModel)
        return;
    m_loadingViewModel = loadingViewModel;
    Q_EMIT loadingViewModelChanged();
}

void NavigationWebViewModel::setSignInFailed(bool failed)
{
    if (m_hasSignInFailed == failed)
        return;
    m_hasSignInFailed = failed;
    Q_EMIT hasSignInFailedChanged();
}

QUrl NavigationWebViewModel::makeAuthorizationRequest()
{
    setSignInFailed(false);
    return AuthManager::shared().authorizationURL().value_or(QUrl());
}

NavigationWebViewModel::Answer NavigationWebViewModel::answerNavigation(const QUrl &url, bool isFollowedLink,
                                                                        bool isMainFrame)
{
    using Navigation = WebViewCoordinator::Navigation;
    const auto configuration = InjectedValues::appConfiguration.currentValue();
    const WebViewCoordinator coordinator(
        {configuration->redirectURI, configuration->accountsBaseURL, configuration->signInHosts},
        [](const QString &state) { return AuthManager::shared().isExpectedState(state); });
    const Navigation navigation = !isMainFrame ? Navigation::frameLoad
        : isFollowedLink                       ? Navigation::followedLink
                                               : Navigation::pageLoad;
    const WebViewCoordinator::Decision decision = coordinator.decide(url, navigation);
    switch (decision.kind) {
    case WebViewCoordinator::Decision::Kind::loadInPlace:
        return Answer::LoadInPlace;
    case WebViewCoordinator::Decision::Kind::allow:
        return Answer::Allow;
    case WebViewCoordinator::Decision::Kind::code:
        launch(exchangeCode(this, decision.code, m_loadingViewModel, m_navigator));
        return Answer::Dismiss;
    case WebViewCoordinator::Decision::Kind::error:
        return Answer::Dismiss;
    case WebViewCoordinator::Decision::Kind::openExternally:
        m_urlOpener->open(url);
        return Answer::Reject;
    case WebViewCoordinator::Decision::Kind::refuse:
        return Answer::Reject;
    }
    Q_UNREACHABLE();
}

QString NavigationWebViewModel::pageHost(const QUrl &url) const
{
    return url.adjusted(QUrl::RemoveUserInfo).authority();
}

QCoro::Task<> NavigationWebViewModel::exchangeCode(QPointer<NavigationWebViewModel> model, QString code,
                                                   QPointer<LoadingViewModel> loadingViewModel,
                                                   QPointer<Navigator> navigator)
{
    const bool isSignedIn = co_await SignInCompletion::finish(std::move(code), loadingViewModel, navigator);
    if (!isSignedIn && model)
        model->setSignInFailed(true);
}
