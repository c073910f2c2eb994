// One paint of the spectrum view (1000 x 600, 4096 pixels) with smoothing,
// derivatives, the peak search and the line labels on, into an image as
// the screen would get it; then the resident memory over many paints.
#include "BenchTools.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int paints = argc > 1 ? atoi(argv[1]) : 10000;
    const bool always = argc > 2 && QString(argv[2]) == "always";
    KeV2Pix k2p;
    k2p.MakeUpAB(4096, 7, 2, "KeV2MCApix.txt");
    FluoDBase fdbase;
    SetUpSFluo panel;
    MCAView view(nullptr, &panel, nullptr);
    view.k2p = &k2p;
    view.setFDBase(&fdbase);
    view.MakeUpMCABuf(4096);
    view.resize(1000, 600);
    std::mt19937 rng(3);
    const double lines[][2] = {{5.8988, 3000}, {6.4038, 8000}, {7.058, 1200}, {8.6389, 2000}};
    for (int j = 0; j < 4096; j++) {
        const double E = k2p.pix2keV(0, j);
        double m = std::max(0.0, 60 - 3 * E);
        for (const auto &l : lines)
            m += l[1] * std::exp(-2.772588722239781 * (E - l[0]) * (E - l[0]) / 0.0225);
        std::poisson_distribution<int> p(std::max(m, 1e-9));
        view.counts[j] = quint32(p(rng));
    }
    view.valid = true;
    view.roiStart = 5.3;
    view.roiEnd = 9.0;
    view.peakSearch = true;
    view.showDiff = true;
    view.showElements = true;
    view.showElementsAlways = always;
    view.mouse.mx = int(view.cc.RealToScreenX(6.4));
    QImage img(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.print(&img); // the layout, before the cursor is placed
    view.mouse.mx = int(view.cc.RealToScreenX(6.4));

    std::vector<double> ms;
    QElapsedTimer t;
    long rssAfter100 = 0;
    for (int i = 0; i < paints; i++) {
        t.start();
        view.print(&img);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (i == 99)
            rssAfter100 = rssKiB();
    }
    std::sort(ms.begin(), ms.end());
    printf("%d paints of a 1000 x 600 view of 4096 pixels, labels %s: median %.2f ms, "
           "90 %% %.2f ms, max %.2f ms\n",
           paints, always ? "of the window" : "near the cursor", ms[ms.size() / 2],
           ms[ms.size() * 9 / 10], ms.back());
    printf("resident memory after 100 paints %.1f MB, after %d %.1f MB; %d peaks\n",
           rssAfter100 / 1024.0, paints, rssKiB() / 1024.0, int(view.peaks.size()));
    return 0;
}
