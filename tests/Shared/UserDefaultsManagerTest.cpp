/*
 * Tests UserDefaultsManager against an isolated settings file that is emptied before each test
 * function and data row. Values go in and come back out through the typed setValue and getValue
 * calls, while IsolatedStorage reads and writes the raw entries behind them, both to check the
 * stored bytes and to plant unreadable ones. Later cases run UserDefaultsSuite::prepare on a
 * damaged or unwritable file. The last case checks that writes the disk refuses are reported
 * through UserDefaultsWriteFailures, kept in memory for the session, and saved once writing works
 * again. fileAsReadAfresh and LogCapture support these checks by parsing a copy of the file and by
 * collecting log messages.
 */
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsManager.h"
#include "IsolatedStorage.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsSuite.h"
#include "Shared/Helpers/UserDefaultsManager/UserDefaultsWriteFailures.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QVERIFY and QCOMPARE return only from this helper, so a failed write marks the test failed while
// the caller keeps running.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty bytes, so a missing file fails the caller's
    // comparison instead of stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a new process would read the settings file, keys sorted. A copy of its
// own keeps this process's cached parse out of it.
std::pair<QSettings::Status, QStringList> fileAsReadAfresh()
{
    // The directory and the copy are deleted when the function returns, so the status and keys are
    // taken before then.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QFile::copy(IsolatedStorage::fileName(), copy);
    QSettings settings(copy, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    // Sorting makes the comparison independent of the order in which QSettings lists keys.
    keys.sort();
    return {settings.status(), keys};
}

// Keeps what is logged while it lives, instead of printing it.
class LogCapture
{
public:
    // Installing the handler returns the one it replaces, which is kept so the destructor can put
    // it back; the shared list is cleared so each capture starts empty.
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::keep)) { s_messages.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] QString text() const { return s_messages.join(u'\n'); }

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages.append(message); }

    // Static because a Qt message handler is a plain function with no object to reach, so two
    // captures alive at once would share this list.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

} // namespace

class UserDefaultsManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Made once for the whole test case; init empties it before each test.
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

    void malformedFileIsSetAsideAndRewrittenAtStart_data();
    void malformedFileIsSetAsideAndRewrittenAtStart();
    void suiteThatCannotBeWrittenIsRefusedAtStart();
    void refusedSavesAreReportedAndKeptForTheSession_data();
    void refusedSavesAreReportedAndKeptForTheSession();

private:
    std::unique_ptr<IsolatedStorage> m_settings;
};

void UserDefaultsManagerTest::init()
{
    // Each test and each data row starts from an empty store, so rows never see each other's
    // entries.
    IsolatedStorage::reset();
}

void UserDefaultsManagerTest::valuesAreStoredAsJsonBytes_data()
{
    QTest::addColumn<UserDefaultsKey>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    // The expected bytes are JSON text; for example, a quote inside text is stored escaped as \".
    QTest::newRow("Boolean") << UserDefaultsKey::userSignedIn << QVariant(true) << QByteArray("true");
    QTest::newRow("text") << UserDefaultsKey::accessToken << QVariant(QStringLiteral("a\"b"))
                          << QByteArray(R"("a\"b")");
    QTest::newRow("list of text") << UserDefaultsKey::trackIDs << QVariant(QStringList{"a", "b"})
                                  << QByteArray(R"(["a","b"])");
    QTest::newRow("empty list") << UserDefaultsKey::trackIDs << QVariant(QStringList{}) << QByteArray("[]");
}

void UserDefaultsManagerTest::valuesAreStoredAsJsonBytes()
{
    QFETCH(UserDefaultsKey, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);

    UserDefaultsManager manager;
    // The row's value type picks which typed setValue and getValue pair runs, because the
    // manager's getter is templated on the stored type.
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
    // readRaw goes around the manager, so this checks the form on disk: a byte array holding
    // exactly the JSON text.
    const QVariant raw = IsolatedStorage::readRaw(keyString(key));
    QCOMPARE(raw.typeId(), QMetaType::QByteArray);
    QCOMPARE(raw.toByteArray(), bytes);
}

void UserDefaultsManagerTest::unreadableEntriesReadAsAbsentUntilRewritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("raw");

    // Each row plants one bad entry: a QString instead of bytes, cut JSON, a number where a
    // Boolean belongs, two values, empty bytes, or an integer instead of bytes.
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
    // All three getters run in every row, so a bad entry under one key must not disturb reads of
    // the other keys, which are absent here.
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::userSignedIn), std::nullopt);
    QCOMPARE(manager.getValue<QString>(UserDefaultsKey::accessToken), std::nullopt);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), std::nullopt);
    // Reading repairs nothing; the next write replaces the entry.
    QCOMPARE(IsolatedStorage::readRaw(key), raw);
    // These writes succeed whatever was stored before, replacing the bad entry.
    manager.setValue(true, UserDefaultsKey::userSignedIn);
    manager.setValue(QStringLiteral("token"), UserDefaultsKey::accessToken);
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::userSignedIn), true);
    QCOMPARE(manager.getValue<QString>(UserDefaultsKey::accessToken), QStringLiteral("token"));
}

void UserDefaultsManagerTest::datesRoundTripAsSecondsSince2001()
{
    UserDefaultsManager manager;
    // The parsed instant carries a quarter of a second, and adding 3600 seconds keeps it, so the
    // stored number must end in .25.
    const QDateTime inAnHour =
        QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00.250Z"), Qt::ISODateWithMs).addSecs(3600);
    manager.setValue(inAnHour, UserDefaultsKey::expiresIn);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), inAnHour);
    // 2001-01-01 to 2026-12-13T11:00:00.25Z, in seconds with the fraction kept.
    QCOMPARE(IsolatedStorage::readRaw(QStringLiteral("expiresIn")).toByteArray(), QByteArray("818852400.25"));

    // A negative count reads as an instant before the reference point: -0.5 gives half a second
    // before it.
    IsolatedStorage::writeRaw(QStringLiteral("expiresIn"), QByteArray("-0.5"));
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn),
             QDateTime::fromString(QStringLiteral("2000-12-31T23:59:59.500Z"), Qt::ISODateWithMs));
}

void UserDefaultsManagerTest::unencodableValueKeepsThePreviousOne()
{
    UserDefaultsManager manager;
    const QDateTime stored = QDateTime::currentDateTimeUtc();
    manager.setValue(stored, UserDefaultsKey::expiresIn);
    // A null QDateTime cannot be expressed in seconds, so this write is dropped and the earlier
    // entry stays.
    manager.setValue(QDateTime(), UserDefaultsKey::expiresIn);
    QCOMPARE(manager.getValue<QDateTime>(UserDefaultsKey::expiresIn), stored);
}

void UserDefaultsManagerTest::handlesShareOneStore()
{
    // Two managers in one process: a write or removal through one is seen by the other at once.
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
    // Removing a key that was never set leaves every other entry as it was and writes nothing
    // under that key.
    manager.removeValue(UserDefaultsKey::selectedPlaylist);
    QCOMPARE(manager.getValue<bool>(UserDefaultsKey::hasOpenedAppBefore), true);
    QVERIFY(!IsolatedStorage::readRaw(QStringLiteral("selectedPlaylist")).isValid());
}

void UserDefaultsManagerTest::malformedFileIsSetAsideAndRewrittenAtStart_data()
{
    QTest::addColumn<QByteArray>("contents");
    // The keys QSettings could read, sorted.
    QTest::addColumn<QStringList>("readable");

    // Entries use QSettings' @ByteArray form, the form the manager writes.
    const QByteArray entries = "[General]\nuserSignedIn=@ByteArray(true)\nhasOpenedAppBefore=@ByteArray(true)\n";
    // A header cut off at the end of the file leaves both earlier entries readable.
    QTest::newRow("cut section header") << entries + "[Gen" << QStringList{"hasOpenedAppBefore", "userSignedIn"};
    // QSettings reads them into a section of that name, out of the app's reach, and they are kept so.
    QTest::newRow("entries under a cut header")
        << QByteArray("[General]\nuserSignedIn=@ByteArray(true)\n[Gen\nhasOpenedAppBefore=@ByteArray(true)\n")
        << QStringList{"Gen/hasOpenedAppBefore", "userSignedIn"};
    // Found only once the section is read, not when the file is opened.
    QTest::newRow("cut entry") << QByteArray("[General]\nuserSignedIn=@ByteArray(true)\nhasOpenedAppBef")
                               << QStringList{"userSignedIn"};
    // No entry is readable at all, so only trackIDs is expected after the write.
    QTest::newRow("nothing readable") << QByteArray("[Gen") << QStringList();
}

void UserDefaultsManagerTest::malformedFileIsSetAsideAndRewrittenAtStart()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, readable);

    writeFile(IsolatedStorage::fileName(), contents);
    // prepare succeeds for each malformed file, and the store keeps working afterwards.
    QVERIFY(UserDefaultsSuite::prepare());

    const QStringList aside = IsolatedStorage::setAsideFiles();
    // Exactly one file is set aside per start.
    QCOMPARE(aside.size(), 1);
    // The set-aside name is the settings file name followed by ".corrupt-", eight digits, a T and
    // six digits; anchoredPattern requires the whole name to match.
    const QString stamped =
        QRegularExpression::escape(IsolatedStorage::fileName()) + QStringLiteral("\\.corrupt-\\d{8}T\\d{6}");
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(stamped)).match(aside.first()).hasMatch(),
             qPrintable(aside.first()));
    // The set-aside file keeps the original bytes unchanged.
    QCOMPARE(readFile(aside.first()), contents);

    UserDefaultsManager manager;
    // Keys that QSettings could read survive in the store; the rest read as absent.
    for (const UserDefaultsKey key : {UserDefaultsKey::userSignedIn, UserDefaultsKey::hasOpenedAppBefore})
        QCOMPARE(manager.getValue<bool>(key), readable.contains(keyString(key)) ? std::optional(true) : std::nullopt);

    // The store takes writes again, into a file that parses.
    manager.setValue(QList<QString>{QStringLiteral("a")}, UserDefaultsKey::trackIDs);
    // After one write, a fresh parse reports no error and sees the readable keys plus trackIDs;
    // for "cut entry" these are trackIDs and userSignedIn.
    QStringList expected = readable + QStringList{QStringLiteral("trackIDs")};
    expected.sort();
    QCOMPARE(fileAsReadAfresh(), std::pair(QSettings::NoError, expected));
}

void UserDefaultsManagerTest::suiteThatCannotBeWrittenIsRefusedAtStart()
{
    IsolatedStorage::makeSettingsUnwritable();
    // prepare refuses an unwritable suite, and no file is set aside.
    QVERIFY(!UserDefaultsSuite::prepare());
    QVERIFY(IsolatedStorage::setAsideFiles().isEmpty());
}

void UserDefaultsManagerTest::refusedSavesAreReportedAndKeptForTheSession_data()
{
    // Chooses whether the refused save is a removal or a new value.
    QTest::addColumn<bool>("removes");

    QTest::newRow("a new value") << false;
    QTest::newRow("a removal") << true;
}

void UserDefaultsManagerTest::refusedSavesAreReportedAndKeptForTheSession()
{
    QFETCH(bool, removes);

    UserDefaultsManager manager;
    manager.setValue(true, UserDefaultsKey::userSignedIn);
    manager.setValue(true, UserDefaultsKey::hasOpenedAppBefore);
    // The spy is attached after the two successful writes, so it counts only failures from here
    // on.
    QSignalSpy failures(&UserDefaultsWriteFailures::shared(), &UserDefaultsWriteFailures::writeFailed);

    IsolatedStorage::makeSettingsUnwritable();
    if (removes)
        manager.removeValue(UserDefaultsKey::hasOpenedAppBefore);
    else
        manager.setValue(QList<QString>{QStringLiteral("a")}, UserDefaultsKey::trackIDs);
    // One refused save emits exactly one signal.
    QCOMPARE(failures.size(), 1);

    // A store made after the break, as the container makes them on first use, reads the same.
    UserDefaultsManager opened;
    // Both the manager that made the change and one created after the failure see it applied in
    // memory, even though the disk refused it.
    for (const UserDefaultsManager *reader : {&manager, &opened}) {
        QCOMPARE(reader->getValue<bool>(UserDefaultsKey::userSignedIn), true);
        // In the removal row, hasOpenedAppBefore is gone and trackIDs was never written; in the
        // value row, both are present.
        QCOMPARE(reader->getValue<bool>(UserDefaultsKey::hasOpenedAppBefore),
                 removes ? std::nullopt : std::optional(true));
        QCOMPARE(reader->getValue<QList<QString>>(UserDefaultsKey::trackIDs),
                 removes ? std::nullopt : std::optional(QList<QString>{QStringLiteral("a")}));
    }
    {
        // The capture is scoped to this block, so the previous handler is back before the later
        // checks.
        const LogCapture log;
        opened.setValue(QStringLiteral("s3cr3t"), UserDefaultsKey::authorizationCode);
        // A second refused save, made through the other manager, adds one more signal.
        QCOMPARE(failures.size(), 2);
        // The key and the file, never the value.
        QVERIFY2(log.text().contains(u"authorizationCode") && log.text().contains(IsolatedStorage::fileName()),
                 qPrintable(log.text()));
        // The value itself must not reach the log.
        QVERIFY2(!log.text().contains(u"s3cr3t"), qPrintable(log.text()));
    }

    // Once the disk takes writes again, what the session kept reaches it, and nothing more is reported.
    IsolatedStorage::makeSettingsWritable();
    // This write succeeds and carries everything the session kept to disk, without emitting a
    // failure.
    manager.setValue(false, UserDefaultsKey::userSignedIn);
    QCOMPARE(failures.size(), 2);
    // authorizationCode was written while saves were refused, yet it must reach the file together
    // with the rest of the session's state.
    QStringList expected{QStringLiteral("authorizationCode"), QStringLiteral("userSignedIn")};
    if (!removes)
        expected += {QStringLiteral("hasOpenedAppBefore"), QStringLiteral("trackIDs")};
    expected.sort();
    QCOMPARE(fileAsReadAfresh(), std::pair(QSettings::NoError, expected));
}

QTEST_GUILESS_MAIN(UserDefaultsManagerTest)
#include "UserDefaultsManagerTest.moc"
