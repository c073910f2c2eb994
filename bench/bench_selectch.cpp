// What the dead-time colours of a channel selector cost: 19 channels
// coloured once a frame, their dead times drifting slowly (0.01 % a frame
// from 5 % to 25 %), as the MCA monitor shows them ten times a second.
// Reports the wall and CPU time per frame (the calls and the repaints they
// cause) and the style changes, beside the anchor: the same selector's 19
// buttons repainted once a frame with no colour change. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_selectch [frames, default 600]
#include "BenchTools.h"
#include "sfluo/SelectCh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>

#include <cstdio>

namespace {
struct StyleCount : QObject
{
    long n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange)
            n++;
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    SelectCh s;
    s.singleSelection = false;
    s.show();
    QApplication::processEvents();
    StyleCount count;
    for (QPushButton *b : std::as_const(s.usedButtons))
        b->installEventFilter(&count);
    QElapsedTimer t;
    CpuTimes c0 = cpuTimes();
    t.start();
    for (int f = 0; f < frames; f++) {
        for (int ch = 0; ch < 19; ch++)
            s.setDeadTimeColor(ch, 5 + ch + 0.01 * f);
        QApplication::processEvents();
    }
    const double ms = t.nsecsElapsed() / 1e6 / frames;
    const double cpu = (cpuTimes() - c0).total() * 1000 / frames;
    // The anchor: every button repainted once a frame, nothing restyled.
    c0 = cpuTimes();
    t.start();
    for (int f = 0; f < frames; f++) {
        for (QPushButton *b : std::as_const(s.usedButtons))
            b->update();
        QApplication::processEvents();
    }
    const double bareMs = t.nsecsElapsed() / 1e6 / frames;
    const double bareCpu = (cpuTimes() - c0).total() * 1000 / frames;
    std::printf("%d frames of 19 channels: %.3f ms a frame, %.2f style changes a frame "
                "(%ld in all)\n",
                frames, ms, double(count.n) / frames, count.n);
    std::printf("  wall %.3f ms, CPU %.3f ms a frame; anchor, the buttons repainted alone: wall %.3f ms, CPU %.3f ms; "
                "ratio wall %.2f, CPU %.2f\n",
                ms, cpu, bareMs, bareCpu, ms / bareMs, cpu / bareCpu);
    return 0;
}
