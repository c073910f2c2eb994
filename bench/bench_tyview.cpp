// Run by hand: one paint of the time-series view (1000 x 600, 20 lines)
// with its ring empty and full (108000 samples 100 ms apart, all inside the
// window of the longest time scale, each line noisy so that every pixel
// column holds swings); the median wall and CPU time of a paint into an
// image. The anchor: a plain reduced polyline of the same 20 x 108000
// points, each line cut to its first, lowest, highest and last point of
// every pixel column in one pass and drawn with QPainter as its segments in
// the line's colour and the view's two-pixel pen, into an image of the
// same size.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_tyview [paints, default 20] [noanchor]
#include "BenchTools.h"
#include "views/CColors.h"
#include "views/TYView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times
{
    double wall = 0, cpu = 0;
};

// Median wall and CPU ms of `paints` runs of f.
template <class F> Times median(int paints, F f)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < paints; i++) {
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        f();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int paints = std::max(1, argc > 1 ? std::atoi(argv[1]) : 20);
    const bool anchor = !(argc > 2 && QString(argv[2]) == "noanchor");
    const int lines = TYView::MaxLines;
    TYView view;
    view.resize(1000, 600);
    view.SetLines(lines);
    for (int i = 0; i < lines; i++)
        view.SetLName(i, QString("C%1").arg(i));
    view.monScale = 9;
    view.drawOn = true;
    QImage img(view.size(), QImage::Format_ARGB32_Premultiplied);

    const Times empty = median(paints, [&] { view.Print(&img); });

    unsigned seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 1000) / 1000.0;
    };
    double v[TYView::MaxLines];
    for (int k = 0; k < TYView::RingSize; k++) {
        for (int i = 0; i < lines; i++)
            v[i] = 1000.0 * (i + 1) + 100 * (i + 1) * noise();
        view.NewPoint(100 * k, v, lines);
    }
    const Times full = median(paints, [&] { view.Print(&img); });

    // The anchor: the same points in the same place, one polyline a line.
    std::vector<std::vector<QPointF>> pts(lines);
    const double left = 0.12 * 1000, right = 0.97 * 1000, top = 7.1 * 0.05 * 600, bottom = 0.9 * 600;
    const int n = TYView::RingSize;
    for (int i = 0; i < lines; i++) {
        pts[i].resize(size_t(n));
        for (int k = 0; k < n; k++) {
            const double x = left + (right - left) * k / (n - 1);
            const double y = bottom - (bottom - top) * (view.value(i, k) - 1000.0 * (i + 1))
                                          / (100.0 * (i + 1));
            pts[i][size_t(k)] = QPointF(x, y);
        }
    }
    CColors colors(lines);
    std::vector<QPointF> reduced;
    reduced.reserve(size_t(4 * (right - left + 2)));
    const Times bare = !anchor ? Times{1, 1} : median(paints, [&] {
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::white);
        for (int i = 0; i < lines; i++) {
            p.setPen(QPen(colors.colors.value(i), 2));
            drawReducedPolyline(p, pts[i], reduced);
        }
    });

    std::printf("time-series view 1000 x 600, %d lines, median of %d paints:\n", lines, paints);
    std::printf("  ring empty: %.2f ms wall, %.2f ms CPU\n", empty.wall, empty.cpu);
    std::printf("  ring full (%d samples a line): %.2f ms wall, %.2f ms CPU\n", view.sampleCount,
                full.wall, full.cpu);
    std::printf("  anchor, a plain polyline of %d points a line reduced per pixel column, drawn as segments with a two-pixel pen: "
                "%.2f ms wall, %.2f ms CPU\n",
                n, bare.wall, bare.cpu);
    std::printf("  full ring / anchor: %.3f wall, %.3f CPU\n", full.wall / bare.wall,
                full.cpu / bare.cpu);
    return 0;
}
