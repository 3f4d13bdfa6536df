/*
 * Hands a sign-in screen's authorization code to a detached coroutine. The coroutine stores the
 * code and exchanges it for tokens while the loading overlay shows, then either navigates to the
 * main screen or emits exchangeFailed. The model, overlay and navigator are copied into the
 * coroutine as guarded pointers, so each one is checked after the await and skipped if it is gone.
 */
#include "SignInViewModel.h"

#include "AuthManager.h"
#include "Shared/Helpers/Coroutines/Launch.h"

void SignInViewModel::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

void SignInViewModel::setLoadingViewModel(LoadingViewModel *loadingViewModel)
{
    if (m_loadingViewModel == loadingViewModel)
        return;
    m_loadingViewModel = loadingViewModel;
    Q_EMIT loadingViewModelChanged();
}

void SignInViewModel::finishSignIn(const QString &code)
{
    // The overlay and navigator are read here, so later setter calls do not reach an exchange that
    // is already running.
    launch(exchangeCode(this, code, m_loadingViewModel, m_navigator));
}

QCoro::Task<> SignInViewModel::exchangeCode(QPointer<SignInViewModel> model, QString code,
                                            QPointer<LoadingViewModel> loadingViewModel, QPointer<Navigator> navigator)
{
    AuthManager::shared().saveAuthorizationCode(code);
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsShowing);
    const bool isSignedIn = co_await AuthManager::shared().getAccessToken();
    if (loadingViewModel)
        loadingViewModel->setLoadingState(LoadingViewModel::LoadingState::IsHidden);
    if (isSignedIn) {
        if (navigator)
            navigator->navigate(Navigator::Screen::Main);
    } else if (model) {
        Q_EMIT model->exchangeFailed();
    }
}
