#include "BrowserSignInViewModel.h"

#include "App/AppConfiguration.h"
#include "AuthManager.h"
#include "Shared/Platform/URLOpening.h"

namespace {

// The service's words are shown as they came, but not without end.
constexpr qsizetype longestShownError = 200;

} // namespace

BrowserSignInViewModel::BrowserSignInViewModel(QObject *parent) : SignInViewModel(parent)
{
    connect(this, &SignInViewModel::exchangeFailed, this,
            [this] { setFailureMessage(tr("Sign-in failed. Please try again.")); });
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(defaultWaitLimit);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        const auto minutes = std::chrono::ceil<std::chrono::minutes>(m_timeout.intervalAsDuration()).count();
        stop(tr("Your browser did not come back within %n minute(s). Please try again.", "",
                int(std::max<qint64>(minutes, 1))));
    });
}

void BrowserSignInViewModel::setFailureMessage(const QString &message)
{
    if (m_failureMessage == message)
        return;
    m_failureMessage = message;
    Q_EMIT failureMessageChanged();
}

void BrowserSignInViewModel::clearFailure()
{
    setFailureMessage({});
}

void BrowserSignInViewModel::start()
{
    if (isWaiting())
        return;
    clearFailure();
    const std::optional<QUrl> authorizationURL = AuthManager::shared().authorizationURL();
    if (!authorizationURL) {
        setFailureMessage(tr("The sign-in address could not be made. Please try again."));
        return;
    }
    const QUrl redirectURI = InjectedValues::appConfiguration.currentValue()->redirectURI;
    auto *listener = new LoopbackRedirectListener(
        redirectURI, [](const QString &state) { return AuthManager::shared().isExpectedState(state); }, this);
    switch (listener->listen()) {
    case LoopbackRedirectListener::ListenResult::listening:
        break;
    case LoopbackRedirectListener::ListenResult::portInUse:
        delete listener;
        setFailureMessage(tr("Another program is using port %1, so Tunvex cannot hear back from your browser. "
                             "Close that program and try again, or use Connect Spotify.")
                              .arg(redirectURI.port()));
        return;
    case LoopbackRedirectListener::ListenResult::unavailable:
        delete listener;
        setFailureMessage(tr("Signing in with your browser needs a redirect URI on this computer, such as "
                             "http://127.0.0.1:43117/tunvex/callback. Use Connect Spotify instead."));
        return;
    }
    if (!m_urlOpener->open(*authorizationURL)) {
        delete listener;
        setFailureMessage(tr("No browser could be opened. Use Connect Spotify instead."));
        return;
    }
    m_listener = listener;
    connect(listener, &LoopbackRedirectListener::codeReceived, this, &BrowserSignInViewModel::codeReceived);
    connect(listener, &LoopbackRedirectListener::refused, this, [this](const QString &error) {
        stop(tr("Spotify did not sign you in (%1). Please try again.").arg(error.left(longestShownError)));
        Q_EMIT browserCameBack();
    });
    m_timeout.start();
    Q_EMIT isWaitingChanged();
}

void BrowserSignInViewModel::cancel()
{
    if (isWaiting())
        stop(tr("Browser sign-in cancelled."));
}

void BrowserSignInViewModel::stop(const QString &failureMessage)
{
    m_timeout.stop();
    if (m_listener) {
        m_listener->close();
        // It may be telling of its answer right now.
        m_listener->deleteLater();
        m_listener = nullptr;
        Q_EMIT isWaitingChanged();
    }
    setFailureMessage(failureMessage);
}

void BrowserSignInViewModel::codeReceived(const QString &code)
{
    stop({});
    Q_EMIT browserCameBack();
    finishSignIn(code);
}
