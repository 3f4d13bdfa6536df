/*
 * Wraps each accepted descriptor in a QTcpSocket owned by the server, turns on low delay, then
 * queues it as pending.
 */
#include "DemoTcpServer.h"

#include <QTcpSocket>

// As QTcpServer's own, plus the option.
void DemoTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    addPendingConnection(socket);
}
