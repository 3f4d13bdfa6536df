#pragma once

#include <QTemporaryDir>

// Points every settings handle opened from now on at an empty folder of its
// own, keeps the sign-in secrets in memory and the HTTP cache in a temporary
// folder, so a test never reads or writes the user's settings, keychain or
// cache. Construct it before the objects under test; it restores nothing,
// each test process owns its storage.
class IsolatedStorage
{
public:
    IsolatedStorage();

    // Empties the settings, the secrets and the HTTP cache, and gives the container fresh stores on them.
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
