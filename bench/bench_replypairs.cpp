// Run by hand: two commands sent together to two nodes through velmar-sim,
// and the time until the second reply. A server without TCP_NODELAY holds
// that reply until the client acknowledges the first one; a client that
// delays its ACKs then pays about 40 ms a pair. The second node answers
// 2 ms after the first.
// Anchor: the same pairs through the normal server (without --no-nodelay).
// Usage: bench_replypairs [--no-nodelay] [pairs, default 100]
// VELMAR_SIM, if set, names the velmar-sim to start.
#include "EchoNode.h"
#include "stars/Stars.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double medianMs(QVector<qint64> ns)
{
    if (ns.isEmpty())
        return 0;
    std::sort(ns.begin(), ns.end());
    return ns.at(ns.size() / 2) / 1e6;
}

// Runs the loop until done() holds or ms pass; true when it holds.
template<typename Signal, typename Cond>
bool waitOn(Stars &s, Signal sig, Cond done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&s, sig, &loop, [&] {
        if (done())
            loop.quit();
    });
    timeout.start(ms);
    loop.exec();
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool noNodelay = false;
    int pairs = 100;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--no-nodelay")
            noNodelay = true;
        else if (a.toInt() > 0)
            pairs = a.toInt();
    }
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();

    QTemporaryDir keys;
    for (const char *node : {"Velmar", "benchA", "benchB"}) {
        QFile f(keys.filePath(QString(node) + ".key"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(node) + "key\n");
    }
    // A definition without driver nodes: only the echo nodes answer.
    QFile def(keys.filePath("none.def"));
    def.open(QIODevice::WriteOnly);
    def.write("# no units\n");
    def.close();

    QString simBin = qEnvironmentVariable("VELMAR_SIM");
    if (simBin.isEmpty())
        simBin = QCoreApplication::applicationDirPath() + "/../bin/velmar-sim";
    QStringList args {"--port", "0", "--keys", keys.path(), "--def", def.fileName()};
    if (noNodelay)
        args << "--no-nodelay";
    QProcess sim;
    sim.start(simBin, args);
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(10000)) {
        std::printf("velmar-sim did not start [%s]\n", qPrintable(simBin));
        return 1;
    }
    const quint16 port = QString::fromLatin1(sim.readLine()).trimmed().section(':', -1).toUShort();

    // The second node answers a little later, as a slower driver does: the
    // server then writes the two replies apart.
    EchoNode a(port, "benchA benchAkey", 0, true), b(port, "benchB benchBkey", 2000, true);
    a.start();
    b.start();
    QElapsedTimer up;
    up.start();
    while (!(a.ready && b.ready) && up.elapsed() < 10000)
        QThread::msleep(5);

    int fails = 0;
    QVector<qint64> firstNs, secondNs;
    {
        Stars s;
        qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
        s.readKeys("", "Velmar");
        s.SetNewSVAddress("127.0.0.1");
        s.SetNewSVPort(QString::number(port));
        QObject::connect(&s, &Stars::NewLogMsg, [](const QString &) {});
        s.MakeConnection();
        if (!waitOn(s, &Stars::ConnectionIsReady, [&] { return s.state() == Stars::Connected; }, 10000)) {
            std::printf("the client did not log in\n");
            return 1;
        }
        // The nodes' own delayed ACKs of their log-in go out first: only the
        // client's are measured.
        {
            QEventLoop settle;
            QTimer::singleShot(200, &settle, &QEventLoop::quit);
            settle.exec();
        }
        int answers = 0;
        QElapsedTimer t;
        qint64 first = 0;
        QObject::connect(&s, &Stars::AnsGetValue, [&](SMsg) {
            if (++answers == 1)
                first = t.nsecsElapsed();
        });
        for (int i = 0; i < pairs; ++i) {
            answers = 0;
            t.start();
            s.SendCMD("U1", "benchA", "GetValue");
            s.SendCMD("U2", "benchB", "GetValue");
            if (!waitOn(s, &Stars::AnsGetValue, [&] { return answers >= 2; }, 5000)) {
                ++fails;
                continue;
            }
            secondNs << t.nsecsElapsed();
            firstNs << first;
        }
    }
    int late = 0;
    for (qint64 ns : std::as_const(secondNs))
        late += ns > 20'000'000;
    std::printf("Reply pairs through velmar-sim%s: %d pairs, second reply median %.3f ms (first %.3f "
                "ms), %d over 20 ms, %d unanswered\n",
                noNodelay ? " --no-nodelay" : "", int(secondNs.size()), medianMs(secondNs),
                medianMs(firstNs), late, fails);
    std::printf("wall %.3f s, cpu %.3f s (anchor: the same pairs through the normal server)\n",
                wall.nsecsElapsed() / 1e9, cpuSeconds() - cpu0);
    a.requestInterruption();
    b.requestInterruption();
    a.wait(2000);
    b.wait(2000);
    sim.kill();
    sim.waitForFinished();
    return fails ? 1 : 0;
}
