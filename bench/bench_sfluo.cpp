// What a detector unit pays per data-link frame: frames of 19 channels of
// 4096 pixels sent as fast as the unit acknowledges them, over a loopback
// link. Reports the time per frame, the heap allocations per frame (all of
// them, and those of a frame's size or more) and the resident memory
// before and after. Run by hand:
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
    QObject::connect(&u, &AUnitSFluo::NewMCAsAvailable, [&] {
        if (++got == warm) {
            allocAtWarm = allocations;
            bigAtWarm = bigAllocations;
            rssAtWarm = rssKiB();
            clock.start();
        }
    });
    // Each Ack asks for the next frame.
    auto next = [&] {
        u.GetValue();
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
    const int n = got - warm;
    std::printf("%d frames of %d x %d: %.3f ms per frame, %.1f allocations per frame "
                "(%.3f of a frame's size or more), resident %ld -> %ld KiB\n",
                n, chs, len, ms / n, double(allocations - allocAtWarm) / n,
                double(bigAllocations - bigAtWarm) / n, rssAtWarm, rssKiB());
    return 0;
}
