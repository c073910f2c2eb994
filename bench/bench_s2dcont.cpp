// A real continuous map of the detector (19 x 2048) on velmar-sim at its
// own time, its spectra on the backing file: the readings skipped, the
// share of the GUI thread's time it was busy, and the time of storing one
// reading's spectra, with the energies kept for the scan and without.
//
//   QT_QPA_PLATFORM=offscreen bench_s2dcont [cells per line] [lines] [readings per second]
#include "mainwindow/MainWindow.h"
#include "scan2d/S2DB.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    const int n = argc > 1 ? std::atoi(argv[1]) : 10;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 50;
    const double rate = argc > 3 ? std::atof(argv[3]) : 10;
    QTemporaryDir config, work, keys;
    QString oldCwd;
    quietFreshStart(config, work, oldCwd);
    if (!writeBuiltInDefWith("CONTOK SSD\n"))
        return 1;
    QProcess sim;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                                        "--time-scale", "1"});
    if (!port)
        return 1;
    auto mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QElapsedTimer t;
    t.start();
    while (!(mw->S2DMotors.value(1) && mw->S2DMotors[1]->Enable && !mw->SFluos.isEmpty() && mw->SFluos[0]->Enable)
           && t.elapsed() < 10000)
        QTest::qWait(50);
    mw->conds->S2DLowerLDT->setText(QString::number(1 / rate));
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    mw->SelectS2DSensor->setCurrentIndex(mw->SelectS2DSensor->findText("SSD"));
    mw->S2DWithI0->setChecked(false);
    mw->S2DRealContScan->setChecked(true);
    mw->S2DSaveMCAsOnFile->setChecked(true);
    mw->S2DStartP1->setText("-0.5");
    mw->S2DEndP1->setText("0.5");
    mw->S2DPoints1->setText(QString::number(n));
    mw->S2DStartP2->setText("-0.5");
    mw->S2DEndP2->setText("0.5");
    mw->S2DPoints2->setText(QString::number(lines - 1));
    mw->S2DTime1->setText(QString::number(n / rate));
    mw->S2DFileName0->setText(work.filePath("bench-cont.dat"));
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    if (!mw->inS2D) {
        std::printf("refused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    t.restart();
    const double cpu0 = threadCpuSeconds();
    while (mw->inS2D && !mw->S2DFaultPaused)
        QTest::qWait(20);
    const double wall = t.elapsed() / 1000.0, cpu = threadCpuSeconds() - cpu0;
    if (mw->S2DFaultPaused) {
        std::printf("paused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    std::printf("real continuous SSD map, %d cells x %d lines, %g readings/s, dwell %g s a line\n", n, lines, rate,
                mw->S2DI.dwell);
    std::printf("  %.1f s in all; readings skipped: %d; GUI thread busy %.1f %% of the time\n", wall,
                mw->S2DSkippedReads, 100 * cpu / wall);

    // One reading's spectra stored, as the scan stores them and with the
    // energies worked out again for every reading.
    aMCAMap &map = mw->S2DBase->mcaMap;
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    for (bool cached : {true, false}) {
        mw->inS2D = cached;
        mw->S2DFluoPanel = 0;
        mw->S2DEnergiesOf = nullptr;
        const int times = 100;
        QElapsedTimer s;
        s.start();
        for (int i = 0; i < times; i++)
            mw->SaveMCADataOnMem(map.aPoint(i % (n + 1), (i / (n + 1)) % lines), panel);
        std::printf("  SaveMCADataOnMem %s: %.2f ms a reading\n",
                    cached ? "(energies kept for the scan)" : "(energies each time)", s.nsecsElapsed() / 1e6 / times);
    }
    mw->inS2D = false;
    std::fflush(stdout);
    closeWindowAndSim(mw, sim, oldCwd);
    return 0;
}
