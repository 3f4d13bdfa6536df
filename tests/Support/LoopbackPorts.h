#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Ports on 127.0.0.1, for tests of what listens there.
namespace LoopbackPorts {

// A port nothing listens on now.
inline quint16 free()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("No free loopback port.");
    return probe.serverPort();
}

// Whether something takes a new connection on the port.
inline bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

} // namespace LoopbackPorts
