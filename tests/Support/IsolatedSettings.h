#pragma once

#include <QTemporaryDir>

// Points every settings handle opened from now on at an empty folder of its
// own, so a test never reads or writes the user's settings. Construct it
// before the objects under test; it restores nothing, each test process owns
// its settings path.
class IsolatedSettings
{
public:
    IsolatedSettings();

    // Sets a raw entry the way a foreign writer (or an older app) could have
    // left it; an invalid value removes the entry.
    static void writeRaw(const QString &key, const QVariant &value);
    [[nodiscard]] static QVariant readRaw(const QString &key);
    // The path of the settings file the app writes.
    [[nodiscard]] static QString fileName();

private:
    QTemporaryDir m_dir;
};
