// A driver node of the benches: logs in to the message server and answers
// every command "@<word> 1", in a thread of its own.
#ifndef ECHONODE_H
#define ECHONODE_H

#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

// One line from the socket, empty when none comes within 5 s.
inline QByteArray readLine(QTcpSocket &s)
{
    while (!s.canReadLine())
        if (!s.waitForReadyRead(5000))
            return QByteArray();
    return s.readLine();
}

class EchoNode : public QThread
{
public:
    // `login` is the line answering the server's challenge ("node key");
    // each answer waits `lagUs`; `lowDelay` sets TCP_NODELAY once in.
    EchoNode(quint16 port, QByteArray login, int lagUs = 0, bool lowDelay = false)
        : port(port)
        , login(std::move(login))
        , lagUs(lagUs)
        , lowDelay(lowDelay)
    {
    }
    void run() override
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(5000))
            return;
        readLine(s);
        s.write(login + "\n");
        if (!readLine(s).contains("Ok:"))
            return;
        if (lowDelay)
            s.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ready = true;
        QByteArray buf;
        while (s.state() == QAbstractSocket::ConnectedState && !isInterruptionRequested()) {
            if (!s.waitForReadyRead(200))
                continue;
            buf += s.readAll();
            qsizetype nl;
            while ((nl = buf.indexOf('\n')) >= 0) {
                const QByteArray line = buf.left(nl);
                buf.remove(0, nl + 1);
                const qsizetype gt = line.indexOf('>');
                const qsizetype sp = line.indexOf(' ', gt);
                if (gt < 0 || sp < 0)
                    continue;
                const QByteArray from = line.left(gt);
                const QByteArray to = line.mid(gt + 1, sp - gt - 1);
                QByteArray word = line.mid(sp + 1);
                word = word.left(word.indexOf(' ') < 0 ? word.size() : word.indexOf(' '));
                if (word.startsWith('@') || word.startsWith('_'))
                    continue;
                if (lagUs > 0)
                    QThread::usleep(lagUs);
                s.write(to + ">" + from + " @" + word + " 1\n");
                s.flush();
            }
        }
    }
    quint16 port;
    QByteArray login;
    int lagUs;
    bool lowDelay;
    std::atomic<bool> ready {false};
};

#endif
