/*
 * Checks URLOpener::canOpen against a small scheme-handler index written into Qt's test-mode
 * applications directory, so results depend on that index, not on what the machine has installed.
 * initTestCase must run first: it enables test mode and writes the index, which cleanupTestCase
 * removes.
 */
#include "Shared/Platform/URLOpener.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

// Which links the desktop says it can open, against a scheme-handler index
// of the test's own.
class URLOpenerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void canOpen_data();
    void canOpen();

private:
    QString m_index;
};

void URLOpenerTest::initTestCase()
{
    // Test mode makes writableLocation point to a test-only directory, so the index written below
    // does not replace the user's real one.
    QStandardPaths::setTestModeEnabled(true);
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QVERIFY(QDir().mkpath(applications));
    m_index = applications + QStringLiteral("/mimeinfo.cache");
    QFile index(m_index);
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncate makes each run start from exactly these lines. The last line's scheme only begins
    // with the same letters as another row's, so the rows can tell exact scheme matches from
    // prefix matches.
    index.write("[MIME Cache]\n"
                "text/html=browser.desktop;\n"
                "x-scheme-handler/spotify=spotify.desktop;\n"
                "x-scheme-handler/spotifyish-other=other.desktop;\n");
}

void URLOpenerTest::cleanupTestCase()
{
    QFile::remove(m_index);
}

void URLOpenerTest::canOpen_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("expected");

    QTest::newRow("installed app's scheme") << QUrl(QStringLiteral("spotify:track:4uLU6hMCjMI75M1A2tKUQC")) << true;
    QTest::newRow("bare scheme") << QUrl(QStringLiteral("spotify:")) << true;
    QTest::newRow("scheme nobody handles") << QUrl(QStringLiteral("deezer:track:1")) << false;
    // The index lists a longer scheme that starts with this one, but not this scheme itself, so
    // only an exact scheme match gives the expected false.
    QTest::newRow("longer scheme sharing the prefix") << QUrl(QStringLiteral("spotifyish:x")) << false;
    // Web and local-file links are expected to be openable, although the index has no
    // scheme-handler line for them.
    QTest::newRow("web link") << QUrl(QStringLiteral("https://open.spotify.com/track/1")) << true;
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")) << true;
    // A relative URL has an empty scheme and is expected to be refused.
    QTest::newRow("no scheme") << QUrl(QStringLiteral("track/1")) << false;
}

void URLOpenerTest::canOpen()
{
    QFETCH(QUrl, url);
    QFETCH(bool, expected);

    QCOMPARE(URLOpener().canOpen(url), expected);
}

QTEST_GUILESS_MAIN(URLOpenerTest)
#include "URLOpenerTest.moc"
