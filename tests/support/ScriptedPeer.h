#ifndef SCRIPTEDPEER_H
#define SCRIPTEDPEER_H

// A scripted message-server end for tests that pin the bytes on the wire.
#include "stars/Stars.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

class ScriptedPeer : public QObject
{
public:
    ScriptedPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++accepted;
                sock = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    void send(const QByteArray &bytes)
    {
        sock->write(bytes);
        sock->flush();
    }
    // Waits for one whole line from the client and takes it.
    QByteArray takeLine(int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!received.contains('\n') && t.elapsed() < timeoutMs)
            QTest::qWait(5);
        const int nl = received.indexOf('\n');
        if (nl < 0)
            return QByteArray();
        const QByteArray line = received.left(nl + 1);
        received.remove(0, nl + 1);
        return line;
    }

    // Takes the client through the log-in: challenge 0, so the client must
    // answer with the first keyword. Compared without printing it.
    bool acceptLogin(Stars &s, const QByteArray &firstKeyword)
    {
        s.SetNewSVAddress("127.0.0.1");
        s.SetNewSVPort(QString::number(port()));
        s.MakeConnection();
        QElapsedTimer t;
        t.start();
        while (!sock && t.elapsed() < 5000)
            QTest::qWait(5);
        if (!sock)
            return false;
        send("0\n");
        if (takeLine() != s.nodeName().toLatin1() + " " + firstKeyword + "\n")
            return false;
        send("System>" + s.nodeName().toLatin1() + " Ok:\n");
        t.restart();
        while (s.state() != Stars::Connected && t.elapsed() < 5000)
            QTest::qWait(5);
        return s.state() == Stars::Connected;
    }

    QTcpServer server;
    QPointer<QTcpSocket> sock;
    QByteArray received;
    int accepted = 0;
};

#endif
