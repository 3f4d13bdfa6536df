#include "Auth/LoopbackRedirectListener.h"
#include "LoopbackPorts.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString expectedState = u"s1"_s;

QUrl redirectURIOn(quint16 port)
{
    return QUrl(u"http://127.0.0.1:%1/tunvex/callback"_s.arg(port));
}

// One client connection to the listener, talking raw HTTP as a browser would.
class Client
{
public:
    explicit Client(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    bool isConnected() { return m_socket.waitForConnected(2000); }

    // Sends the request and gives everything the listener answered before it closed.
    QByteArray send(const QByteArray &request)
    {
        QSignalSpy closed(&m_socket, &QTcpSocket::disconnected);
        m_socket.write(request);
        if (m_socket.state() != QAbstractSocket::UnconnectedState && !closed.wait(5000))
            return {};
        return m_socket.readAll();
    }

private:
    QTcpSocket m_socket;
};

QByteArray get(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n";
}

int statusOf(const QByteArray &response)
{
    return response.startsWith("HTTP/1.1 ") ? response.mid(9, 3).toInt() : 0;
}

} // namespace

class LoopbackRedirectListenerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersEachRequest_data();
    void answersEachRequest();
    void secondRequestAfterTheAnswerIsRefused();
    void portTakenByAnotherProgram();
    void onlyLoopbackRedirectsAreListenedOn_data();
    void onlyLoopbackRedirectsAreListenedOn();
    void closeDropsTheListenerAndItsConnections();
};

void LoopbackRedirectListenerTest::answersEachRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // What the browser's page says, in part.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("listensAfter");

    const QByteArray notWaited = "This is not the sign-in Tunvex is waiting for.";
    const QByteArray closeTab = "You can close this tab and return to Tunvex.";
    QTest::newRow("code for this attempt")
        << get("/tunvex/callback?code=c1&state=s1") << 200 << closeTab << u"c1"_s << QString() << false;
    QTest::newRow("code with encoded characters")
        << get("/tunvex/callback?state=s1&code=a%2Bb%3D") << 200 << closeTab << u"a+b="_s << QString() << false;
    QTest::newRow("another attempt's state")
        << get("/tunvex/callback?code=c1&state=other") << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("no state") << get("/tunvex/callback?code=c1") << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("access denied") << get("/tunvex/callback?error=access_denied&state=s1") << 200
                                   << QByteArray("Tunvex was not signed in: access_denied.") << QString()
                                   << u"access_denied"_s << false;
    QTest::newRow("refusal text is not markup") << get("/tunvex/callback?error=%3Cscript%3Ex%3C%2Fscript%3E&state=s1")
                                                << 200 << QByteArray("not signed in: &lt;script&gt;x&lt;/script&gt;.")
                                                << QString() << u"<script>x</script>"_s << false;
    QTest::newRow("neither code nor error")
        << get("/tunvex/callback?state=s1") << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("wrong path") << get("/other?code=c1&state=s1") << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("longer path") << get("/tunvex/callback/more?code=c1&state=s1") << 400 << notWaited << QString()
                                 << QString() << true;
    QTest::newRow("another host named in the request") << get("http://evil.example/tunvex/callback?code=c1&state=s1")
                                                       << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("a form posted") << QByteArray("POST /tunvex/callback?code=c1&state=s1 HTTP/1.1\r\n\r\n") << 400
                                   << notWaited << QString() << QString() << true;
    QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << 400 << notWaited << QString() << QString() << true;
    QTest::newRow("request head too long") << QByteArray("GET /tunvex/callback?code=c1&state=s1 HTTP/1.1\r\nX: "
                                                         + QByteArray(LoopbackRedirectListener::maxRequestSize, 'x'))
                                           << 400 << QByteArray("too long") << QString() << QString() << true;
}

void LoopbackRedirectListenerTest::answersEachRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, page);
    QFETCH(QString, code);
    QFETCH(QString, refusal);
    QFETCH(bool, listensAfter);

    const quint16 port = LoopbackPorts::free();
    LoopbackRedirectListener listener(redirectURIOn(port), [](const QString &state) { return state == expectedState; });
    QCOMPARE(listener.listen(), LoopbackRedirectListener::ListenResult::listening);
    QSignalSpy codes(&listener, &LoopbackRedirectListener::codeReceived);
    QSignalSpy refusals(&listener, &LoopbackRedirectListener::refused);

    Client client(port);
    QVERIFY(client.isConnected());
    const QByteArray response = client.send(request);

    QCOMPARE(statusOf(response), status);
    QVERIFY2(response.contains(page), response.constData());
    QVERIFY(response.contains("Cache-Control: no-store"));
    QCOMPARE(codes.count(), code.isEmpty() ? 0 : 1);
    if (!code.isEmpty())
        QCOMPARE(codes.first().first().toString(), code);
    QCOMPARE(refusals.count(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QCOMPARE(refusals.first().first().toString(), refusal);
    QCOMPARE(listener.isListening(), listensAfter);
    QCOMPARE(LoopbackPorts::accepts(port), listensAfter);
}

void LoopbackRedirectListenerTest::secondRequestAfterTheAnswerIsRefused()
{
    const quint16 port = LoopbackPorts::free();
    LoopbackRedirectListener listener(redirectURIOn(port), [](const QString &state) { return state == expectedState; });
    QCOMPARE(listener.listen(), LoopbackRedirectListener::ListenResult::listening);
    QSignalSpy codes(&listener, &LoopbackRedirectListener::codeReceived);
    // A browser may open a second connection before the first is answered.
    Client first(port);
    Client second(port);
    QVERIFY(first.isConnected() && second.isConnected());

    QCOMPARE(statusOf(first.send(get("/tunvex/callback?code=c1&state=s1"))), 200);
    QCOMPARE(statusOf(second.send(get("/tunvex/callback?code=c2&state=s1"))), 400);
    QCOMPARE(codes.count(), 1);
    QCOMPARE(codes.first().first().toString(), u"c1"_s);
    QVERIFY(!LoopbackPorts::accepts(port));
}

void LoopbackRedirectListenerTest::portTakenByAnotherProgram()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    LoopbackRedirectListener listener(redirectURIOn(other.serverPort()), [](const QString &) { return true; });
    QCOMPARE(listener.listen(), LoopbackRedirectListener::ListenResult::portInUse);
    QVERIFY(!listener.isListening());
}

void LoopbackRedirectListenerTest::onlyLoopbackRedirectsAreListenedOn_data()
{
    QTest::addColumn<QUrl>("redirectURI");
    QTest::addColumn<LoopbackRedirectListener::ListenResult>("result");

    const quint16 port = LoopbackPorts::free();
    using Result = LoopbackRedirectListener::ListenResult;
    QTest::newRow("IPv4 loopback") << redirectURIOn(port) << Result::listening;
    QTest::newRow("localhost") << QUrl(u"http://localhost:%1/cb"_s.arg(port)) << Result::listening;
    QTest::newRow("https") << QUrl(u"https://127.0.0.1:%1/cb"_s.arg(port)) << Result::unavailable;
    QTest::newRow("no port") << QUrl(u"http://127.0.0.1/cb"_s) << Result::unavailable;
    QTest::newRow("another host") << QUrl(u"http://192.0.2.1:%1/cb"_s.arg(port)) << Result::unavailable;
    QTest::newRow("custom scheme") << QUrl(u"tunvex://callback"_s) << Result::unavailable;
}

void LoopbackRedirectListenerTest::onlyLoopbackRedirectsAreListenedOn()
{
    QFETCH(QUrl, redirectURI);
    QFETCH(LoopbackRedirectListener::ListenResult, result);
    LoopbackRedirectListener listener(redirectURI, [](const QString &) { return true; });
    QCOMPARE(listener.listen(), result);
    QCOMPARE(listener.isListening(), result == LoopbackRedirectListener::ListenResult::listening);
}

void LoopbackRedirectListenerTest::closeDropsTheListenerAndItsConnections()
{
    const quint16 port = LoopbackPorts::free();
    LoopbackRedirectListener listener(redirectURIOn(port), [](const QString &) { return true; });
    QCOMPARE(listener.listen(), LoopbackRedirectListener::ListenResult::listening);
    Client idle(port);
    QVERIFY(idle.isConnected());
    QTRY_VERIFY(listener.findChildren<QTcpSocket *>().size() == 1);

    listener.close();
    QVERIFY(!LoopbackPorts::accepts(port));
    // The idle connection is gone: a request on it is answered by nobody.
    QCOMPARE(idle.send(get("/tunvex/callback?code=c1&state=s1")), QByteArray());
}

QTEST_MAIN(LoopbackRedirectListenerTest)
#include "LoopbackRedirectListenerTest.moc"
