#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether a screen's full-window loading overlay is showing.
class LoadingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadingState loadingState READ loadingState WRITE setLoadingState NOTIFY loadingStateChanged FINAL)

public:
    enum class LoadingState { IsHidden, IsShowing };
    Q_ENUM(LoadingState)

    using QObject::QObject;

    [[nodiscard]] LoadingState loadingState() const { return m_loadingState; }
    void setLoadingState(LoadingState state);

Q_SIGNALS:
    void loadingStateChanged();

private:
    LoadingState m_loadingState = LoadingState::IsHidden;
};
