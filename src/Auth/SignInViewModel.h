#pragma once

#include "App/LoadingViewModel.h"
#include "App/Navigator.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What both ways of signing in share: the app's overlay and navigator, and
// the end of a sign-in, whichever way the code came. The code is stored and
// exchanged for tokens under the loading overlay, then the app moves to the
// main screen.
class SignInViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged FINAL)
    Q_PROPERTY(LoadingViewModel *loadingViewModel READ loadingViewModel WRITE setLoadingViewModel NOTIFY
                   loadingViewModelChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] LoadingViewModel *loadingViewModel() const { return m_loadingViewModel; }
    void setLoadingViewModel(LoadingViewModel *loadingViewModel);

Q_SIGNALS:
    void navigatorChanged();
    void loadingViewModelChanged();
    // The code exchange stored no tokens.
    void exchangeFailed();

protected:
    // Runs to its end even when this model is gone meanwhile: the app's
    // overlay and navigator are not, and the flow still has to finish.
    void finishSignIn(const QString &code);

private:
    static QCoro::Task<> exchangeCode(QPointer<SignInViewModel> model, QString code,
                                      QPointer<LoadingViewModel> loadingViewModel, QPointer<Navigator> navigator);

    QPointer<Navigator> m_navigator;
    QPointer<LoadingViewModel> m_loadingViewModel;
};
