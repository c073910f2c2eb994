// File-backed MCA maps of 19 channels x 2048 pixels, in three parts run
// one at a time, so that each can be timed as a whole process:
//
//   bench_mcamap make FILE [n]       writes an n x n map file (default 100,
//                                    4.7 GB) as a 2D scan stores it
//   bench_mcamap reint FILE [n] [r]  opens the map file as the map browser
//                                    does and integrates it again over a
//                                    new ROI r times (default 2: the first
//                                    pass after the open, then a warm one)
//   bench_mcamap memory [n]          the resident memory an n x n map on
//                                    file adds (default 300), once sized,
//                                    once every point has been asked for
//                                    and once every point is measured (its
//                                    channel headers, ROI texts, date and
//                                    ring current stored as a scan stores
//                                    a point's; the spectra stay on file),
//                                    over the program's idle
//
// Anchor of "reint": bench/numpy_mapsum.py, the same windows summed with
// numpy over the same file (pixels 780 to 830 of every channel; both print
// the same check sum). Anchor of "memory": the idle process before the map.
// Each part waits on signals (a blocking event loop), never polls, and
// prints wall and CPU seconds.
#include "BenchTools.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int Chs = 19, Len = 2048;
constexpr int Lo = 780, Hi = 830; // the ROI, in pixels

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Clock
{
    QElapsedTimer wall;
    double cpu0 = 0;
    void start()
    {
        wall.start();
        cpu0 = cpuSeconds();
    }
    void print(const char *what) const
    {
        printf("%s: wall %.3f s, cpu %.3f s\n", what, wall.nsecsElapsed() / 1e9, cpuSeconds() - cpu0);
    }
};

// The detector panel of the map: its calibration gives the stored energies
// and the ROI's window.
struct Detector
{
    Detector()
    {
        AUnitSFluo &u = *panel.SFluo();
        u.Uid = "S021";
        u.setSSDChs(Chs);
        u.setMCALength(Len);
        panel.setupChannels();
        panel.k2p->MakeUpAB(Len, Chs, 2, "KeV2MCApix.txt");
    }
    SetUpSFluo panel;
};

quint32 countOf(int p, int c, int j)
{
    return quint32((j * 7 + c * 13 + p) % 1000);
}

int make(const QString &name, int n)
{
    Detector d;
    aMCAMap map;
    if (!map.New(n, n, Len, Chs, true, true, name)) {
        printf("%s\n", qPrintable(map.lastError));
        return 1;
    }
    Clock clock;
    clock.start();
    for (int p = 0; p < n * n; p++) {
        aMCASet *s = map.aPoint(p % n, p / n);
        for (int c = 0; c < Chs; c++) {
            aCH &ch = s->channel(c);
            ch.load();
            for (int j = 0; j < Len; j++) {
                ch.energy[j] = d.panel.k2p->pix2keV(c, j);
                ch.counts[j] = countOf(p, c, j);
            }
            ch.save();
            ch.release();
        }
        s->releaseChannels();
        s->valid = s->filled = true;
        if (p == 0)
            map.writeMapHeader(s);
    }
    printf("map %d x %d of %d channels x %d pixels: %lld bytes\n", n, n, Chs, Len,
           static_cast<long long>(QFile(name).size()));
    clock.print("every point stored");
    return 0;
}

int reint(const QString &name, int n, int rounds)
{
    Detector d;
    S2DB b;
    b.setSFluos({&d.panel});
    b.s2dInfo.valid = b.s2dInfo.measFluo = true;
    b.s2dInfo.sensor = d.panel.SFluo();
    b.s2dInfo.points = {n, n - 1, 0};
    b.ui->S2DV->setRange(0, -0.5, 1, 1, n, n);
    for (int iy = 0; iy < n; iy++)
        for (int ix = 0; ix < n; ix++)
            b.ui->S2DV->setData(ix, iy, 1);
    Clock clock;
    clock.start();
    b.mapFileName = name;
    b.startLoadAMap();
    if (!b.mcaMap.isValidPoint(n - 1, n - 1)) {
        printf("the map file holds fewer than %d x %d points\n", n, n);
        return 1;
    }
    clock.print("map file opened");

    QList<QString> rs, re;
    for (int c = 0; c < Chs; c++) {
        rs << QString::number(Lo);
        re << QString::number(Hi);
    }
    for (int r = 0; r < rounds; r++) {
        qint64 longest = 0;
        QElapsedTimer gap;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.elapsed());
            gap.restart();
        });
        QEventLoop loop;
        QObject::connect(&b, &S2DB::reCalcDone, &loop, &QEventLoop::quit);
        // A re-integration that never ends is told, not waited for.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        clock.start();
        gap.start();
        probe.start();
        b.ReCalcMap(&rs, &re, d.panel.SELBs2);
        bound.start(600000);
        if (b.reCalcRunning() && loop.exec() != 0) {
            printf("the re-integration did not end within 600 s\n");
            return 1;
        }
        probe.stop();
        double sum = 0;
        for (int iy = 0; iy < n; iy++)
            for (int ix = 0; ix < n; ix++)
                sum += b.ui->S2DV->getData(ix, iy);
        char what[96];
        snprintf(what, sizeof what, "re-integration %d (%s), check %.0f, longest pause %lld ms", r + 1,
                 r == 0 ? "first after the open" : "warm", sum, longest);
        clock.print(what);
    }
    return 0;
}

int memory(int n)
{
    Detector d;
    QTemporaryDir dir;
    const QString name = dir.filePath("map.dat");
    // A map file of n x n points, sparse: its header area holds one set's
    // text, its data area only zeros.
    {
        aMCASet s;
        s.setSize(Len, Chs);
        if (!s.save(name, "Map File", QString(), true) || !QFile::resize(name, aCH::DataArea + qint64(n) * n * Chs * Len * 12)) {
            printf("cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    aMCASet head;
    head.loadMapHeader(name);
    const long idle = rssKiB();
    Clock clock;
    clock.start();
    aMCAMap map;
    map.New(n, n, Len, Chs, true, false, name, &head);
    const long sized = rssKiB();
    clock.print("map sized");
    clock.start();
    int filled = 0;
    for (int iy = 0; iy < n; iy++)
        for (int ix = 0; ix < n; ix++)
            filled += map.isValidPoint(ix, iy) ? 1 : 0;
    const long asked = rssKiB();
    clock.print("every point asked for");
    // Measured: each point's records as a step map leaves them, one frame's
    // channel headers (times and rates of their own, each point's ROI texts
    // made anew) stored as the program stores them, its channel records
    // asked for and let go as storing its spectra does.
    clock.start();
    for (int p = 0; p < n * n; p++) {
        aMCASet *s = map.aPoint(p % n, p / n);
        const QDateTime at = QDateTime::currentDateTime();
        s->date = at.toString("yy/MM/dd hh:mm:ss");
        s->ringCurrent = 300 + 0.001 * (p % 1000);
        s->I0 = 1e5 + p;
        s->monoDeg = 12.5;
        MCAHead frame[Chs];
        QStringList rs, re;
        for (int c = 0; c < Chs; c++) {
            frame[c] = MCAHead{c, 0, Len, 0.1 + 1e-6 * p, 0.09 + 1e-6 * (p + c), 1e4 + p + c};
            rs << QString::number(Lo);
            re << QString::number(Hi);
            s->channel(c);
        }
        s->releaseChannels();
        s->setChannelHeaders(Chs, frame, rs, re);
        s->valid = s->filled = true;
    }
    const long measured = rssKiB();
    clock.print("every point measured");
    const double points = double(n) * n;
    printf("map %d x %d of %d channels x %d pixels on file (%d points stored)\n", n, n, Chs, Len, filled);
    printf("idle %.1f MB; sized +%.1f MB (%.0f bytes a point); every point asked +%.1f MB (%.0f bytes a point); "
           "every point measured +%.1f MB (%.0f bytes a point)\n",
           idle / 1024.0, (sized - idle) / 1024.0, (sized - idle) * 1024.0 / points, (asked - idle) / 1024.0,
           (asked - idle) * 1024.0 / points, (measured - idle) / 1024.0, (measured - idle) * 1024.0 / points);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "make" && argc > 2)
        return make(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 100);
    if (mode == "reint" && argc > 2)
        return reint(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 100,
                     argc > 4 ? std::atoi(argv[4]) : 2);
    if (mode == "memory")
        return memory(argc > 2 ? std::atoi(argv[2]) : 300);
    fprintf(stderr, "usage: bench_mcamap make FILE [n] | reint FILE [n] [rounds] | memory [n]\n");
    return 2;
}
