// A step map on velmar-sim at its own time (scale 1): the time of a cell
// within a row, from one step of the first axis to the next, against its
// anchor, the cell's dwell plus its one-step move at the scan speed; wall
// and CPU of the whole map.
//
//   QT_QPA_PLATFORM=offscreen bench_s2dstep [--no-nodelay] [counter|ssd] [cells per side] [dwell]
// --no-nodelay runs the simulator without TCP_NODELAY on its connections.
#include "BenchTools.h"

#include "mainwindow/MainWindow.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Drives the real window the way a user would: fills in the fields, clicks Start, then takes a
// time stamp at each busy signal of the first axis that begins a step. The cell times are the
// differences of those stamps. Returns 1 if the simulator or units do not come up, the start is
// refused or the map pauses on a fault.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool noNodelay = false;
    QStringList pos;
    // The flag may stand anywhere; the other arguments keep their order, so a dwell can be given
    // only after a sensor and a size.
    for (int i = 1; i < argc; i++) {
        if (QByteArray(argv[i]) == "--no-nodelay")
            noNodelay = true;
        else
            pos << QString::fromLocal8Bit(argv[i]);
    }
    const bool ssd = pos.value(0) == "ssd";
    // At least 2, which leaves the second axis one interval or more; text that is not a number
    // reads as 0 and so also becomes 2.
    const int n = std::max(2, pos.size() > 1 ? pos[1].toInt() : 20);
    const double dwell = pos.size() > 2 ? pos[2].toDouble() : 0.01;
    QTemporaryDir config, work, keys;
    QString oldCwd;
    quietFreshStart(config, work, oldCwd);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtCriticalMsg || t == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    QProcess sim;
    QStringList simArgs {"--port", "0", "--keys", keys.path(), "--time-scale", "1"};
    if (noNodelay)
        simArgs << "--no-nodelay";
    const quint16 port = startSim(sim, simArgs);
    if (!port)
        return 1;
    auto mw = windowOn(port, keys.path(), work.path());
    mw->show();
    // value(1) gives null while the list is still short, so the indexing after it is reached only
    // once the motor exists.
    if (!waitUntil(
            [&] {
                return mw->S2DMotors.value(1) && mw->S2DMotors[1]->Enable && !mw->SFluos.isEmpty()
                       && mw->SFluos[0]->Enable;
            },
            10000, 50)) {
        std::printf("the units did not come up\n");
        return 1;
    }
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    mw->SelectS2DSensor->setCurrentIndex(mw->SelectS2DSensor->findText(ssd ? "SSD" : "Fluo Counter"));
    mw->S2DStepScan->setChecked(true);
    // Ten pulses a cell: at the dwell's speed a move takes about the dwell.
    const double span = n * 0.01;
    // With n = 20 the span is 0.2, from -0.1 to 0.1, in cells of 0.01. The second axis gets n - 1
    // intervals because its rows lie on the interval ends: 19 intervals make 20 rows.
    for (int i = 0; i < 2; i++) {
        mw->S2DStartP[i]->setText(QString::number(-span / 2));
        mw->S2DEndP[i]->setText(QString::number(span / 2));
        mw->S2DPoints[i]->setText(QString::number(i == 0 ? n : n - 1));
    }
    mw->S2DTime1->setText(QString::number(dwell));
    mw->S2DFileName0->setText(work.filePath("bench-map.dat"));

    // A cell of a row ends with the first axis's step to the next one.
    QElapsedTimer t;
    // One list per row, in ms since the start of the clock.
    std::vector<std::vector<double>> steps(n);
    QObject context;
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    // The click is handled before mouseClick returns, so a refused start already shows here.
    if (!mw->inS2D) {
        std::printf("refused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    t.start();
    const CpuTimes cpu0 = cpuTimes();
    AMotor *ax0 = mw->S2DI.motors[0];
    QObject::connect(ax0, &AUnit0::ChangedIsBusy1, &context, [&](QString) {
        const int row = mw->S2DI.curIdx[1];
        // The signal comes for both changes of the busy state; IsBusy keeps the starts. An index
        // above 0 leaves out the move to a row's first cell, and the row check guards the indexing
        // of steps.
        if (mw->inS2D && ax0->IsBusy && mw->S2DStage == 7 && mw->S2DI.curIdx[0] > 0 && row >= 0 && row < n)
            steps[row].push_back(t.nsecsElapsed() / 1e6);
    });
    QTimer trace;
    if (qEnvironmentVariableIsSet("BENCH_TRACE")) {
        QObject::connect(&trace, &QTimer::timeout, [&] {
            std::fprintf(stderr, "stage %d cell %d,%d busy [%s] ok %d\n", mw->S2DStage, mw->S2DI.curIdx[0],
                         mw->S2DI.curIdx[1], qPrintable(mw->S2DMUnits.busyNames().join(",")), mw->S2DOkToGo);
        });
        trace.start(1000);
    }
    waitUntil([&] { return !mw->inS2D || mw->S2DFaultPaused; }, 3600 * 1000, 20);
    const double total = t.elapsed() / 1000.0;
    const CpuTimes cpu = cpuTimes() - cpu0;
    trace.stop();
    if (mw->S2DFaultPaused) {
        std::printf("paused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }

    // The sign is dropped, since a step or UPP may be negative. For example, 10 pulses at 1000 pps
    // take 10 ms, and with a dwell of 0.01 s the anchor is 20 ms.
    const double pulses = std::fabs(mw->S2DI.step[0] / ax0->UPP);
    const double moveMs = 1000 * std::round(pulses) / mw->S2DI.scanSpeed;
    const double anchorMs = 1000 * dwell + moveMs;
    std::vector<double> all;
    std::vector<std::vector<double>> byRow(n);
    for (int r = 0; r < n; r++)
        for (size_t k = 1; k < steps[r].size(); k++) {
            byRow[r].push_back(steps[r][k] - steps[r][k - 1]);
            all.push_back(byRow[r].back());
        }
    const double med = median(all);
    std::printf("%s step map %d x %d, dwell %g s, scan speed %d pps%s\n", ssd ? "detector" : "counter", n, n, dwell,
                mw->S2DI.scanSpeed, noNodelay ? ", server without TCP_NODELAY" : "");
    std::printf("  anchor, a cell's dwell and its move: %.1f + %.1f = %.1f ms\n", 1000 * dwell, moveMs, anchorMs);
    std::printf("  a cell within a row (%zu cells): median %.1f ms, %.2f x the anchor, %.1f ms beyond it\n",
                all.size(), med, med / anchorMs, med - anchorMs);
    // First, middle and last row, to show whether the cell time drifts as the map goes on.
    for (int r : {0, n / 2, n - 1})
        std::printf("    row %2d: median %.1f ms a cell\n", r, median(byRow[r]));
    // Here the whole time is divided by n * n, so unlike the median it carries the line changes.
    std::printf("  the map: %.2f s, %.1f ms a cell with the line changes; wall %.2f s; CPU %.2f s (user %.2f, "
                "system %.2f), %.1f %% of the wall\n",
                total, total * 1000 / (n * n), total, cpu.total(), cpu.user, cpu.sys, 100 * cpu.total() / total);
    std::fflush(stdout);
    closeWindowAndSim(mw, sim, oldCwd);
    return 0;
}
