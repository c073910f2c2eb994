// What a detector unit pays per data-link frame: frames of 19 channels of
// 4096 pixels sent as fast as the unit acknowledges them, over a loopback
// link. Reports the time per frame, the heap allocations per frame (all of
// them, and those of a frame's size or more) and the resident memory
// before and after, and the wall and CPU time a frame beside its anchor: a
// bare socket that takes the same frames whole and answers each one. Each
// frame carries a new measurement number, as a counting detector sends it.
// Run by hand:
//   build/bench/bench_sfluo [frames, default 10000]
#include "BenchTools.h"
#include "CountingNew.h"
#include "sfluo/AUnitSFluo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstring>

using countingnew::allocations;
using countingnew::bigAllocations;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int chs = 19, len = 4096;

    AUnitSFluo u;
    u.Name = u.Uid = "S021";
    u.setSSDChs(chs);
    u.setMCALength(len);
    u.setDataWaitTime(60);
    for (int c = 0; c < chs; c++) {
        u.ROIStart[c] = "780";
        u.ROIEnd[c] = "820";
    }
    const qsizetype rec = qsizetype(len) * 4 + 48;
    countingnew::bigSize = std::size_t(rec * chs / 2);

    QByteArray frame(rec * chs, '\0');
    for (int c = 0; c < chs; c++) {
        char *r = frame.data() + c * rec;
        const quint64 w = quint32(c);
        std::memcpy(r, &w, 8);
        for (int j = 0; j < len; j++) {
            const quint32 v = quint32((j * 7 + c) % 100);
            std::memcpy(r + 48 + j * 4, &v, 4);
        }
    }

    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    u.openDLink("127.0.0.1", server.serverPort());
    if (!server.waitForNewConnection(5000)) {
        std::fprintf(stderr, "no link\n");
        return 1;
    }
    QTcpSocket *peer = server.nextPendingConnection();
    while (u.dLinkState() != AUnitSFluo::Connected)
        QCoreApplication::processEvents();

    int got = 0;
    const int warm = 100;
    long allocAtWarm = 0, bigAtWarm = 0, rssAtWarm = 0;
    QElapsedTimer clock;
    CpuTimes cpuAtWarm;
    QObject::connect(&u, &AUnitSFluo::NewMCAsAvailable, [&] {
        if (++got == warm) {
            allocAtWarm = allocations;
            bigAtWarm = bigAllocations;
            rssAtWarm = rssKiB();
            cpuAtWarm = cpuTimes();
            clock.start();
        }
    });
    // The measurement number rides in the high half of channel 0's first
    // word: each frame a new one.
    quint32 measNo = 0;
    auto numbered = [&] {
        const quint64 w = quint64(++measNo) << 32;
        std::memcpy(frame.data(), &w, 8);
    };
    // Each Ack asks for the next frame.
    auto next = [&] {
        u.GetValue();
        numbered();
        peer->write(frame);
    };
    QObject::connect(peer, &QTcpSocket::readyRead, [&] {
        peer->readAll();
        if (got < frames + warm)
            next();
        else
            QCoreApplication::quit();
    });
    next();
    app.exec();

    const double ms = clock.nsecsElapsed() / 1e6;
    const double cpuMs = (cpuTimes() - cpuAtWarm).total() * 1000;
    const int n = got - warm;
    const long rssAfter = rssKiB();
    QObject::disconnect(peer, nullptr, nullptr, nullptr);

    // The anchor: the same frames through a bare socket that gathers each
    // one whole into a buffer and answers with a line.
    QTcpServer bserver;
    bserver.listen(QHostAddress::LocalHost, 0);
    QTcpSocket bare;
    bare.connectToHost(QHostAddress::LocalHost, bserver.serverPort());
    if (!bare.waitForConnected(5000) || !bserver.waitForNewConnection(5000)) {
        std::fprintf(stderr, "no anchor link\n");
        return 1;
    }
    QTcpSocket *bpeer = bserver.nextPendingConnection();
    QByteArray buf(frame.size(), '\0');
    qsizetype have = 0;
    int bgot = 0;
    QElapsedTimer bclock;
    CpuTimes bcpuAtWarm;
    QObject::connect(&bare, &QTcpSocket::readyRead, [&] {
        while (true) {
            const qint64 r = bare.read(buf.data() + have, buf.size() - have);
            if (r <= 0)
                return;
            have += r;
            if (have < buf.size())
                continue;
            have = 0;
            if (++bgot == warm) {
                bcpuAtWarm = cpuTimes();
                bclock.start();
            }
            bare.write("Ack\n");
        }
    });
    QObject::connect(bpeer, &QTcpSocket::readyRead, [&] {
        bpeer->readAll();
        if (bgot < frames + warm) {
            numbered();
            bpeer->write(frame);
        } else {
            QCoreApplication::quit();
        }
    });
    numbered();
    bpeer->write(frame);
    app.exec();
    const double bms = bclock.nsecsElapsed() / 1e6;
    const double bcpuMs = (cpuTimes() - bcpuAtWarm).total() * 1000;
    const int bn = bgot - warm;

    std::printf("%d frames of %d x %d: %.3f ms per frame, %.1f allocations per frame "
                "(%.3f of a frame's size or more), resident %ld -> %ld KiB\n",
                n, chs, len, ms / n, double(allocations - allocAtWarm) / n,
                double(bigAllocations - bigAtWarm) / n, rssAtWarm, rssAfter);
    std::printf("  the unit: wall %.4f ms, CPU %.4f ms a frame (both ends of the link)\n", ms / n, cpuMs / n);
    std::printf("  anchor, a bare socket taking the same frames: wall %.4f ms, CPU %.4f ms a frame\n", bms / bn,
                bcpuMs / bn);
    std::printf("  unit / anchor: wall %.2f, CPU %.2f\n", (ms / n) / (bms / bn), (cpuMs / n) / (bcpuMs / bn));
    return 0;
}
