#include "IsolatedStorage.h"

#include "App/InjectedValues.h"
#include "MainScreen/TrackSaveManager.h"
#include "Networking/SharedDiskCache.h"
#include "Shared/Helpers/UserDefaultsManager/InMemorySecretStore.h"
#include "Shared/Helpers/UserDefaultsManager/TracksStorageManager.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString heldFileName(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".held");
}

// The files the app saves to: the settings and the swiped tracks beside them.
QStringList savedFiles()
{
    return {IsolatedStorage::fileName(), TracksStorageManager::fileName()};
}

} // namespace

IsolatedStorage::IsolatedStorage()
{
    useFolder(m_dir.path());
    reset();
}

void IsolatedStorage::useFolder(const QString &folder)
{
    // The suite is named after the application, as in the app.
    QCoreApplication::setOrganizationName(QStringLiteral("Tunvex"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

void IsolatedStorage::reset()
{
    makeSettingsWritable();
    for (const QString &aside : setAsideFiles())
        QFile::remove(aside);
    UserDefaultsManager::openSuite()->clear();
    QFile::remove(TracksStorageManager::fileName());
    InjectedValues::userDefaultsManager.setCurrentValue(std::make_shared<UserDefaultsManager>());
    // It keeps the swipes it read in memory.
    InjectedValues::tracksStorageManager.setCurrentValue(std::make_shared<TracksStorageManager>());
    InjectedValues::secretStore.setCurrentValue(std::make_shared<InMemorySecretStore>());
    // Its retry timer and pause belong to the storage it queues in.
    InjectedValues::trackSaveManager.setCurrentValue(std::make_shared<TrackSaveManager>());
    // A reply another test left in the HTTP cache would answer in place of the service.
    static QTemporaryDir httpCaches;
    static int generation = 0;
    SharedDiskCache::startOverIn(httpCaches.filePath(QString::number(++generation)));
}

void IsolatedStorage::writeRaw(const QString &key, const QVariant &value)
{
    if (value.isValid())
        UserDefaultsManager::openSuite()->setValue(key, value);
    else
        UserDefaultsManager::openSuite()->remove(key);
}

QVariant IsolatedStorage::readRaw(const QString &key)
{
    return UserDefaultsManager::openSuite()->value(key);
}

QString IsolatedStorage::fileName()
{
    return UserDefaultsManager::openSuite()->fileName();
}

void IsolatedStorage::makeSettingsUnwritable()
{
    for (const QString &savedFile : savedFiles()) {
        QFile::rename(savedFile, heldFileName(savedFile));
        QDir().mkpath(savedFile);
    }
}

void IsolatedStorage::makeSettingsWritable()
{
    for (const QString &savedFile : savedFiles()) {
        if (!QFileInfo(savedFile).isDir())
            continue;
        QDir(savedFile).removeRecursively();
        // Moved, not rewritten: its time and size tell QSettings nothing changed on disk while it was away.
        QFile::rename(heldFileName(savedFile), savedFile);
    }
}

QStringList IsolatedStorage::setAsideFiles()
{
    const QFileInfo settingsFile(fileName());
    const QFileInfoList found =
        settingsFile.dir().entryInfoList({settingsFile.fileName() + QStringLiteral(".corrupt-*")});
    QStringList paths;
    for (const QFileInfo &file : found)
        paths.append(file.absoluteFilePath());
    return paths;
}
