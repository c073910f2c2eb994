// Run by hand: the repaint of the QXAFS graph during a long run. 300
// sweeps (or the count given) of 7 lines x 9990 points are put into one
// x-y view as the sweep plot does (each sweep's lines emptied first, then
// filled), once with every sweep kept and once with the limited display of
// the last 3 (or the second argument) sweeps. Printed per case: the time
// to put one sweep in, the median repaint at 900x600 after every 50th
// sweep and at the end -- the whole graph drawn anew, as after each sweep,
// and the repaint for the sweep's progress alone, as on every tick during
// a sweep --, the points stored and the resident memory; then the case's
// wall and CPU time beside the anchor of the whole graph: each stored line
// as a plain polyline reduced per pixel column, into the same image.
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

// The anchor: every stored line of the view as a reduced plain polyline,
// x over the whole width, each line's values over the whole height.
double anchorRepaint(const XYView &v, int rounds)
{
    double x0 = 1e300, x1 = -1e300;
    std::vector<std::vector<QPointF>> lines;
    for (int k = 0; k < XYView::MaxSlots; k++) {
        const int n = v.GetPoints(k);
        if (n <= 0)
            continue;
        double y0 = 1e300, y1 = -1e300;
        for (int i = 0; i < n; i++) {
            x0 = std::min(x0, v.GetX(k, i));
            x1 = std::max(x1, v.GetX(k, i));
            y0 = std::min(y0, v.GetY(k, i));
            y1 = std::max(y1, v.GetY(k, i));
        }
        std::vector<QPointF> l;
        for (int i = 0; i < n; i++)
            l.emplace_back(v.GetX(k, i), 600 - 600 * (v.GetY(k, i) - y0) / std::max(1e-300, y1 - y0));
        lines.push_back(std::move(l));
    }
    for (auto &l : lines) {
        for (QPointF &q : l)
            q.setX(900 * (q.x() - x0) / std::max(1e-300, x1 - x0));
        // Rising x, as the reduction walks it.
        std::sort(l.begin(), l.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    }
    QImage img(900, 600, QImage::Format_RGB32);
    std::vector<QPointF> scratch;
    std::vector<double> ms;
    for (int round = 0; round < rounds; round++) {
        QElapsedTimer t;
        t.start();
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::white);
        p.setPen(QPen(Qt::blue, 1));
        for (const auto &l : lines)
            drawReducedPolyline(p, l, scratch);
        p.end();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

void run(int sweeps, int limit, LineColors &colors)
{
    QElapsedTimer wall;
    wall.start();
    const CpuTimes cpu0 = cpuTimes();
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
    std::printf("  the case: wall %.2f s, CPU %.2f s\n", wall.nsecsElapsed() / 1e9, (cpuTimes() - cpu0).total());
    const double graph = medianRepaint(*v, 20), anchor = anchorRepaint(*v, 20);
    std::printf("  whole graph %.2f ms; anchor, the stored lines as reduced plain polylines: %.2f ms "
                "(graph / anchor %.2f)\n",
                graph, anchor, graph / anchor);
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
