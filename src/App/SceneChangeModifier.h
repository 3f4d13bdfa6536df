#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Reports the app moving to the foreground or the background. Declared in a
// view, it emits sceneChange for each change of the application state after
// it was created, never for the state it starts in.
class SceneChangeModifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum class ScenePhase { Active, Inactive, Background };
    Q_ENUM(ScenePhase)
    enum class SceneTransitionState { AppMovedToForeground, AppMovedToBackground };
    Q_ENUM(SceneTransitionState)

    explicit SceneChangeModifier(QObject *parent = nullptr);

    // What a change of phase reports, if anything; the first matching rule wins.
    [[nodiscard]] static std::optional<SceneTransitionState> transition(ScenePhase from, ScenePhase to);
    [[nodiscard]] static ScenePhase phase(Qt::ApplicationState state);

    // Moves to a new phase, emitting what the change reports.
    void setScenePhase(ScenePhase phase);

Q_SIGNALS:
    void sceneChange(SceneChangeModifier::SceneTransitionState state);

private:
    ScenePhase m_scenePhase;
};
