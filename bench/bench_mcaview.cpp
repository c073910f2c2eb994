// The spectrum view, run by hand in two ways.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_mcaview [paints, default 10000] [always] [FILE.png]
// One paint of the view (1000 x 600, 4096 pixels) with smoothing,
// derivatives, the peak search and the line labels on, into an image as
// the screen would get it: the median wall and CPU time of a paint, and
// the resident memory over many paints; the last picture written to
// FILE.png when one is named.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_mcaview monitor [frames, default 100] [noview]
// The detector panel's MCA monitor run in the program: the main window on
// velmar-sim with a detector of 19 channels x 4096 pixels, its spectrum
// view shown, the run on its own 100 ms timer; the wall and CPU time of
// the program per frame (the idle program's CPU over the same time taken
// off), waiting on the frames' signal. With `noview` the popped-up view is
// closed before the timing: what the run costs without its paint.
//
// Both name their anchor: a plain parse of the same frame bytes (each
// channel's header and counts copied out and summed).
#include "BenchTools.h"
#include "core/IconCacheStyle.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAHead.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A frame as the data link sends it: per channel a header and the counts.
QByteArray frameOf(int chs, int len, const std::function<quint32(int, int)> &count)
{
    const qsizetype rec = qsizetype(sizeof(MCAHead)) + qsizetype(len) * 4;
    QByteArray f(rec * chs, '\0');
    for (int c = 0; c < chs; c++) {
        MCAHead h;
        h.ch = c;
        h.length = len;
        h.realTime = h.liveTime = 1;
        std::memcpy(f.data() + c * rec, &h, sizeof h);
        for (int j = 0; j < len; j++) {
            const quint32 v = count(c, j);
            std::memcpy(f.data() + c * rec + qsizetype(sizeof h) + j * 4, &v, 4);
        }
    }
    return f;
}

// The anchor: each channel's header and counts copied out of the frame
// bytes and summed, all and over an ROI; CPU ms per frame.
double plainParseMs(const QByteArray &frame, int chs, int len)
{
    const qsizetype rec = qsizetype(sizeof(MCAHead)) + qsizetype(len) * 4;
    std::vector<quint32> counts(size_t(chs) * size_t(len));
    std::vector<MCAHead> heads(static_cast<size_t>(chs));
    quint64 check = 0;
    const int reps = 2000;
    const double c0 = cpuMs();
    for (int r = 0; r < reps; r++) {
        for (int c = 0; c < chs; c++) {
            const char *p = frame.constData() + c * rec;
            std::memcpy(&heads[size_t(c)], p, sizeof(MCAHead));
            quint32 *out = counts.data() + size_t(c) * size_t(len);
            std::memcpy(out, p + sizeof(MCAHead), size_t(len) * 4);
            quint64 all = 0, roi = 0;
            for (int j = 0; j < len; j++) {
                all += out[j];
                if (j >= 780 && j <= 820)
                    roi += out[j];
            }
            check += all + roi;
        }
    }
    const double ms = (cpuMs() - c0) / reps;
    if (check == 42)
        std::printf(" ");
    return ms;
}

// Runs the event loop until `done` holds (looked at on each of the
// signals that change it) or ms pass.
template <class Sender, class Signal>
bool waitFor(Sender *s, Signal sig, const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto c = QObject::connect(s, sig, &loop, [&] {
        if (done())
            loop.quit();
    });
    timeout.start(ms);
    loop.exec();
    QObject::disconnect(c);
    return done();
}

// The event loop for ms, nothing else.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int paints(int argc, char **argv)
{
    const int paints = argc > 1 ? atoi(argv[1]) : 10000;
    bool always = false;
    QString save;
    for (int a = 2; a < argc; a++) {
        if (QString(argv[a]) == "always")
            always = true;
        else if (QString(argv[a]).endsWith(".png"))
            save = argv[a];
    }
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

    std::vector<double> ms, cpu;
    QElapsedTimer t;
    long rssAfter100 = 0;
    for (int i = 0; i < paints; i++) {
        const double c0 = cpuMs();
        t.start();
        view.print(&img);
        ms.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c0);
        if (i == 99)
            rssAfter100 = rssKiB();
    }
    if (!save.isEmpty())
        img.save(save);
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    const QByteArray frame = frameOf(19, 4096, [&view](int, int j) { return view.counts[j]; });
    const double anchor = plainParseMs(frame, 19, 4096);
    printf("%d paints of a 1000 x 600 view of 4096 pixels, labels %s: median %.3f ms wall, "
           "%.3f ms CPU; 90 %% %.3f ms, max %.3f ms wall\n",
           paints, always ? "of the window" : "near the cursor", ms[ms.size() / 2],
           cpu[cpu.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    printf("anchor, a plain parse of the same frame bytes (19 x 4096): %.4f ms CPU; "
           "paint / anchor %.1f\n",
           anchor, cpu[cpu.size() / 2] / anchor);
    printf("resident memory after 100 paints %.1f MB, after %d %.1f MB; %d peaks\n",
           rssAfter100 / 1024.0, paints, rssKiB() / 1024.0, int(view.peaks.size()));
    return 0;
}

int monitor(int argc, char **argv)
{
    const int frames = std::max(10, argc > 2 ? atoi(argv[2]) : 100);
    const bool noView = argc > 3 && QString(argv[3]) == "noview";
    QTemporaryDir config, work, keys;
    QString oldCwd;
    quietFreshStart(config, work, oldCwd);
    if (!writeBuiltInDefWith("SENSOR SSD  S031 GENERAL \"SSD4k\" ssd4k \"\" cnt YES S031 \\\n"
                             "       19 4096 20.0 DType19Ch KeV2MCApix.txt SSDLowLimits.txt "
                             "SSDPreAMPGains.txt NO YES\n"))
        return 1;
    QProcess sim;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "1"});
    if (!port) {
        std::fprintf(stderr, "velmar-sim did not start\n");
        return 1;
    }
    auto mw = windowOn(port, keys.path(), work.path());
    mw->resize(1400, 950);
    mw->show();
    SetUpSFluo *panel = nullptr;
    QTimer tick;
    tick.start(50);
    const bool ready = waitFor(&tick, &QTimer::timeout, [&] {
        for (SetUpSFluo *p : mw->SetUpSFluos)
            if (p->SFluo() && p->SFluo()->Name == "SSD4k" && p->SFluo()->Enable
                && p->SFluo()->dLinkState() == AUnitSFluo::Connected && p->SFluo()->MCALength == 4096)
                panel = p;
        return panel != nullptr;
    }, 20000);
    tick.stop();
    if (!ready || !panel->mcaView) {
        std::fprintf(stderr, "no detector of 19 x 4096 came up\n");
        return 1;
    }
    AUnitSFluo *unit = panel->SFluo();
    showPageOf(panel->mcaView);
    panel->SelRealTime->setChecked(false);
    panel->SelLiveTime->setChecked(false);
    PaintCounter pc;
    panel->mcaView->installEventFilter(&pc);
    idleFor(1000);
    // The idle program's CPU, to be taken off.
    const double i0 = cpuMs();
    QElapsedTimer idle;
    idle.start();
    idleFor(3000);
    const double idleMsPerS = (cpuMs() - i0) / (idle.nsecsElapsed() / 1e9);

    int got = 0;
    QObject::connect(unit, &AUnitSFluo::NewMCAsAvailable, [&got] { got++; });
    panel->StartMCA();
    const int warm = 10;
    if (!waitFor(unit, &AUnitSFluo::NewMCAsAvailable, [&] { return got >= warm; }, 20000)) {
        std::fprintf(stderr, "no frames\n");
        return 1;
    }
    // The view popped up at 1000 x 600, as its Pop/Dock button does.
    MCAView *view = panel->mcaView;
    if (!view->poppedUp)
        view->PopUp();
    view->popDialog->resize(view->popDialog->size() + QSize(1000, 600) - view->size());
    if (noView)
        view->popDialog->hide();
    const int settled = got + 5;
    waitFor(unit, &AUnitSFluo::NewMCAsAvailable, [&] { return got >= settled; }, 20000);
    const QSize size = view->size();
    const int paints0 = pc.paints;
    const double c0 = cpuMs();
    QElapsedTimer wall;
    wall.start();
    waitFor(unit, &AUnitSFluo::NewMCAsAvailable, [&] { return got >= settled + frames; },
            frames * 1000);
    const double s = wall.nsecsElapsed() / 1e9;
    const double cpu = cpuMs() - c0;
    const int n = got - settled;
    const int shown = pc.paints - paints0;
    panel->StartMCA();

    const int len = int(unit->MCALength), chs = unit->SSDChs;
    const QByteArray frame = frameOf(chs, len, [unit](int c, int j) {
        const quint32 *a = unit->getAMCA(c);
        return a ? a[j] : 0u;
    });
    const double anchor = plainParseMs(frame, chs, len);
    const double perFrame = (cpu - idleMsPerS * s) / std::max(1, n);
    std::printf("MCA monitor run in the program: %d frames of %d x %d in %.2f s (%.2f frames/s), "
                "the view %d x %d painted %d times%s\n",
                n, chs, len, s, n / s, size.width(), size.height(), shown,
                noView ? " (closed)" : "");
    std::printf("  per frame: %.3f ms wall, %.3f ms CPU (%.3f ms with the idle program's "
                "%.2f ms/s); %.2f %% of a core\n",
                1000 * s / std::max(1, n), perFrame, cpu / std::max(1, n), idleMsPerS,
                100 * cpu / (1000 * s));
    std::printf("  anchor, a plain parse of the same frame bytes: %.4f ms CPU a frame; "
                "frame / anchor %.1f\n",
                anchor, perFrame / anchor);
    closeWindowAndSim(mw, sim, oldCwd);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QString(argv[1]) == "monitor") {
        // The program's own style, as it paints its widgets.
        IconCacheStyle::install();
        return monitor(argc, argv);
    }
    return paints(argc, argv);
}
