#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// Hears the browser come back from the authorization page: an HTTP listener
// on the redirect URI's loopback address and port that takes one redirect for
// the current attempt. That one gets a page telling the user to go back to
// Tunvex, and the listener stops at once. Anything else (another path,
// another `state`, a request after the answer) gets 400 and changes nothing.
class LoopbackRedirectListener : public QObject
{
    Q_OBJECT

public:
    enum class ListenResult {
        listening,
        // Another program holds the port.
        portInUse,
        // The redirect URI is not plain http on a loopback address with a port,
        // or the system refused to listen there.
        unavailable,
    };

    LoopbackRedirectListener(QUrl redirectURI, std::function<bool(const QString &state)> isExpectedState,
                             QObject *parent = nullptr);
    ~LoopbackRedirectListener() override;

    ListenResult listen();
    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // Stops listening and drops every connection.
    void close();

    // The longest request head taken; a longer one is answered 400.
    static constexpr qsizetype maxRequestSize = 8192;

Q_SIGNALS:
    void codeReceived(const QString &code);
    // The service refused the sign-in; its error, or the error's description.
    void refused(const QString &error);

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);
    static void reply(QTcpSocket *socket, int status, const QString &message);

    QUrl m_redirectURI;
    std::function<bool(const QString &)> m_isExpectedState;
    QTcpServer m_server;
    // Each open connection's request so far.
    QHash<QTcpSocket *, QByteArray> m_requests;
};
