#pragma once

#include "App/Injected.h"
#include "LoopbackRedirectListener.h"
#include "SignInViewModel.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// Sign-in in the user's own browser, the way native apps are meant to sign
// in: the authorization page of a fresh attempt opens in the browser, and a
// listener on the redirect URI's loopback port waits for the browser to come
// back with the code, which is then exchanged as the sign-in sheet's is.
// Whatever ends the wait early (a refusal, the time limit, Cancel, a port
// another program holds, no browser) leaves no listener open, stores nothing
// and says what happened.
class BrowserSignInViewModel : public SignInViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The browser is open on the authorization page and the app waits for it.
    Q_PROPERTY(bool isWaiting READ isWaiting NOTIFY isWaitingChanged FINAL)
    // Why the last attempt ended without a sign-in; empty when it did not fail.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failureMessageChanged FINAL)

public:
    static constexpr std::chrono::milliseconds defaultWaitLimit = std::chrono::minutes(5);

    explicit BrowserSignInViewModel(QObject *parent = nullptr);

    [[nodiscard]] bool isWaiting() const { return m_listener != nullptr; }
    [[nodiscard]] QString failureMessage() const { return m_failureMessage; }
    // How long the browser has to come back.
    void setWaitLimit(std::chrono::milliseconds limit) { m_timeout.setInterval(limit); }

    // Opens the browser on a new attempt and starts waiting; nothing while waiting already.
    Q_INVOKABLE void start();
    // Stops waiting: the browser's answer, if it still comes, finds nobody.
    Q_INVOKABLE void cancel();
    // Another way in is being tried: the last failure no longer applies.
    Q_INVOKABLE void clearFailure();

Q_SIGNALS:
    void isWaitingChanged();
    void failureMessageChanged();
    // The browser answered, with a code or a refusal: the user is done there.
    void browserCameBack();

private:
    void setFailureMessage(const QString &message);
    // Closes the listener and stops the clock; the attempt ends with this message.
    void stop(const QString &failureMessage);
    void codeReceived(const QString &code);

    Injected<&InjectedValues::urlOpener> m_urlOpener;
    QPointer<LoopbackRedirectListener> m_listener;
    QTimer m_timeout;
    QString m_failureMessage;
};
