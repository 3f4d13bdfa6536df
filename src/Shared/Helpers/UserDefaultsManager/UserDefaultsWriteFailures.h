#pragma once

#include <QObject>

// Where the settings store reports a write the disk refused. One per process:
// the stores are made by the service container, which knows nothing of the
// window that tells the user.
class UserDefaultsWriteFailures : public QObject
{
    Q_OBJECT

public:
    static UserDefaultsWriteFailures &shared();

Q_SIGNALS:
    void writeFailed();

private:
    UserDefaultsWriteFailures() = default;
};
