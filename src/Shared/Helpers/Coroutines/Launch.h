#pragma once

#include <QCoroTask>

// Starts a task nobody awaits. A QCoro task that is let go runs to its end by
// itself, so nothing here may hold on to its owner: the owner can even go
// before the task's first await. The task checks a RunGuard::Run after its
// awaits wherever its owner may be gone.
template<class T>
void launch(QCoro::Task<T> task)
{
    Q_UNUSED(task);
}
