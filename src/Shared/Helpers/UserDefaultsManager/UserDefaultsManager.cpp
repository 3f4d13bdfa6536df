#include "UserDefaultsManager.h"

#include "Shared/Log.h"
#include "UserDefaultsWriteFailures.h"

std::unique_ptr<QSettings> UserDefaultsManager::openSuite()
{
    // Named by the application's organisation and name, which main() sets:
    // the demo keeps a suite of its own, apart from a real account's.
    return std::make_unique<QSettings>();
}

std::unique_ptr<QSettings> &UserDefaultsManager::sessionSuite()
{
    static std::unique_ptr<QSettings> suite = openSuite();
    return suite;
}

QSettings &UserDefaultsManager::suiteForWriting()
{
    // A handle keeps the first error it meets for good: a fresh one tells how
    // the next save goes. Writes still waiting to be saved keep it from
    // reading the file again.
    std::unique_ptr<QSettings> &suite = sessionSuite();
    if (suite->status() != QSettings::NoError)
        suite = openSuite();
    return *suite;
}

void UserDefaultsManager::setData(const QByteArray &bytes, UserDefaultsKey key)
{
    QSettings &suite = suiteForWriting();
    suite.setValue(keyString(key), bytes);
    save(suite, key);
}

std::optional<QByteArray> UserDefaultsManager::data(UserDefaultsKey key) const
{
    const QVariant value = sessionSuite()->value(keyString(key));
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void UserDefaultsManager::removeValue(UserDefaultsKey key)
{
    QSettings &suite = suiteForWriting();
    suite.remove(keyString(key));
    save(suite, key);
}

void UserDefaultsManager::save(QSettings &suite, UserDefaultsKey key)
{
    suite.sync();
    if (suite.status() != QSettings::AccessError)
        return;
    qCWarning(lcSettings) << "Could not save" << keyString(key) << "to" << suite.fileName();
    emit UserDefaultsWriteFailures::shared().writeFailed();
}
