// Run by hand: the repaint time of one x-y view holding 2000 points in 30
// lines, median wall and CPU, and the memory that three such views take.
// The anchor: a bare QPainter polyline a line through the same points,
// scaled into the same image with a one-pixel pen.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_xyview
#include "BenchTools.h"
#include "views/LineColor.h"
#include "views/LineColors.h"
#include "views/XYView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Spectra as a measurement draws them: an edge with small oscillations
// and noise; or, as a worst case, each line swinging over the full height
// a dozen times.
void fill(XYView &v, bool worst)
{
    v.dataReady = true;
    unsigned seed = 1;
    for (int line = 0; line < 30; line++)
        for (int i = 0; i < 2000; i++) {
            const double e = 8.8 + i * 0.0002;
            seed = seed * 1103515245u + 12345u;
            const double noise = ((seed >> 16) % 1000) / 1.0e6;
            const double edge = 1 / (1 + std::exp(-(e - 8.979) / 0.002));
            const double yv = worst ? std::sin(e * 200 + line)
                                    : edge * (1 + 0.05 * std::sin((e - 8.979) * 400)) + noise;
            v.NewPoint(line, e, yv);
        }
}

// A run's view: three lines of 300 points, as a step scan has them.
void fillRun(XYView &v)
{
    v.dataReady = true;
    for (int i = 0; i < 300; i++) {
        const double e = 8.9 + i * 0.0005;
        const double edge = 1 / (1 + std::exp(-(e - 8.979) / 0.002));
        v.NewPoint(0, e, 1.0e5 * (1 - 0.3 * (e - 8.8)));
        v.NewPoint(1, e, 0.3 + edge);
        v.NewPoint(2, e, 1.0e5 * std::exp(-0.3 - edge));
    }
    v.scaleSide[0] = 1;
}

struct Times
{
    double wall = 0, cpu = 0;
};

// Median wall and CPU ms of 200 paints into a 900 x 600 image.
template <class F> Times medianOf(F paint)
{
    QImage img(900, 600, QImage::Format_RGB32);
    std::vector<double> wall, cpu;
    for (int round = 0; round < 200; round++) {
        QElapsedTimer t;
        const CpuTimes c0 = cpuTimes();
        t.start();
        QPainter p(&img);
        paint(p);
        p.end();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back((cpuTimes() - c0).total() * 1000);
    }
    return {median(wall), median(cpu)};
}

Times medianRepaint(XYView &v)
{
    return medianOf([&v](QPainter &p) { v.Draw(&p, 900, 600); });
}

// The anchor: the view's points as plain polylines over the whole image.
Times bareRepaint(const XYView &v, int lines, const LineColors &colors)
{
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int l = 0; l < lines; l++)
        for (int i = 0; i < v.GetPoints(l); i++) {
            x0 = std::min(x0, v.GetX(l, i));
            x1 = std::max(x1, v.GetX(l, i));
            y0 = std::min(y0, v.GetY(l, i));
            y1 = std::max(y1, v.GetY(l, i));
        }
    std::vector<std::vector<QPointF>> pts(static_cast<size_t>(lines));
    for (int l = 0; l < lines; l++)
        for (int i = 0; i < v.GetPoints(l); i++)
            pts[size_t(l)].emplace_back(900 * (v.GetX(l, i) - x0) / (x1 - x0),
                                        600 - 600 * (v.GetY(l, i) - y0) / (y1 - y0));
    return medianOf([&](QPainter &p) {
        p.fillRect(0, 0, 900, 600, Qt::white);
        for (int l = 0; l < lines; l++) {
            p.setPen(QPen(colors.entries.value(l) ? colors.entries[l]->color : QColor(Qt::black), 1));
            p.drawPolyline(pts[size_t(l)].data(), int(pts[size_t(l)].size()));
        }
    });
}

void print(const char *what, const Times &t, const Times &anchor)
{
    std::printf("  %s: wall %.2f ms, CPU %.2f ms; anchor, bare polylines: wall %.2f ms, CPU %.2f ms; "
                "view / anchor: wall %.2f, CPU %.2f\n",
                what, t.wall, t.cpu, anchor.wall, anchor.cpu, t.wall / anchor.wall, t.cpu / anchor.cpu);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LineColors colors;
    const long base = rssKiB();
    std::vector<std::unique_ptr<XYView>> views;
    for (int k = 0; k < 3; k++) {
        views.push_back(std::make_unique<XYView>(false, &colors));
        fill(*views.back(), k == 2);
    }
    const long withViews = rssKiB();

    std::printf("repaint of 30 lines x 2000 points at 900x600, median of 200:\n");
    print("spectra", medianRepaint(*views[0]), bareRepaint(*views[0], 30, colors));
    print("full-height oscillations", medianRepaint(*views[2]), bareRepaint(*views[2], 30, colors));
    XYView run(false, &colors);
    fillRun(run);
    print("a run's view, 3 lines x 300 points", medianRepaint(run), bareRepaint(run, 3, colors));
    std::printf("point storage per view: %.2f MB\n", views[0]->storageBytes() / 1048576.0);
    std::printf("resident memory of three filled views: %.1f MB (%.1f MB per view)\n",
                (withViews - base) / 1024.0, (withViews - base) / 3072.0);
    return 0;
}
