#pragma once

#include "LoadingViewModel.h"
#include "Navigator.h"

class QQmlApplicationEngine;

// The app's entry: it owns the navigator and the login side's loading model
// for the life of the process, and shows the one window.
class TunvexApp
{
public:
    // Reads the signed-in flag to choose the first screen, and goes back to
    // the login screen whenever the sign-in is lost for good.
    TunvexApp();

    [[nodiscard]] Navigator *navigator() { return &m_navigator; }
    [[nodiscard]] LoadingViewModel *loadingViewModel() { return &m_loadingViewModel; }

    // Loads the root window into the engine; false when it could not be created.
    bool show(QQmlApplicationEngine &engine);

private:
    Navigator m_navigator;
    LoadingViewModel m_loadingViewModel;
};
