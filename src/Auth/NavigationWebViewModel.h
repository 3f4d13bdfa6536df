#pragma once

#include "App/Injected.h"
#include "SignInViewModel.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The sign-in sheet's model: the page it opens and the answer to each of its
// navigations. It outlives the sheet, because the code exchange it starts
// finishes after the sheet has closed.
class NavigationWebViewModel : public SignInViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The last code exchange failed; cleared when a new attempt starts.
    Q_PROPERTY(bool hasSignInFailed READ hasSignInFailed NOTIFY hasSignInFailedChanged FINAL)

public:
    // What the web view does with a navigation.
    enum class Answer {
        // Cancel it and load its URL in the same view instead.
        LoadInPlace,
        Allow,
        // Cancel it and close the sheet.
        Dismiss,
        // Cancel it; the sheet stays on its page.
        Reject,
    };
    Q_ENUM(Answer)

    explicit NavigationWebViewModel(QObject *parent = nullptr);

    [[nodiscard]] bool hasSignInFailed() const { return m_hasSignInFailed; }

    // The authorization page of a new sign-in attempt; empty when none can be made.
    Q_INVOKABLE QUrl makeAuthorizationRequest();
    // A code for this attempt is stored and exchanged for tokens under the
    // loading overlay; then the app moves to the main screen, or stays on
    // the login screen when the exchange failed. Web pages off the sign-in
    // hosts open in the browser. A new window counts as a followed link.
    Q_INVOKABLE Answer answerNavigation(const QUrl &url, bool isFollowedLink, bool isMainFrame);
    // What the sheet's bar shows of the page: its host (and a port other than the scheme's).
    [[nodiscard]] Q_INVOKABLE QString pageHost(const QUrl &url) const;

Q_SIGNALS:
    void hasSignInFailedChanged();

private:
    void setSignInFailed(bool failed);

    Injected<&InjectedValues::urlOpener> m_urlOpener;
    bool m_hasSignInFailed = false;
};
