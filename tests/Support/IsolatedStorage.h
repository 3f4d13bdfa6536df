#pragma once

#include <QTemporaryDir>

// Points every settings handle opened from now on at an empty folder of its
// own and keeps the sign-in secrets in memory, so a test never reads or
// writes the user's settings or keychain. Construct it before the objects
// under test; it restores nothing, each test process owns its storage.
class IsolatedStorage
{
public:
    IsolatedStorage();

    // Empties the settings and the secrets, and gives the container fresh stores on them.
    static void reset();

    // Sets a raw entry the way a foreign writer (or an older app) could have
    // left it; an invalid value removes the entry.
    static void writeRaw(const QString &key, const QVariant &value);
    [[nodiscard]] static QVariant readRaw(const QString &key);
    // The path of the settings file the app writes.
    [[nodiscard]] static QString fileName();

private:
    QTemporaryDir m_dir;
};
