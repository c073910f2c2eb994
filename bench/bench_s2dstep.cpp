// A step map on velmar-sim at its own time (scale 1): the time of each
// cell from the moment its row's first cell is stored, so that the cost
// per cell above its count and its move can be read row by row.
//
//   QT_QPA_PLATFORM=offscreen bench_s2dstep [counter|ssd] [cells per side] [dwell]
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
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    const bool ssd = argc > 1 && QString(argv[1]) == "ssd";
    const int n = argc > 2 ? std::atoi(argv[2]) : 20;
    const double dwell = argc > 3 ? std::atof(argv[3]) : 0.01;
    QTemporaryDir config, work, keys;
    QString oldCwd;
    quietFreshStart(config, work, oldCwd);
    QProcess sim;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "1"});
    if (!port)
        return 1;
    auto mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QElapsedTimer t;
    t.start();
    while (!(mw->S2DMotors.value(1) && mw->S2DMotors[1]->Enable && !mw->SFluos.isEmpty() && mw->SFluos[0]->Enable)
           && t.elapsed() < 10000)
        QTest::qWait(50);
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    mw->SelectS2DSensor->setCurrentIndex(mw->SelectS2DSensor->findText(ssd ? "SSD" : "Fluo Counter"));
    mw->S2DStepScan->setChecked(true);
    // Ten pulses a cell: at the dwell's speed a move takes about the dwell.
    const double span = n * 0.01;
    for (int i = 0; i < 2; i++) {
        mw->S2DStartP[i]->setText(QString::number(-span / 2));
        mw->S2DEndP[i]->setText(QString::number(span / 2));
        mw->S2DPoints[i]->setText(QString::number(i == 0 ? n : n - 1));
    }
    mw->S2DTime1->setText(QString::number(dwell));
    mw->S2DFileName0->setText(work.filePath("bench-map.dat"));
    QVector<qint64> stamps;
    int lastCell = -1;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const int cell = mw->S2DI.curIdx[1] * n + mw->S2DI.curIdx[0];
        if (mw->inS2D && cell != lastCell) {
            lastCell = cell;
            stamps << t.nsecsElapsed() / 1000;
        }
    });
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    if (!mw->inS2D) {
        std::printf("refused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    t.restart();
    probe.start(0);
    QElapsedTimer dbg;
    dbg.start();
    while (mw->inS2D && !mw->S2DFaultPaused) {
        QTest::qWait(5);
        if (qEnvironmentVariableIsSet("BENCH_TRACE") && dbg.elapsed() > 1000) {
            dbg.restart();
            std::fprintf(stderr, "stage %d cell %d,%d busy [%s] ok %d\n", mw->S2DStage, mw->S2DI.curIdx[0],
                         mw->S2DI.curIdx[1], qPrintable(mw->S2DMUnits.busyNames().join(",")), mw->S2DOkToGo);
        }
    }
    if (mw->S2DFaultPaused) {
        std::printf("paused: %s\n", qPrintable(mw->statusBar()->currentMessage()));
        return 1;
    }
    probe.stop();
    const double total = t.elapsed() / 1000.0;
    std::printf("%s map %d x %d, dwell %g s: %.2f s in all, %.1f ms a cell\n", ssd ? "SSD" : "counter", n, n, dwell,
                total, total * 1000 / (n * n));
    for (int row = 0; row < n; row++) {
        const int a = row * n + 1, b = row * n + n; // cells 1..n-1 of the row
        if (b >= stamps.size())
            break;
        if (row == 0 || row == n / 2 || row == n - 1)
            std::printf("  row %2d: %.1f ms a cell within the row\n", row,
                        (stamps[b] - stamps[a]) / 1000.0 / (n - 1));
    }
    std::fflush(stdout);
    closeWindowAndSim(mw, sim, oldCwd);
    return 0;
}
