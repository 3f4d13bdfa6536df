#pragma once

#include "UserDefaultsManaging.h"

#include <QSettings>

#include <memory>

// The app's settings suite on QSettings. Every instance goes through the
// session's one handle, opened on first use: a handle opened later reads the
// file again, and one that turned unreadable would leave the session with
// nothing.
//
// Every write is saved at once. A write the disk refuses is reported to
// UserDefaultsWriteFailures and stays in QSettings' store in memory, so the
// session keeps reading it, and it is saved with the next write the disk takes.
class UserDefaultsManager : public UserDefaultsManaging
{
public:
    void removeValue(UserDefaultsKey key) override;

    // A new handle on the suite.
    [[nodiscard]] static std::unique_ptr<QSettings> openSuite();

protected:
    void setData(const QByteArray &bytes, UserDefaultsKey key) override;
    [[nodiscard]] std::optional<QByteArray> data(UserDefaultsKey key) const override;

private:
    [[nodiscard]] static std::unique_ptr<QSettings> &sessionSuite();
    // The session's handle, ready to tell how the next save goes.
    [[nodiscard]] static QSettings &suiteForWriting();
    static void save(QSettings &suite, UserDefaultsKey key);
};
