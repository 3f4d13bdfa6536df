#include "UserDefaultsManager.h"

UserDefaultsManager::UserDefaultsManager()
    : m_defaults(openSuite())
{
    if (m_defaults->status() != QSettings::NoError || !m_defaults->isWritable())
        qFatal("Failed to initialize UserDefaults with the provided App Group identifier.");
}

std::unique_ptr<QSettings> UserDefaultsManager::openSuite()
{
    // Named by the application's organisation and name, which main() sets:
    // the demo keeps a suite of its own, apart from a real account's.
    return std::make_unique<QSettings>();
}

void UserDefaultsManager::setData(const QByteArray &bytes, UserDefaultsKey key)
{
    m_defaults->setValue(keyString(key), bytes);
}

std::optional<QByteArray> UserDefaultsManager::data(UserDefaultsKey key) const
{
    const QVariant value = m_defaults->value(keyString(key));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void UserDefaultsManager::removeValue(UserDefaultsKey key)
{
    m_defaults->remove(keyString(key));
}
