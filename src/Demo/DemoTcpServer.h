#pragma once

#include <QTcpServer>

// Accepts connections with Nagle's algorithm off. QHttpServer sends a reply's
// head and body in two writes; with Nagle on, the body waits for the client's
// delayed ACK of the head, 40 ms on Linux, which Spotify's servers never cost.
class DemoTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr socketDescriptor) override;
};
