// Run by hand: what the program pays for its messages.
//  1. Receiving: a line source in another process floods lines of several
//     lengths; the client (bare, and with a log listener as the main
//     window has) and a plain blocking socket in a thread of its own read
//     them in turn, each within its own deadline. Wall time and CPU time
//     per line, and the ratio of the client to the plain socket.
//  2. The round trip of a command through velmar-sim to a node that
//     answers at once, for the client and for a raw socket, in turn.
//  3. velmar itself on velmar-sim, flooded with events at a fixed rate:
//     whether its log keeps up, and its resident memory over time.
// Usage: bench_stars [seconds of the flood, default 5] [rate, default 50000]
// BENCH_RECEIVING_ONLY=1, BENCH_ROUNDTRIP_ONLY=1 or BENCH_FLOOD_ONLY=1 runs
// part 1, 2 or 3 alone.
#include "EchoNode.h"
#include "stars/Stars.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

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

double threadCpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QByteArray lineOf(int length)
{
    QByteArray l = "pm16c.ch3>Velmar.M001 _ChangedValue ";
    while (l.size() < length)
        l += QByteArray::number(l.size() % 10);
    return l.left(std::max<int>(length, 1)) + '\n';
}

// --- the line source, run as a child: bench_stars --source N LENGTH -------

int runSource(int count, int length)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    std::printf("%u\n", unsigned(server.serverPort()));
    std::fflush(stdout);
    for (;;) { // one client after the other, each gets the whole stream
        if (!server.waitForNewConnection(60000))
            return 0;
        QTcpSocket *s = server.nextPendingConnection();
        s->write("0\n");
        while (!s->canReadLine() && s->waitForReadyRead(5000)) {
        }
        s->readLine();
        s->write("System>Velmar Ok:\n");
        const QByteArray line = lineOf(length);
        QByteArray chunk;
        while (chunk.size() < 256 * 1024)
            chunk += line;
        const int perChunk = int(chunk.size() / line.size());
        for (int sent = 0; sent < count;) {
            const int n = std::min(perChunk, count - sent);
            s->write(chunk.constData(), qint64(n) * line.size());
            sent += n;
            while (s->bytesToWrite() > 4 * 1024 * 1024)
                s->waitForBytesWritten(1000);
        }
        while (s->bytesToWrite() > 0 && s->waitForBytesWritten(5000)) {
        }
        s->waitForDisconnected(60000);
        delete s;
    }
}

struct Result
{
    double wall = 0, cpu = 0;
    int lines = 0;
    bool done = true; // within the reader's deadline
};

// The program's client; with `logged` a listener takes every log line.
Result readWithStars(quint16 port, int count, bool logged)
{
    QTemporaryDir tmp;
    QFile k(tmp.filePath("b.key"));
    k.open(QIODevice::WriteOnly);
    k.write("benchkey\n");
    k.close();
    Stars s;
    s.readKeys(tmp.filePath("b"), "Velmar");
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(port));
    int routed = 0;
    qint64 logBytes = 0;
    QObject::connect(&s, &Stars::AnyMsg, [&](SMsg) { ++routed; });
    if (logged)
        QObject::connect(&s, &Stars::NewLogMsg, [&](const QString &m) { logBytes += m.size(); });
    Result r;
    QElapsedTimer t;
    double cpu0 = 0;
    QObject::connect(&s, &Stars::ConnectionIsReady, [&] {
        t.start();
        cpu0 = cpuSeconds();
    });
    s.MakeConnection();
    r.done = waitFor([&] { return routed >= count; }, 60000);
    if (!r.done)
        std::fprintf(stderr, "  DEADLINE client%s: %d of %d lines routed, %lld bytes held by the socket\n",
                     logged ? " + log" : "", routed, count, qint64(s.bufferedBytes()));
    r.wall = t.nsecsElapsed() / 1e9;
    r.cpu = cpuSeconds() - cpu0;
    r.lines = routed;
    return r;
}

// The anchor: a plain blocking socket in a thread of its own, the log-in,
// then line ends counted in what arrives. CPU time is that thread's own.
Result readRaw(quint16 port, int count)
{
    Result r;
    std::thread reader([&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            r.done = false;
            return;
        }
        // 10 s without data is the reader's deadline.
        timeval limit {10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::vector<char> buf(1 << 20);
        auto readLineRaw = [&] { // the challenge and the acceptance, byte by byte
            char c = 0;
            while (::recv(fd, &c, 1, 0) == 1 && c != '\n') {
            }
        };
        readLineRaw();
        const char answer[] = "Velmar benchkey\n";
        ::send(fd, answer, sizeof answer - 1, 0);
        readLineRaw();
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuSeconds();
        int lines = 0;
        while (lines < count) {
            const ssize_t got = ::recv(fd, buf.data(), buf.size(), 0);
            if (got <= 0)
                break;
            for (const char *p = buf.data(), *end = p + got;
                 (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p)
                ++lines;
        }
        r.wall = t.nsecsElapsed() / 1e9;
        r.cpu = threadCpuSeconds() - cpu0;
        r.lines = lines;
        r.done = lines >= count;
        ::close(fd);
    });
    reader.join();
    if (!r.done)
        std::fprintf(stderr, "  DEADLINE raw socket: %d of %d lines arrived\n", r.lines, count);
    return r;
}

void receiving()
{
    std::printf("Receiving (source in another process):\n");
    std::printf("  %8s %8s  %-22s %12s %10s %10s\n", "length", "lines", "client", "lines/s",
                "CPU us/ln", "CPU x raw");
    for (const int length : {40, 400, 4000, Stars::LineMax - 1000}) {
        const int count = std::clamp(100000000 / length, 100, 1000000);
        QProcess src;
        src.start(QCoreApplication::applicationFilePath(),
                  {"--source", QString::number(count), QString::number(length)});
        if (!src.waitForReadyRead(10000)) {
            std::printf("  the line source did not start\n");
            return;
        }
        const quint16 port = QString::fromLatin1(src.readLine()).trimmed().toUShort();
        const Result raw = readRaw(port, count);
        const Result bare = readWithStars(port, count, false);
        const Result logged = readWithStars(port, count, true);
        auto row = [&](const char *name, const Result &r) {
            std::printf("  %8d %8d  %-22s %12.0f %10.2f %10.2f%s\n", length, r.lines, name,
                        r.lines / r.wall, r.cpu * 1e6 / r.lines, r.cpu / raw.cpu,
                        r.done ? "" : "  MISSED ITS DEADLINE");
        };
        row("raw socket", raw);
        row("client", bare);
        row("client + log listener", logged);
        src.kill();
        src.waitForFinished(5000);
    }
}

// --- round trips through velmar-sim -----------------------------------

double median(QVector<qint64> ns)
{
    if (ns.isEmpty())
        return 0;
    std::sort(ns.begin(), ns.end());
    return ns.at(ns.size() / 2) / 1e3;
}

QProcess *startSim(const QString &keys, quint16 &port, const QStringList &more = {})
{
    auto *sim = new QProcess;
    sim->start(QCoreApplication::applicationDirPath() + "/../bin/velmar-sim",
               QStringList {"--port", "0", "--keys", keys} + more);
    if (!sim->waitForStarted(5000) || !sim->waitForReadyRead(10000)) {
        delete sim;
        return nullptr;
    }
    port = QString::fromLatin1(sim->readLine()).trimmed().section(':', -1).toUShort();
    return sim;
}

void roundTrips()
{
    QTemporaryDir keys;
    for (const char *node : {"Velmar", "Velraw", "bench"}) {
        QFile f(keys.filePath(QString(node) + ".key"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(node == QByteArray("bench") ? "echo4key" : "velmkey1") + "\n");
    }
    // A definition without driver nodes: only the echo node answers.
    QFile def(keys.filePath("none.def"));
    def.open(QIODevice::WriteOnly);
    def.write("# no units\n");
    def.close();
    quint16 port = 0;
    QProcess *sim = startSim(keys.path(), port, {"--def", def.fileName()});
    if (!sim) {
        std::printf("velmar-sim did not start\n");
        return;
    }
    EchoNode echo(port, "bench echo4key");
    echo.start();
    waitFor([&] { return echo.ready.load(); });
    const int n = 4000;

    // Both log in and take turns, one round trip each, so that a busy
    // machine's changing pace falls on both alike.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, port);
    raw.waitForConnected(5000);
    readLine(raw);
    raw.write("Velraw velmkey1\n");
    readLine(raw);
    raw.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    Stars s;
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    s.readKeys("", "Velmar");
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(port));
    s.MakeConnection();
    waitFor([&] { return s.state() == Stars::Connected; });
    int answers = 0;
    QObject::connect(&s, &Stars::AnsGetValue, [&](SMsg) { ++answers; });
    QObject::connect(&s, &Stars::NewLogMsg, [](const QString &) {});

    QVector<qint64> rawNs, starsNs;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        raw.write("Velraw.U1>bench GetValue\n");
        if (readLine(raw).isEmpty())
            break;
        rawNs << t.nsecsElapsed();
        t.start();
        const int before = answers;
        s.SendCMD("U1", "bench", "GetValue");
        if (!waitFor([&] { return answers > before; }, 5000))
            break;
        starsNs << t.nsecsElapsed();
    }
    const double r = median(rawNs), c = median(starsNs);
    std::printf("Round trip through velmar-sim (median of %d): raw socket %.1f us, client %.1f "
                "us, ratio %.2f\n",
                n, r, c, r > 0 ? c / r : 0);
    echo.requestInterruption();
    echo.wait(2000);
    sim->kill();
    sim->waitForFinished();
    delete sim;
}

// --- velmar itself under a flood of events ---------------------------

long rssKiB(qint64 pid)
{
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// CPU seconds the process has used, user and system.
double cpuOfPid(qint64 pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray all = f.readAll();
    // The fields after the command name in parentheses; utime and stime
    // are the 14th and 15th of the line.
    const QList<QByteArray> rest = all.mid(all.lastIndexOf(')') + 2).split(' ');
    if (rest.size() < 13)
        return -1;
    return (rest.at(11).toDouble() + rest.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

int countLogged(const QString &dir)
{
    int n = 0;
    for (const QString &name : QDir(dir).entryList({"Log-*.dat"}, QDir::Files)) {
        QFile f(QDir(dir).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        n += int(all.count("Receiving a message [flood>Velmar"));
    }
    return n;
}

void flood(int seconds, int rate)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath("keys");
    const QString keys = work.filePath("keys");
    QFile fk(keys + "/flood.key");
    fk.open(QIODevice::WriteOnly);
    fk.write("floodkey\n");
    fk.close();
    quint16 port = 0;
    QProcess *sim = startSim(keys, port);
    if (!sim) {
        std::printf("velmar-sim did not start\n");
        return;
    }
    QFile h(work.filePath("SSVHistory.dat"));
    h.open(QIODevice::WriteOnly);
    h.write(QString("A: 127.0.0.1\nP: %1\n").arg(port).toLatin1());
    h.close();
    QProcess velmar;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELMAR_KEY_DIR", keys);
    env.insert("XDG_CONFIG_HOME", work.filePath("config"));
    velmar.setProcessEnvironment(env);
    velmar.setWorkingDirectory(work.path());
    velmar.setStandardOutputFile(QProcess::nullDevice());
    velmar.setStandardErrorFile(QProcess::nullDevice());
    velmar.start(QCoreApplication::applicationDirPath() + "/../bin/velmar", {"-e"});
    velmar.waitForStarted();

    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    s.waitForConnected(5000);
    readLine(s);
    s.write("flood floodkey\n");
    readLine(s);
    // Until velmar has logged in and its start-up traffic has calmed.
    waitFor(
        [&] {
            s.write("flood>System listnodes\n");
            return readLine(s).contains(" Velmar");
        },
        30000);
    waitFor([] { return false; }, 3000);

    const qint64 pid = velmar.processId();
    std::printf("velmar under %d events/s for %d s:\n", rate, seconds);
    std::printf("  resident memory before: %ld KiB\n", rssKiB(pid));
    const double cpuBefore = cpuOfPid(pid);
    QByteArray lines; // sent every 10 ms
    int sent = 0;
    QElapsedTimer t;
    t.start();
    qint64 nextMark = 1000;
    while (t.elapsed() < seconds * 1000) {
        const qint64 due = t.elapsed() * rate / 1000;
        lines.clear();
        while (sent < due) {
            lines += "flood>Velmar _ChangedValue " + QByteArray::number(sent) + "\n";
            ++sent;
        }
        if (!lines.isEmpty())
            s.write(lines);
        s.flush();
        if (t.elapsed() >= nextMark) {
            std::printf("  after %2lld s: sent %d, logged %d, resident %ld KiB\n", nextMark / 1000,
                        sent, countLogged(work.path()), rssKiB(pid));
            nextMark += 1000;
        }
        QThread::msleep(std::max(1, 10 - int(t.elapsed() % 10)));
    }
    s.waitForBytesWritten(5000);
    const qint64 end = t.elapsed();
    const bool all = waitFor([&] { return countLogged(work.path()) >= sent; }, 60000);
    const double cpu = cpuOfPid(pid) - cpuBefore;
    const int logged = countLogged(work.path());
    std::printf("  %s %d of %d logged %lld ms after the last was sent; resident after: %ld KiB\n",
                all ? "all:" : "MISSING LINES:", logged, sent, t.elapsed() - end, rssKiB(pid));
    std::printf("  velmar's CPU: %.2f s, %.2f us per logged line\n", cpu, cpu * 1e6 / std::max(1, logged));
    velmar.kill();
    velmar.waitForFinished();
    sim->kill();
    sim->waitForFinished();
    delete sim;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == "--source")
        return runSource(args.at(2).toInt(), args.at(3).toInt());
    const int seconds = args.size() > 1 ? args.at(1).toInt() : 5;
    const int rate = args.size() > 2 ? args.at(2).toInt() : 50000;
    if (qEnvironmentVariableIsSet("BENCH_ROUNDTRIP_ONLY")) {
        roundTrips();
        return 0;
    }
    if (!qEnvironmentVariableIsSet("BENCH_FLOOD_ONLY"))
        receiving();
    if (qEnvironmentVariableIsSet("BENCH_RECEIVING_ONLY"))
        return 0;
    if (!qEnvironmentVariableIsSet("BENCH_FLOOD_ONLY"))
        roundTrips();
    flood(seconds, rate);
    return 0;
}
