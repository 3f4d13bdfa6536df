#include "StorageWarning.h"

#include "UserDefaultsWriteFailures.h"

StorageWarning::StorageWarning(QObject *parent) : QObject(parent)
{
    connect(&UserDefaultsWriteFailures::shared(), &UserDefaultsWriteFailures::writeFailed, this, &StorageWarning::show);
}

void StorageWarning::dismiss()
{
    setShowing(false);
}

void StorageWarning::show()
{
    if (m_hasShown)
        return;
    m_hasShown = true;
    setShowing(true);
}

void StorageWarning::setShowing(bool showing)
{
    if (m_isShowing == showing)
        return;
    m_isShowing = showing;
    emit isShowingChanged();
}
