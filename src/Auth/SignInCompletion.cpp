#include "SignInCompletion.h"

#include "App/LoadingViewModel.h"
#include "App/Navigator.h"
#include "AuthManager.h"

QCoro::Task<bool> SignInCompletion::finish(QString code, QPointer<LoadingViewModel> loadingViewModel,
                                           QPointer<Navigator> navigator)
{
    AuthManager::shared().saveAuthorizationCode(code);
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
    const bool isSignedIn = co_await AuthManager::shared().getAccessToken();
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsHidden);
    if (isSignedIn && navigator)
        navigator->navigate(Navigator::Screen::Main);
    co_return isSignedIn;
}
