#include "NavigationWebViewModel.h"

#include "App/AppConfiguration.h"
#include "App/InjectedValues.h"
#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "AuthManager.h"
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

QUrl NavigationWebViewModel::makeAuthorizationRequest()
{
    return AuthManager::shared().authorizationURL().value_or(QUrl());
}

NavigationWebViewModel::Answer NavigationWebViewModel::answerNavigation(const QUrl &url, bool isFollowedLink)
{
    const WebViewCoordinator coordinator(InjectedValues::appConfiguration.currentValue()->redirectUri,
                                         [](const QString &state) { return AuthManager::shared().isExpectedState(state); });
    const WebViewCoordinator::Decision decision = coordinator.decide(url, isFollowedLink);
    switch (decision.kind) {
    case WebViewCoordinator::Decision::Kind::loadInPlace:
        return Answer::LoadInPlace;
    case WebViewCoordinator::Decision::Kind::allow:
        return Answer::Allow;
    case WebViewCoordinator::Decision::Kind::code:
        AuthManager::shared().saveAuthorizationCode(decision.code);
        exchangeCode(m_loadingViewModel, m_navigator);
        return Answer::Dismiss;
    case WebViewCoordinator::Decision::Kind::error:
        return Answer::Dismiss;
    }
    Q_UNREACHABLE();
}

QCoro::Task<> NavigationWebViewModel::exchangeCode(QPointer<LoadingViewModel> loadingViewModel,
                                                   QPointer<Navigator> navigator)
{
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
    co_await AuthManager::shared().getAccessToken();
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsHidden);
    if (navigator)
        navigator->navigate(Navigator::Screen::Main);
}
