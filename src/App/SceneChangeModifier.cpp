#include "SceneChangeModifier.h"

#include <QGuiApplication>

SceneChangeModifier::SceneChangeModifier(QObject *parent)
    : QObject(parent), m_scenePhase(phase(QGuiApplication::applicationState()))
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setScenePhase(phase(state)); });
}

std::optional<SceneChangeModifier::SceneTransitionState> SceneChangeModifier::transition(ScenePhase from, ScenePhase to)
{
    if (from == ScenePhase::Background && to == ScenePhase::Inactive)
        return SceneTransitionState::AppMovedToForeground;
    if (to == ScenePhase::Active)
        return SceneTransitionState::AppMovedToForeground;
    if (from == ScenePhase::Active && to == ScenePhase::Inactive)
        return SceneTransitionState::AppMovedToBackground;
    if (to == ScenePhase::Background)
        return SceneTransitionState::AppMovedToBackground;
    return std::nullopt;
}

SceneChangeModifier::ScenePhase SceneChangeModifier::phase(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return ScenePhase::Active;
    case Qt::ApplicationInactive:
        return ScenePhase::Inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return ScenePhase::Background;
}

void SceneChangeModifier::setScenePhase(ScenePhase newPhase)
{
    if (newPhase == m_scenePhase)
        return;
    const ScenePhase oldPhase = std::exchange(m_scenePhase, newPhase);
    if (const auto state = transition(oldPhase, newPhase))
        Q_EMIT sceneChange(*state);
}
