#include "UserDefaultsSuite.h"

#include "Shared/Log.h"
#include "UserDefaultsManager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A free name beside the file, stamped with the time it was set aside.
QString asideFileName(const QString &fileName)
{
    const QString stamped = fileName + u".corrupt-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd'T'HHmmss"_s);
    QString name = stamped;
    for (int copy = 2; QFileInfo::exists(name); ++copy)
        name = stamped + u'-' + QString::number(copy);
    return name;
}

// Moves the malformed file aside, keeping its bytes for whoever wants them,
// and writes the entries that still read into a clean one.
bool rewrite(std::unique_ptr<QSettings> &suite, const QStringList &keys)
{
    QSettings::SettingsMap readable;
    for (const QString &key : keys)
        readable.insert(key, suite->value(key));
    const QString fileName = suite->fileName();
    const QString aside = asideFileName(fileName);
    suite.reset();
    if (!QFile::rename(fileName, aside)) {
        qCCritical(lcSettings) << "Could not move the malformed settings file" << fileName << "aside";
        return false;
    }
    qCWarning(lcSettings) << "The settings file" << fileName << "did not parse; moved it to" << aside << "and kept"
                          << keys;

    suite = UserDefaultsManager::openSuite();
    for (auto entry = readable.cbegin(); entry != readable.cend(); ++entry)
        suite->setValue(entry.key(), entry.value());
    suite->sync();
    return true;
}

} // namespace

bool UserDefaultsSuite::prepare()
{
    std::unique_ptr<QSettings> suite = UserDefaultsManager::openSuite();
    // Sections are parsed when first read: reading them all finds a fault anywhere in the file.
    const QStringList keys = suite->allKeys();
    if (suite->status() == QSettings::FormatError && !rewrite(suite, keys))
        return false;
    if (suite->status() != QSettings::NoError || !suite->isWritable()) {
        qCCritical(lcSettings) << "Cannot write the settings file" << suite->fileName();
        return false;
    }
    return true;
}
