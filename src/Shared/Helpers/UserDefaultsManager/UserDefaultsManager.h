#pragma once

#include "UserDefaultsManaging.h"

#include <QSettings>

#include <memory>

// The app's settings suite on QSettings. Each instance opens its own handle;
// QSettings shares one store between the handles of a process, so a write
// through one is read at once through the others.
class UserDefaultsManager : public UserDefaultsManaging
{
public:
    // Stops the app when the suite cannot be opened for writing: it cannot run without it.
    UserDefaultsManager();

    void removeValue(UserDefaultsKey key) override;

    // A new handle on the suite.
    [[nodiscard]] static std::unique_ptr<QSettings> openSuite();

protected:
    void setData(const QByteArray &bytes, UserDefaultsKey key) override;
    [[nodiscard]] std::optional<QByteArray> data(UserDefaultsKey key) const override;

private:
    std::unique_ptr<QSettings> m_defaults;
};
