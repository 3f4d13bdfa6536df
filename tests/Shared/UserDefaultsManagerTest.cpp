#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"

#include <QTest>

class UserDefaultsManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_settings = std::make_unique<IsolatedStorage>(); }
    void init();

    void valuesAreStoredAsJsonBytes_data();
    void valuesAreStoredAsJsonBytes();
    void unreadableEntriesReadAsAbsentUntilRewritten_data();
    void unreadableEntriesReadAsAbsentUntilRewritten();
    void datesRoundTripAsSecondsSince2001();
    void unencodableValueKeepsThePreviousOne();
    void handlesShareOneStore();
    void removingAnAbsentKeyDoesNothing();

private:
    std::unique_ptr<IsolatedStorage> m_settings;
};

void UserDefaultsManagerTest::init()
{
    IsolatedStorage::reset();
}

void UserDefaultsManagerTest::valuesAreStoredAsJsonBytes_data()
{
    QTest::addColumn<UserDefaultsKey>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Boolean") << UserDefaultsKey::userSignedIn << QVariant(true) << QByteArray("true");
    QTest::newRow("text") << UserDefaultsKey::accessToken << QVariant(QStringLiteral("a\"b")) << QByteArray(R"("a\"b")");
    QTest::newRow("list of text") << UserDefaultsKey::trackIDs << QVariant(QStringList{"a", "b"}) << QByteArray(R"(["a","b"])");
    QTest::newRow("empty list") << UserDefaultsKey::trackIDs << QVariant(QStringList{}) << QByteArray("[]");
}

void UserDefaultsManagerTest::valuesAreStoredAsJsonBytes()
{
    QFETCH(UserDefaultsKey, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);

    UserDefaultsManager manager;
    if (value.typeId() == QMetaType::Bool) {
        manager.setValue(value.toBool(), key);
        QCOMPARE(manager.getValue<bool>(key), value.toBool());
    } else if (value.typeId() == QMetaType::QString) {
        manager.setValue(value.toString(), key);
        QCOMPARE(manager.getValue<QString>(key), value.toString());
    } else {
        manager.setValue(QList<QString>(value.toStringList()), key);
        QCOMPARE(manager.getValue<QList<QString>>(key), QList<QString>(value.toStringList()));
    }
    const QVariant raw = IsolatedStorage::readRaw(keyString(key));
    QCOMPARE(raw.typeId(), QMetaType::QByteArray);
    QCOMPARE(raw.toByteArray(), bytes);
}

void UserDefaultsManagerTest::unreadableEntriesReadAsAbsentUntilRewritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("raw");

    QTest::newRow("plain string under a text key") << "accessToken" << QVariant(QStringLiteral("\"token\""));
    QTest::newRow("truncated JSON") << "userSignedIn" << QVariant(QByteArray("tru"));
    QTest::newRow("number under a Boolean key") << "userSignedIn" << QVariant(QByteArray("1"));
    QTest::newRow("two values") << "userSignedIn" << QVariant(QByteArray("true,false"));
    QTest::newRow("empty bytes") << "accessToken" << QVariant(QByteArray());
    QTest::newRow("integer entry") << "expiresIn" << QVariant(12);
}

void UserDefaultsManagerTest::unreadableEntriesReadAsAbsentUntilRewritten()
{
    QFETCH(QString, key);
    QFETCH(QVariant, raw);

    IsolatedStorage::writeRaw(key, raw);
    UserDefaultsManager manager;
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::userSignedIn), std::nullopt);
    QCOMPARE(manager.getValue<QString>(UserDefaultsKey::accessToken), std::nullopt);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), std::nullopt);
    // Reading repairs nothing; the next write replaces the entry.
    QCOMPARE(IsolatedStorage::readRaw(key), raw);
    manager.setValue(true, UserDefaultsKey::userSignedIn);
    manager.setValue(QStringLiteral("token"), UserDefaultsKey::accessToken);
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::userSignedIn), true);
    QCOMPARE(manager.getValue<QString>(UserDefaultsKey::accessToken), QStringLiteral("token"));
}

void UserDefaultsManagerTest::datesRoundTripAsSecondsSince2001()
{
    UserDefaultsManager manager;
    const QDateTime inAnHour = QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00.250Z"), Qt::ISODateWithMs).addSecs(3600);
    manager.setValue(inAnHour, UserDefaultsKey::expiresIn);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), inAnHour);
    // 2001-01-01 to 2026-12-13T11:00:00.25Z, in seconds with the fraction kept.
    QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("expiresIn")).toByteArray(), QByteArray("818852400.25"));

    IsolatedStorage::writeRaw(QStringLiteral("expiresIn"), QByteArray("-0.5"));
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn),
             QDateTime::fromString(QStringLiteral("2000-12-31T23:59:59.500Z"), Qt::ISODateWithMs));
}

void UserDefaultsManagerTest::unencodableValueKeepsThePreviousOne()
{
    UserDefaultsManager manager;
    const QDateTime stored = QDateTime::currentDateTimeUtc();
    manager.setValue(stored, UserDefaultsKey::expiresIn);
    manager.setValue(QDateTime(), UserDefaultsKey::expiresIn);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), stored);
}

void UserDefaultsManagerTest::handlesShareOneStore()
{
    UserDefaultsManager writer;
    UserDefaultsManager reader;
    writer.setValue(QStringLiteral("code"), UserDefaultsKey::authorizationCode);
    QCOMPARE(reader.getValue<QString>(UserDefaultsKey::authorizationCode), QStringLiteral("code"));
    writer.removeValue(UserDefaultsKey::authorizationCode);
    QCOMPARE(reader.getValue<QString>(UserDefaultsKey::authorizationCode), std::nullopt);
}

void UserDefaultsManagerTest::removingAnAbsentKeyDoesNothing()
{
    UserDefaultsManager manager;
    manager.setValue(true, UserDefaultsKey::hasOpenedAppBefore);
    manager.removeValue(UserDefaultsKey::selectedPlaylist);
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::hasOpenedAppBefore), true);
    QVERIFY(!IsolatedStorage::readRaw(QStringLiteral("selectedPlaylist")).isValid());
}

QTEST_GUILESS_MAIN(UserDefaultsManagerTest)
#include "UserDefaultsManagerTest.moc"
