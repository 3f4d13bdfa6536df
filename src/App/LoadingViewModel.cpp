#include "LoadingViewModel.h"

void LoadingViewModel::setLoadingState(LoadingState state)
{
    if (m_loadingState == state)
        return;
    m_loadingState = state;
    Q_EMIT loadingStateChanged();
}
