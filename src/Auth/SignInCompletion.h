#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class LoadingViewModel;
class Navigator;

// The end of a sign-in, whichever way the code came: the code is stored and
// exchanged for tokens under the loading overlay, then the app moves to the
// main screen. It only touches what is still there: the screen that started
// it may be gone when the exchange ends, and the flow still has to finish.
namespace SignInCompletion {

// Whether tokens were stored.
QCoro::Task<bool> finish(QString code, QPointer<LoadingViewModel> loadingViewModel, QPointer<Navigator> navigator);

} // namespace SignInCompletion
