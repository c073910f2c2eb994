// velmar-sim's driver nodes attached to a message server that is not its
// own (--connect): one that takes connections slowly, and one that never
// sends a log-in challenge.
#include "SimBeamline.h"
#include "SimDefFile.h"
#include "SimServer.h"
#include "support/TextFiles.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A front to a message server that takes one connection per round from a
// listen queue of 5, as a slow server does, and then passes the bytes on.
class SlowFront : public QObject
{
public:
    // Plain socket calls set the queue length and leave waiting connections in the kernel until a
    // round takes one. If a call fails, port() stays 0 and no round starts.
    SlowFront(quint16 backPort, int roundMs)
        : backPort(backPort)
    {
        // Non-blocking, so that accept() in a round with nobody waiting returns at once and does
        // not hold up the event loop.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), len) != 0 || ::listen(fd, 5) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        // No port was asked for, so the system chose one; getsockname has put it into the address.
        port_ = ntohs(a.sin_port);
        connect(&round, &QTimer::timeout, this, &SlowFront::takeOne);
        round.start(roundMs);
    }
    ~SlowFront() override
    {
        if (fd >= 0)
            ::close(fd);
    }
    quint16 port() const { return port_; }

private:
    // At most one connection a round, however many wait. A waiting client may already count as
    // connected but hears nothing until its turn.
    void takeOne()
    {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return;
        auto *front = new QTcpSocket(this);
        front->setSocketDescriptor(c);
        // A child of the front socket, so the two ends of a connection are deleted together.
        auto *back = new QTcpSocket(front);
        back->connectToHost(QHostAddress::LocalHost, backPort);
        connect(front, &QTcpSocket::readyRead, back, [front, back] { back->write(front->readAll()); });
        connect(back, &QTcpSocket::readyRead, front, [front, back] { front->write(back->readAll()); });
        // Either end closing closes the other; disconnectFromHost first sends what is still to be
        // written.
        connect(front, &QTcpSocket::disconnected, back, &QTcpSocket::disconnectFromHost);
        connect(back, &QTcpSocket::disconnected, front, &QTcpSocket::disconnectFromHost);
    }

    int fd = -1;
    quint16 port_ = 0;
    QTimer round;
    quint16 backPort;
};

// The driver nodes the built-in beamline simulates.
QStringList builtinNodes()
{
    SimDefFile def;
    if (!def.read(":/sim/VELMAR0.def"))
        return {};
    QStringList nodes;
    // Several units can share a driver, and each node logs in once, so names are taken once,
    // without spaces around them.
    for (const SimUnitDef &u : std::as_const(def.units))
        if (SimBeamline::knowsType(u.type) && !nodes.contains(u.driver.trimmed()))
            nodes << u.driver.trimmed();
    nodes.removeAll(def.programNode);
    return nodes;
}

} // namespace

// The simulator runs as a process of its own while the servers live in this one, so the waits must
// keep the event loop turning.
class TstSimConnect : public QObject
{
    Q_OBJECT

private slots:
    void everyNodeThroughASlowServer();
    void noChallengeIsReported();
};

void TstSimConnect::everyNodeThroughASlowServer()
{
    QTemporaryDir keys;
    SimServer server;
    server.setKeyDirectory(keys.path());
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    SlowFront front(server.serverPort(), 100);
    const QStringList expected = builtinNodes();
    // More nodes than the queue of 5 holds, and a guard against an empty list from a definition
    // that could not be read.
    QVERIFY(expected.size() > 10);

    QProcess nodes;
    nodes.start(VELMAR_SIM_BIN, {"--connect", QString("127.0.0.1:%1").arg(front.port()), "--keys",
                                 keys.path()});
    QVERIFY(nodes.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(server.connectedNodes().size(), expected.size(), 40000);
    QStringList in = server.connectedNodes();
    // The order of log-in varies, so both lists are sorted before they are compared.
    in.sort();
    QStringList want = expected;
    want.sort();
    QCOMPARE(in, want);
    QCOMPARE(nodes.state(), QProcess::Running);
    nodes.kill();
    nodes.waitForFinished(5000);
}

// A server that accepts the connection and sends nothing: the node tries
// again, then says so, and the program ends with an error.
void TstSimConnect::noChallengeIsReported()
{
    QTemporaryDir dir;
    const QString def = dir.filePath("one.def");
    // One motor, hence one node, named mute; the error message looked for below carries that name.
    writeFile(def, {"XAFSName Velmar", "MOTOR PM M000 THETA \"Theta\" mute 0 deg 0.0001 INT 0"});
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
    int accepted = 0;
    connect(&mute, &QTcpServer::newConnection, this, [&] {
        // One signal can stand for several connections, so the queue is emptied each time.
        while (QTcpSocket *s = mute.nextPendingConnection()) {
            accepted++;
            s->setParent(&mute);
        }
    });

    QProcess nodes;
    nodes.start(VELMAR_SIM_BIN, {"--connect", QString("127.0.0.1:%1").arg(mute.serverPort()),
                                 "--keys", dir.path(), "--def", def});
    QVERIFY(nodes.waitForStarted(10000));
    // Nobody stops the program: it has to give up by itself.
    QTRY_COMPARE_WITH_TIMEOUT(nodes.state(), QProcess::NotRunning, 25000);
    // Tells an exit of its own from a crash, which a non-zero code alone would not.
    QCOMPARE(nodes.exitStatus(), QProcess::NormalExit);
    QVERIFY(nodes.exitCode() != 0);
    const QString err = QString::fromLocal8Bit(nodes.readAllStandardError());
    QVERIFY2(err.contains("node mute: no log-in challenge"), qPrintable(err));
    // At least two connections show that the node tried again before it gave up.
    QVERIFY(accepted >= 2);
}

QTEST_GUILESS_MAIN(TstSimConnect)
#include "tst_simconnect.moc"
