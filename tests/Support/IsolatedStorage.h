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

    // Points settings handles at a folder another IsolatedStorage made, such
    // as a parent process's, without taking it over.
    static void useFolder(const QString &folder);
    [[nodiscard]] QString folder() const { return m_dir.path(); }

    // Empties the settings, the swiped tracks, the secrets and the HTTP cache, and gives the container fresh
    // stores on them.
    // Undoes makeSettingsUnwritable() and drops copies set aside beside the settings file.
    static void reset();

    // Sets a raw entry the way a foreign writer (or an older app) could have
    // left it; an invalid value removes the entry.
    static void writeRaw(const QString &key, const QVariant &value);
    [[nodiscard]] static QVariant readRaw(const QString &key);
    // The path of the settings file the app writes.
    [[nodiscard]] static QString fileName();
    // Puts a folder in the place of the settings file and of the swiped-tracks
    // file, each held elsewhere: every later save fails, even for root, who
    // may write to read-only files.
    static void makeSettingsUnwritable();
    // Puts the files back as they were: saves go through again.
    static void makeSettingsWritable();
    // The copies of the settings file set aside beside it.
    [[nodiscard]] static QStringList setAsideFiles();

private:
    QTemporaryDir m_dir;
};
