// The map browser on a file-backed map of 19 channels x 2048 pixels
// (default 100 x 100 points, 4.7 GB of backing file in the system's
// temporary folder): the re-integration after a ROI change from a warm
// cache, the longest time between two of its ticks, one repaint of the
// map, and the per-point files saved and read back (default 1000 of them),
// each with its wall and CPU time. Anchors: of the re-integration,
// bench/numpy_mapsum.py over a map file of bench_mcamap; of the repaint, a
// plain image of one pixel a cell drawn scaled into the same picture; of
// the per-point files, bench_mcafile's plain loops.
//
//   bench_s2dmap [points per side] [per-point files]
//
// The map view alone, each cell given a value as a step map gives it, with
// no spectra and no backing file (default 500 x 500): the median wall and
// CPU time of one repaint, beside the same anchor.
//
//   bench_s2dmap view [points per side]
#include "BenchTools.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One repaint of the view into an 800 x 600 picture and one of the anchor,
// `times` each: the medians of wall and CPU time in ms.
struct Repaint
{
    double wall = 0, cpu = 0, anchorWall = 0, anchorCpu = 0;
};

Repaint repaints(S2DView *view, int n, int times)
{
    QImage img(800, 600, QImage::Format_RGB32);
    view->resize(800, 600);
    std::vector<double> w, c, aw, ac;
    QElapsedTimer t;
    for (int i = 0; i < times; i++) {
        t.start();
        const CpuTimes c0 = cpuTimes();
        {
            QPainter p(&img);
            view->Draw(&p);
        }
        c.push_back((cpuTimes() - c0).total() * 1000);
        w.push_back(t.nsecsElapsed() / 1e6);
        // The anchor: one pixel a cell, drawn scaled over the picture.
        t.start();
        const CpuTimes a0 = cpuTimes();
        QImage cells(n, n, QImage::Format_RGB32);
        for (int iy = 0; iy < n; iy++) {
            QRgb *row = reinterpret_cast<QRgb *>(cells.scanLine(iy));
            for (int ix = 0; ix < n; ix++)
                row[ix] = qRgb(ix * 255 / n, iy * 255 / n, 128);
        }
        {
            QPainter p(&img);
            p.drawImage(QRect(0, 0, 800, 600), cells);
        }
        ac.push_back((cpuTimes() - a0).total() * 1000);
        aw.push_back(t.nsecsElapsed() / 1e6);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(w), median(c), median(aw), median(ac)};
}

int viewOnly(int n)
{
    S2DB b;
    b.ui->S2DV->setRange(0, -0.5, 1, 1, n, n);
    for (int iy = 0; iy < n; iy++)
        for (int ix = 0; ix < n; ix++)
            b.ui->S2DV->setData(ix, iy, (ix * 7 + iy * 13) % 1000);
    const Repaint r = repaints(b.ui->S2DV, n, 21);
    printf("one repaint of the %d x %d map view (median of 21): wall %.2f ms, CPU %.2f ms; anchor, a "
           "plain image of the cells drawn scaled: wall %.2f ms, CPU %.2f ms\n",
           n, n, r.wall, r.cpu, r.anchorWall, r.anchorCpu);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "view")
        return viewOnly(std::clamp(argc > 2 ? std::atoi(argv[2]) : 500, 1, 4000));
    const int n = argc > 1 ? std::atoi(argv[1]) : 100;
    const int files = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int chs = 19, len = 2048;
    QTemporaryDir dir;

    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    u.Uid = "S021";
    u.setSSDChs(chs);
    u.setMCALength(len);
    panel.setupChannels();
    panel.k2p->MakeUpAB(len, chs, 2, "KeV2MCApix.txt");
    S2DB b;
    b.setSFluos({&panel});
    b.s2dInfo.valid = b.s2dInfo.measFluo = true;
    b.s2dInfo.sensor = &u;
    b.s2dInfo.points = {n, n - 1, 0};
    b.ui->S2DV->setRange(0, -0.5, 1, 1, n, n);
    if (!b.mcaMap.New(n, n, len, chs, true, true, dir.filePath("map.dat"))) {
        printf("%s\n", qPrintable(b.mcaMap.lastError));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    CpuTimes c0 = cpuTimes();
    const auto cpuS = [&c0] { return (cpuTimes() - c0).total(); };
    for (int p = 0; p < n * n; p++) {
        aMCASet *s = b.mcaMap.aPoint(p % n, p / n);
        for (int c = 0; c < chs; c++) {
            aCH &ch = s->channel(c);
            ch.load();
            for (int j = 0; j < len; j++) {
                ch.energy[j] = panel.k2p->pix2keV(c, j);
                ch.counts[j] = quint32((j * 7 + c + p) % 1000);
            }
            ch.save();
            ch.release();
        }
        s->releaseChannels();
        s->filled = s->valid = true;
        b.ui->S2DV->setData(p % n, p / n, 1);
    }
    printf("map of %d x %d points stored: wall %.1f s, CPU %.1f s\n", n, n, t.nsecsElapsed() / 1e9, cpuS());

    QList<QString> rs, re;
    for (int c = 0; c < chs; c++) {
        rs << QString::number(panel.k2p->keV2pix(c, 7.8));
        re << QString::number(panel.k2p->keV2pix(c, 8.3));
    }
    for (int round = 0; round < 2; round++) {
        qint64 longest = 0;
        QElapsedTimer gap;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.elapsed());
            gap.restart();
        });
        t.restart();
        c0 = cpuTimes();
        gap.start();
        probe.start();
        b.ReCalcMap(&rs, &re, panel.SELBs2);
        waitUntil([&b] { return !b.reCalcRunning(); }, 600000, 5);
        probe.stop();
        printf("re-integration %s: wall %.2f s, CPU %.2f s, longest pause of the event loop %lld ms\n",
               round == 0 ? "(first)" : "(warm)", t.nsecsElapsed() / 1e9, cpuS(), longest);
    }

    const Repaint r = repaints(b.ui->S2DV, n, 21);
    printf("one repaint of the %d x %d map (median of 21): wall %.1f ms, CPU %.1f ms; anchor, a plain "
           "image of the cells drawn scaled: wall %.2f ms, CPU %.2f ms\n",
           n, n, r.wall, r.cpu, r.anchorWall, r.anchorCpu);

    // Per-point files of the first `files` points.
    const int side = std::max(1, int(std::sqrt(double(files))));
    S2DB small;
    small.setSFluos({&panel});
    small.s2dInfo = b.s2dInfo;
    small.s2dInfo.points = {side, side - 1, 0};
    if (!small.mcaMap.New(side, side, len, chs))
        return 1;
    for (int p = 0; p < side * side; p++) {
        aMCASet *s = small.mcaMap.aPoint(p % side, p / side);
        for (int c = 0; c < chs; c++) {
            aCH &ch = s->channel(c);
            ch.ensure();
            for (int j = 0; j < len; j++) {
                ch.energy[j] = panel.k2p->pix2keV(c, j);
                ch.counts[j] = quint32(j + p);
            }
        }
        s->filled = s->valid = true;
    }
    t.restart();
    c0 = cpuTimes();
    small.startSaveMCAs(dir.filePath("per-point.dat"));
    waitUntil([&small] { return !small.saveTimer->isActive(); }, 3600000, 5);
    const double saveS = t.nsecsElapsed() / 1e9, saveCpu = cpuS();
    S2DB back;
    back.setSFluos({&panel});
    back.s2dInfo = small.s2dInfo;
    back.mcaDir = dir.filePath("per-point");
    t.restart();
    c0 = cpuTimes();
    back.startLoadMCAs(false, false, QString(), nullptr);
    waitUntil([&back] { return !back.loadTimer->isActive(); }, 3600000, 5);
    const double readS = t.nsecsElapsed() / 1e9, readCpu = cpuS();
    {
        const QStringList some = QDir(dir.filePath("per-point")).entryList(QDir::Files);
        aMCASet one;
        t.restart();
        for (int i = 0; i < 20; i++)
            one.load(QDir(dir.filePath("per-point")).filePath(some.value(i % some.size())));
        const double loadMs = t.nsecsElapsed() / 1e6 / 20;
        t.restart();
        for (int i = 0; i < 20; i++)
            one.reCalcEnergy(panel.k2p);
        printf("one file: read %.1f ms, resampled %.1f ms\n", loadMs, t.nsecsElapsed() / 1e6 / 20);
    }
    printf("%d per-point files: saved in %.1f s (%.0f per s, CPU %.1f s), read in %.1f s (%.0f per s, CPU %.1f s)\n",
           side * side, saveS, side * side / saveS, saveCpu, readS, side * side / readS, readCpu);
    return 0;
}
