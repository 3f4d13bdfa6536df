#include "NavigationWebViewModel.h"

#include "App/AppConfiguration.h"
#include "AuthManager.h"
#include "Shared/Platform/URLOpening.h"
#include "WebViewCoordinator.h"

NavigationWebViewModel::NavigationWebViewModel(QObject *parent) : SignInViewModel(parent)
{
    connect(this, &SignInViewModel::exchangeFailed, this, [this] { setSignInFailed(true); });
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
        finishSignIn(decision.code);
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
