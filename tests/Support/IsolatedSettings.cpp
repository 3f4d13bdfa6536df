/*
 * Points user-scope native settings at the object's temporary folder on construction; the static
 * helpers then go to the app's settings suite for raw entries and its file path.
 */
#include "IsolatedSettings.h"

#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QSettings>

IsolatedSettings::IsolatedSettings()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

void IsolatedSettings::writeRaw(const QString &key, const QVariant &value)
{
    if (value.isValid())
        UserDefaultsManager::openSuite()->setValue(key, value);
    else
        UserDefaultsManager::openSuite()->remove(key);
}

QVariant IsolatedSettings::readRaw(const QString &key)
{
    return UserDefaultsManager::openSuite()->value(key);
}

QString IsolatedSettings::fileName()
{
    return UserDefaultsManager::openSuite()->fileName();
}
