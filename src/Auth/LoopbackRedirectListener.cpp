#include "LoopbackRedirectListener.h"

#include "AuthorizationRedirect.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

// 127.0.0.1 or ::1 as the URI writes it; "localhost" is taken as 127.0.0.1.
QHostAddress loopbackAddress(const QUrl &uri)
{
    if (uri.scheme() != u"http" || uri.port() <= 0)
        return {};
    if (uri.host() == u"localhost")
        return QHostAddress(QHostAddress::LocalHost);
    const QHostAddress address(uri.host());
    return address.isLoopback() ? address : QHostAddress();
}

QByteArray reasonOf(int status)
{
    return status == 200 ? "OK" : "Bad Request";
}

} // namespace

LoopbackRedirectListener::LoopbackRedirectListener(QUrl redirectURI,
                                                   std::function<bool(const QString &)> isExpectedState,
                                                   QObject *parent)
    : QObject(parent), m_redirectURI(std::move(redirectURI)), m_isExpectedState(std::move(isExpectedState))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackRedirectListener::accept);
}

LoopbackRedirectListener::~LoopbackRedirectListener()
{
    close();
}

LoopbackRedirectListener::ListenResult LoopbackRedirectListener::listen()
{
    const QHostAddress address = loopbackAddress(m_redirectURI);
    if (address.isNull())
        return ListenResult::unavailable;
    if (m_server.listen(address, quint16(m_redirectURI.port())))
        return ListenResult::listening;
    return m_server.serverError() == QAbstractSocket::AddressInUseError ? ListenResult::portInUse
                                                                        : ListenResult::unavailable;
}

void LoopbackRedirectListener::close()
{
    m_server.close();
    const QList<QTcpSocket *> sockets = m_requests.keys();
    m_requests.clear();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
}

void LoopbackRedirectListener::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_requests.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (m_requests.remove(socket))
                socket->deleteLater();
        });
    }
}

void LoopbackRedirectListener::read(QTcpSocket *socket)
{
    const auto request = m_requests.find(socket);
    if (request == m_requests.end())
        return;
    request->append(socket->readAll());
    const qsizetype headEnd = request->indexOf("\r\n\r\n");
    if (headEnd < 0 && request->size() <= maxRequestSize)
        return;
    const QByteArray head = headEnd < 0 ? QByteArray() : request->first(headEnd);
    // Answered once; the connection closes after the answer, which it
    // finishes sending even when the listener is gone by then.
    m_requests.erase(request);
    socket->setParent(nullptr);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (head.isEmpty() || head.size() > maxRequestSize) {
        reply(socket, 400, tr("This request is too long."));
        return;
    }
    answer(socket, head);
}

void LoopbackRedirectListener::answer(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const bool isGet = requestLine.size() == 3 && requestLine.at(0) == "GET";
    const QUrl target = isGet ? QUrl(QString::fromLatin1(requestLine.at(1)), QUrl::StrictMode) : QUrl();
    // The path and query the browser asked for, on the redirect URI's origin;
    // a target naming another host stays on it and is no redirect. Once
    // answered, the listener has stopped and takes nothing more.
    const AuthorizationRedirect redirect = !m_server.isListening() || !target.isValid()
        ? AuthorizationRedirect{}
        : AuthorizationRedirect::read(m_redirectURI.resolved(target), m_redirectURI, m_isExpectedState);

    switch (redirect.kind) {
    case AuthorizationRedirect::Kind::code:
        m_server.close();
        reply(socket, 200, tr("You can close this tab and return to Tunvex."));
        Q_EMIT codeReceived(redirect.value);
        return;
    case AuthorizationRedirect::Kind::refusal:
        m_server.close();
        reply(socket, 200,
              tr("Tunvex was not signed in: %1. You can close this tab and return to Tunvex.").arg(redirect.value));
        Q_EMIT refused(redirect.value);
        return;
    case AuthorizationRedirect::Kind::notRedirect:
    case AuthorizationRedirect::Kind::unexpected:
        reply(socket, 400, tr("This is not the sign-in Tunvex is waiting for."));
        return;
    }
}

void LoopbackRedirectListener::reply(QTcpSocket *socket, int status, const QString &message)
{
    const QByteArray body = QStringLiteral("<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                                           "<title>Tunvex</title></head>\n<body><p>%1</p></body></html>\n")
                                .arg(message.toHtmlEscaped())
                                .toUtf8();
    // No caching and no referrer: the address holds the authorization code.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status)
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
