// Run by hand: lines per second that the client parses and routes, and the
// median round trip of a command through velmar-sim to a node that answers
// at once.
#include "stars/Stars.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

bool waitFor(const std::function<bool()> &cond, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QByteArray readLine(QTcpSocket &s)
{
    while (!s.canReadLine())
        if (!s.waitForReadyRead(5000))
            return QByteArray();
    return s.readLine();
}

// A node that answers every command at once, in a thread of its own.
class EchoNode : public QThread
{
public:
    EchoNode(quint16 port, QString key)
        : port(port)
        , key(std::move(key))
    {
    }
    void run() override
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(5000))
            return;
        const qlonglong n = readLine(s).trimmed().toLongLong();
        s.write("bench " + key.toLatin1() + "\n");
        (void)n; // a one-keyword list: every challenge selects it
        if (!readLine(s).contains("Ok:"))
            return;
        ready = true;
        QByteArray buf;
        while (s.state() == QAbstractSocket::ConnectedState) {
            if (!s.waitForReadyRead(200))
                continue;
            buf += s.readAll();
            int nl;
            while ((nl = buf.indexOf('\n')) >= 0) {
                const QByteArray line = buf.left(nl);
                buf.remove(0, nl + 1);
                const int gt = line.indexOf('>');
                const int sp = line.indexOf(' ', gt);
                if (gt < 0 || sp < 0)
                    continue;
                const QByteArray from = line.left(gt);
                const QByteArray to = line.mid(gt + 1, sp - gt - 1);
                QByteArray word = line.mid(sp + 1);
                word = word.left(word.indexOf(' ') < 0 ? word.size() : word.indexOf(' '));
                if (word.startsWith('@') || word.startsWith('_'))
                    continue;
                s.write(to + ">" + from + " @" + word + " 1\n");
                s.flush();
            }
        }
    }
    quint16 port;
    QString key;
    std::atomic<bool> ready{false};
};

void parseAndRoute()
{
    QTemporaryDir tmp;
    QFile k(tmp.filePath("b.key"));
    k.open(QIODevice::WriteOnly);
    k.write("benchkey\n");
    k.close();

    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket *peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { peer = server.nextPendingConnection(); });

    Stars s;
    s.readKeys(tmp.filePath("b"), "Velmar");
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(server.serverPort()));
    s.MakeConnection();
    waitFor([&] { return peer != nullptr; });
    peer->write("0\n");
    waitFor([&] { return peer->canReadLine(); });
    peer->readLine();
    peer->write("System>Velmar Ok:\n");
    waitFor([&] { return s.state() == Stars::Connected; });

    int routed = 0;
    QObject::connect(&s, &Stars::AnyMsg, [&](SMsg) { ++routed; });
    const int lines = 200000;
    QByteArray chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += (i % 2) ? "pm16c.ch3>Velmar.M001 _ChangedValue 123456\n"
                         : "counter.ch1>Velmar.S002 @GetValue 1234.5678\n";
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < lines / 1000; ++i)
        peer->write(chunk);
    waitFor([&] { return routed >= lines; }, 120000);
    const double sec = t.nsecsElapsed() / 1e9;
    std::printf("client parse and route: %d lines in %.3f s = %.0f lines/s\n", routed, sec,
                routed / sec);

    // The parser alone.
    QElapsedTimer p;
    p.start();
    SMsg m;
    for (int i = 0; i < lines; ++i) {
        QString l = "counter.ch1>Velmar.S002 @GetValue 1234.5678";
        m.ParseMsg(l);
    }
    std::printf("SMsg::ParseMsg alone: %.0f lines/s\n", lines / (p.nsecsElapsed() / 1e9));
}

void roundTrip()
{
    QTemporaryDir keys;
    for (const char *node : {"Velmar", "bench"}) {
        QFile f(keys.filePath(QString(node) + ".key"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(node == QByteArray("bench") ? "echo4key" : "velmkey1") + "\n");
    }
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/../bin/velmar-sim",
              {"--port", "0", "--keys", keys.path()});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::printf("velmar-sim did not start\n");
        return;
    }
    const QString head = QString::fromLatin1(sim.readLine()).trimmed();
    const quint16 port = head.section(':', -1).toUShort();

    EchoNode echo(port, "echo4key");
    echo.start();
    waitFor([&] { return echo.ready.load(); });

    Stars s;
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    s.readKeys("", "Velmar");
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(port));
    s.MakeConnection();
    waitFor([&] { return s.state() == Stars::Connected; });

    int answers = 0;
    QObject::connect(&s, &Stars::AnyMsg, [&](SMsg) { ++answers; });
    QVector<qint64> ns;
    for (int i = 0; i < 2000; ++i) {
        QElapsedTimer t;
        t.start();
        const int before = answers;
        s.SendCMD("U1", "bench", "GetValue");
        if (!waitFor([&] { return answers > before; }, 5000))
            break;
        ns << t.nsecsElapsed();
    }
    std::sort(ns.begin(), ns.end());
    if (!ns.isEmpty())
        std::printf("round trip through velmar-sim: median %.1f us over %d commands\n",
                    ns.at(ns.size() / 2) / 1e3, int(ns.size()));
    sim.kill();
    sim.waitForFinished();
    echo.requestInterruption();
    echo.wait(1000);
    echo.terminate();
    echo.wait();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    parseAndRoute();
    roundTrip();
    return 0;
}
