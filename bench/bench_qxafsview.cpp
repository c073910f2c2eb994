// Run by hand: the repaint of the QXAFS graph during a long run. 300
// sweeps (or the count given) of 7 lines x 9990 points are put into one
// x-y view as the sweep plot does (each sweep's lines emptied first, then
// filled), once with every sweep kept and once with the limited display of
// the last 3 (or the second argument) sweeps. Printed per case: the time
// to put one sweep in, the median repaint at 900x600 after every 50th
// sweep and at the end -- the whole graph drawn anew, as after each sweep,
// and the repaint for the sweep's progress alone, as on every tick during
// a sweep --, the points stored and the resident memory.
#include "BenchTools.h"
#include "views/LineColors.h"
#include "views/XYView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr int Lines = 7;
constexpr int Points = 9990;

double medianRepaint(XYView &v, int rounds)
{
    QImage img(900, 600, QImage::Format_RGB32);
    std::vector<double> ms;
    for (int round = 0; round < rounds; round++) {
        QElapsedTimer t;
        t.start();
        QPainter p(&img);
        v.Draw(&p, 900, 600);
        p.end();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One sweep as the plot puts it in: forward sweeps rise in energy, backward
// ones fall; I0 and the ratio lines with an edge and counting noise.
// The widget's own repaint after a change of the progress only.
double medianProgressRepaint(XYView &v, int rounds)
{
    PaintCounter c;
    v.installEventFilter(&c);
    std::vector<double> ms;
    for (int round = 0; round < rounds; round++) {
        QElapsedTimer t;
        t.start();
        v.setProgress((round % 10) / 10.0);
        v.repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    v.removeEventFilter(&c);
    std::sort(ms.begin(), ms.end());
    // A repaint that did not happen measures nothing.
    return c.paints == rounds ? ms[ms.size() / 2] : -1;
}

void putSweep(XYView &v, int group, int limit, unsigned &seed)
{
    const int g = limit > 0 ? group % limit : group;
    const int L = g * Lines;
    for (int u = 0; u < Lines; u++) {
        v.ClearLine(L + u);
        const int slot = v.LineSlot(L + u);
        v.scaleSide[slot] = u == 0 ? 1 : 0;
        v.scaleType[slot] = u == 0 ? 1 : 0;
        v.scaleGroup[slot] = u;
        v.lineShown[slot] = u % 2 == 0;
    }
    const bool back = group % 2 == 1;
    for (int j = 0; j < Points; j++) {
        const int i = back ? Points - 1 - j : j;
        const double e = 8.9 + i * 0.00002;
        const double edge = 1 / (1 + std::exp(-(e - 8.979) / 0.002));
        for (int u = 0; u < Lines; u++) {
            seed = seed * 1103515245u + 12345u;
            const double noise = ((seed >> 16) % 1000) / 1.0e5;
            const double y = u == 0 ? 1e5 * (1 + noise) : (u % 2 ? 4e4 : edge + noise);
            v.NewPoint(L + u, e, y);
        }
    }
}

void run(int sweeps, int limit, LineColors &colors)
{
    const long before = rssKiB();
    auto v = std::make_unique<XYView>(false, &colors);
    v->dataReady = true;
    v->groupMode = true;
    v->linesPerGroup = Lines;
    v->resize(900, 600);
    v->show();
    if (!QTest::qWaitForWindowExposed(v.get()))
        std::printf("  (the graph is not shown: its own repaints are not measured)\n");
    unsigned seed = 1;
    double putMs = 0;
    std::printf("%s:\n", limit > 0 ? qPrintable(QString("limited display, last %1 sweeps").arg(limit))
                                   : "every sweep kept");
    for (int s = 0; s < sweeps; s++) {
        QElapsedTimer t;
        t.start();
        putSweep(*v, s, limit, seed);
        putMs += t.nsecsElapsed() / 1e6;
        if ((s + 1) % 50 == 0 || s + 1 == sweeps)
        {
            v->repaint(); // the graph with the new sweep
            std::printf("  after %3d sweeps: whole graph %.2f ms, progress alone %.2f ms "
                        "(medians of 20)\n",
                        s + 1, medianRepaint(*v, 20), medianProgressRepaint(*v, 20));
        }
    }
    long stored = 0;
    for (int k = 0; k < XYView::MaxSlots; k++)
        stored += v->points[k];
    std::printf("  one sweep put in: %.2f ms on average; %ld points stored; %.1f MB more "
                "resident memory\n",
                putMs / sweeps, stored, (rssKiB() - before) / 1024.0);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int sweeps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int limit = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    LineColors colors;
    std::printf("QXAFS graph of %d lines x %d points per sweep at 900x600\n", Lines, Points);
    run(sweeps, 0, colors);
    run(sweeps, limit, colors);
    return 0;
}
