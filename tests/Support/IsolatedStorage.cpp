#include "IsolatedStorage.h"

#include "App/InjectedValues.h"
#include "MainScreen/TrackSaveManager.h"
#include "Networking/SharedDiskCache.h"
#include "Shared/Helpers/UserDefaultsManager/InMemorySecretStore.h"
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

} // namespace

IsolatedStorage::IsolatedStorage()
{
    // The suite is named after the application, as in the app.
    QCoreApplication::setOrganizationName(QStringLiteral("Tunvex"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    reset();
}

void IsolatedStorage::reset()
{
    makeSettingsWritable();
    for (const QString &aside : setAsideFiles())
        QFile::remove(aside);
    UserDefaultsManager::openSuite()->clear();
    InjectedValues::userDefaultsManager.setCurrentValue(std::make_shared<UserDefaultsManager>());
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
    const QString settingsFile = fileName();
    QFile::rename(settingsFile, heldFileName(settingsFile));
    QDir().mkpath(settingsFile);
}

void IsolatedStorage::makeSettingsWritable()
{
    const QString settingsFile = fileName();
    if (!QFileInfo(settingsFile).isDir())
        return;
    QDir(settingsFile).removeRecursively();
    // Moved, not rewritten: its time and size tell QSettings nothing changed on disk while it was away.
    QFile::rename(heldFileName(settingsFile), settingsFile);
}

QStringList IsolatedStorage::setAsideFiles()
{
    const QFileInfo settingsFile(fileName());
    const QFileInfoList found = settingsFile.dir().entryInfoList({settingsFile.fileName() + QStringLiteral(".corrupt-*")});
    QStringList paths;
    for (const QFileInfo &file : found)
        paths.append(file.absoluteFilePath());
    return paths;
}
