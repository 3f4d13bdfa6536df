#pragma once

#include "LoadingViewModel.h"
#include "Navigator.h"
#include "StorageWarning.h"

class QQmlApplicationEngine;

// The app's entry: it owns the navigator, the login side's loading model and
// the session's storage warning for the life of the process, and shows the
// one window.
class TunvexApp
{
public:
    // Readies the settings suite, stopping the app when it cannot be written,
    // then reads the signed-in flag to choose the first screen, and goes back
    // to the login screen whenever the sign-in is lost for good.
    TunvexApp();

    [[nodiscard]] Navigator *navigator() { return &m_navigator; }
    [[nodiscard]] LoadingViewModel *loadingViewModel() { return &m_loadingViewModel; }
    [[nodiscard]] StorageWarning *storageWarning() { return &m_storageWarning; }

    // Loads the root window into the engine; false when it could not be created.
    bool show(QQmlApplicationEngine &engine);

private:
    // First, so that it hears about every write of the session.
    StorageWarning m_storageWarning;
    Navigator m_navigator;
    LoadingViewModel m_loadingViewModel;
};
