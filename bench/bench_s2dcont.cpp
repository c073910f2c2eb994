// A continuous map on velmar-sim at its own pace (time scale 1): each
// line's time from its sweep's start to the next line's, against its
// anchor, the motion at the motors' speeds (the sweep at the scan speed,
// then the return of the first axis or the step of the second, whichever
// is longer); the readings a line took and the out-of-range texts; wall
// and CPU of the whole map. With the detector (19 x 2048, spectra on the
// backing file) also the time of storing one reading's spectra, with the
// energies kept for the scan and without.
//
//   QT_QPA_PLATFORM=offscreen bench_s2dcont [real|quasi] [ssd|counter] [both]
//       [cells per line, default 10] [lines, default 20] [seconds a line, default 1]
#include "BenchTools.h"

#include "mainwindow/MainWindow.h"
#include "scan2d/S2DB.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int outOfRangeTexts = 0;

// User and system seconds of another process, from /proc.
double processCpu(qint64 pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> w = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return (w.value(11).toDouble() + w.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Readings of a device in the simulator's record, by line (a run of
// readings at one height).
std::vector<int> readingsByLine(const QString &truth, const QString &address)
{
    std::vector<int> out;
    QFile f(truth);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    double lastY = std::nan("");
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QList<QByteArray> w = l.split(' ');
        if (w.size() != 7 || w[0] != "reading" || w[1] != address.toLatin1())
            continue;
        const double y = w[6].toDouble();
        if (!(std::fabs(y - lastY) < 1e-6))
            out.push_back(0);
        out.back()++;
        lastY = y;
    }
    return out;
}

struct Spread
{
    double min = 0, med = 0, max = 0;
};

Spread spread(const std::vector<double> &v)
{
    if (v.empty())
        return {};
    return {*std::min_element(v.begin(), v.end()), median(v), *std::max_element(v.begin(), v.end())};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool quasi = false, ssd = true, both = false;
    QList<double> nums;
    for (int i = 1; i < argc; i++) {
        const QString a = argv[i];
        if (a == "quasi" || a == "real")
            quasi = a == "quasi";
        else if (a == "ssd" || a == "counter")
            ssd = a == "ssd";
        else if (a == "both" || a == "one")
            both = a == "both";
        else
            nums << a.toDouble();
    }
    const int n = std::max(1, int(nums.value(0, 10)));
    const int lines = std::max(2, int(nums.value(1, 20)));
    const double lineSec = nums.value(2, 1) > 0 ? nums.value(2, 1) : 1;

    QTemporaryDir config, work, keys;
    QString oldCwd;
    quietFreshStart(config, work, oldCwd);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (m.contains("are out of range"))
            outOfRangeTexts++;
        else if (t == QtCriticalMsg || t == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    if (!writeBuiltInDefWith("CONTOK SSD\n"))
        return 1;
    const QString truth = work.filePath("truth.txt");
    QProcess sim;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                                        "--time-scale", "1", "--truth", truth});
    if (!port)
        return 1;
    auto mw = windowOn(port, keys.path(), work.path());
    mw->show();
    if (!waitUntil(
            [&] {
                return mw->S2DMotors.value(1) && mw->S2DMotors[1]->Enable && !mw->SFluos.isEmpty()
                       && mw->SFluos[0]->Enable;
            },
            10000, 50)) {
        std::printf("the units did not come up\n");
        return 1;
    }
    mw->conds->S2DLowerLDT->setText(QString::number(lineSec / n));
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    mw->SelectS2DSensor->setCurrentIndex(mw->SelectS2DSensor->findText(ssd ? "SSD" : "Fluo Counter"));
    mw->S2DWithI0->setChecked(false);
    (quasi ? mw->S2DQuasiContScan : mw->S2DRealContScan)->setChecked(true);
    mw->S2DScanBothDir->setChecked(both);
    mw->S2DSaveMCAsOnFile->setChecked(true);
    mw->S2DStartP1->setText("-0.5");
    mw->S2DEndP1->setText("0.5");
    mw->S2DPoints1->setText(QString::number(n));
    mw->S2DStartP2->setText("-0.5");
    mw->S2DEndP2->setText("0.5");
    mw->S2DPoints2->setText(QString::number(lines - 1));
    // The quasi-continuous mode takes its time per cell.
    mw->S2DTime1->setText(QString::number(quasi ? lineSec / n : lineSec));
    mw->S2DFileName0->setText(work.filePath("bench-cont.dat"));

    // A line's sweep starts with the first axis's first move of the line
    // (the real mode's one move, the quasi mode's move to the second
    // border); it ends with the second axis's move to the next line (or
    // home after the last).
    QElapsedTimer t;
    std::vector<double> sweepAt, endAt;
    AMotor *ax0 = nullptr, *ax1 = nullptr;
    QObject context;
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    if (!mw->inS2D) {
        std::printf("refused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    t.start();
    const CpuTimes cpu0 = cpuTimes();
    const double simCpu0 = processCpu(sim.processId());
    ax0 = mw->S2DI.motors[0];
    ax1 = mw->S2DI.motors[1];
    QObject::connect(ax0, &AUnit0::ChangedIsBusy1, &context, [&](QString) {
        if (!mw->inS2D || !ax0->IsBusy)
            return;
        const bool first = quasi ? mw->S2DStage == 5 && mw->S2DI.curIdx[0] == 1
                                 : mw->S2DStage == 4 && mw->S2DI.curIdx[0] == -1;
        if (first)
            sweepAt.push_back(t.nsecsElapsed() / 1e6);
    });
    QObject::connect(ax1, &AUnit0::ChangedIsBusy1, &context, [&](QString) {
        if (mw->inS2D && ax1->IsBusy && mw->S2DStage >= 5 && sweepAt.size() > endAt.size())
            endAt.push_back(t.nsecsElapsed() / 1e6);
    });
    waitUntil([&] { return !mw->inS2D || mw->S2DFaultPaused; }, 3600 * 1000, 20);
    const double wall = t.elapsed() / 1000.0;
    const CpuTimes cpu = cpuTimes() - cpu0;
    const double simCpu = processCpu(sim.processId()) - simCpu0;
    if (mw->S2DFaultPaused) {
        std::printf("paused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }

    // The anchor: the motion of a line at the motors' speeds.
    const double pulses0 = std::fabs(mw->S2DTarget(0, mw->S2DI.end[0]) - mw->S2DTarget(0, mw->S2DI.start[0]));
    const double pulses1 = std::fabs(mw->S2DI.step[1] / ax1->UPP);
    const double sweepMs = 1000 * pulses0 / mw->S2DI.scanSpeed;
    const double returnMs = both ? 0 : 1000 * pulses0 / ax0->HSpeedOrig;
    const double stepMs = 1000 * pulses1 / ax1->fastestSpeed();
    const double turnMs = std::max(returnMs, stepMs);
    const double anchorMs = sweepMs + turnMs;

    std::vector<double> period, beyond, sweep, turn;
    for (size_t r = 0; r + 1 < sweepAt.size(); r++) {
        period.push_back(sweepAt[r + 1] - sweepAt[r]);
        beyond.push_back(period.back() - anchorMs);
        if (r < endAt.size()) {
            sweep.push_back(endAt[r] - sweepAt[r]);
            turn.push_back(sweepAt[r + 1] - endAt[r]);
        }
    }
    const std::vector<int> reads = readingsByLine(truth, ssd ? "ssd" : "counter.2");
    int minReads = 1 << 30, maxReads = 0;
    for (int k : reads) {
        minReads = std::min(minReads, k);
        maxReads = std::max(maxReads, k);
    }
    const Spread p = spread(period), b = spread(beyond), s = spread(sweep), u = spread(turn);
    std::printf("%s continuous map, %s, %s: %d cells x %d lines, %g s a line, scan speed %d pps\n",
                quasi ? "quasi-" : "real", ssd ? "detector" : "counter", both ? "both directions" : "one direction",
                n, lines, mw->S2DI.dwell, mw->S2DI.scanSpeed);
    std::printf("  anchor, the motion of a line: sweep %.1f ms + %s %.1f ms = %.1f ms\n", sweepMs,
                both ? "second-axis step" : "return", turnMs, anchorMs);
    std::printf("  line to line (%zu lines): median %.1f ms (%.1f to %.1f), %.3f x the anchor\n", period.size(),
                p.med, p.min, p.max, p.med / anchorMs);
    std::printf("  beyond the motion: median %.1f ms (%.1f to %.1f) a line (target: under 30 ms)\n", b.med, b.min,
                b.max);
    std::printf("    sweep with its readings: median %.1f ms (%.1f to %.1f) against %.1f ms\n", s.med, s.min, s.max,
                sweepMs);
    std::printf("    to the next sweep: median %.1f ms (%.1f to %.1f) against %.1f ms\n", u.med, u.min, u.max, turnMs);
    std::printf("  readings a line: %d to %d for %d borders; out-of-range texts: %d; readings skipped: %d\n",
                reads.empty() ? 0 : minReads, maxReads, n + 1, outOfRangeTexts, mw->S2DSkippedReads);
    std::printf("  wall %.2f s; CPU %.2f s (user %.2f, system %.2f), %.1f %% of the wall; simulator CPU %.2f s\n",
                wall, cpu.total(), cpu.user, cpu.sys, 100 * cpu.total() / wall, simCpu);

    if (ssd) {
        // One reading's spectra stored, as the scan stores them and with
        // the energies worked out again for every reading.
        aMCAMap &map = mw->S2DBase->mcaMap;
        SetUpSFluo *panel = mw->SetUpSFluos[0];
        for (bool cached : {true, false}) {
            mw->inS2D = cached;
            mw->S2DFluoPanel = 0;
            mw->S2DEnergiesOf = nullptr;
            const int times = 100;
            QElapsedTimer e;
            e.start();
            for (int i = 0; i < times; i++)
                mw->SaveMCADataOnMem(map.aPoint(i % (n + 1), (i / (n + 1)) % lines), panel);
            std::printf("  SaveMCADataOnMem %s: %.2f ms a reading\n",
                        cached ? "(energies kept for the scan)" : "(energies each time)",
                        e.nsecsElapsed() / 1e6 / times);
        }
        mw->inS2D = false;
    }
    std::fflush(stdout);
    closeWindowAndSim(mw, sim, oldCwd);
    return 0;
}
