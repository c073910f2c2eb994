// Run by hand: the repaint time of one x-y view holding 2000 points in 30
// lines, and the memory that three such views take.
#include "BenchTools.h"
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

double medianRepaint(XYView &v)
{
    QImage img(900, 600, QImage::Format_RGB32);
    std::vector<double> ms;
    for (int round = 0; round < 200; round++) {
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
    std::printf("  spectra: %.2f ms\n", medianRepaint(*views[0]));
    std::printf("  full-height oscillations: %.2f ms\n", medianRepaint(*views[2]));
    XYView run(false, &colors);
    fillRun(run);
    std::printf("a run's view, 3 lines x 300 points: %.3f ms\n", medianRepaint(run));
    std::printf("point storage per view: %.2f MB\n", views[0]->storageBytes() / 1048576.0);
    std::printf("resident memory of three filled views: %.1f MB (%.1f MB per view)\n",
                (withViews - base) / 1024.0, (withViews - base) / 3072.0);
    return 0;
}
