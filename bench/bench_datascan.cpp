// The data viewer's read of a scan file: a file of ROWS rows (default
// 10000) of the motor position and four value columns, as a one-axis scan
// writes it, shown in a tab of the window (offscreen, no server) as "Show"
// does; the median wall and CPU time of a read over ROUNDS reads (default
// 9), each into a fresh tab. The anchor: numpy.loadtxt over the same file
// (`write FILE` writes it and stops), timed the same way by
//   /usr/bin/python3 bench/numpy_loadtxt.py FILE [rounds]
//   QT_QPA_PLATFORM=offscreen build/bench/bench_datascan [rows] [rounds] [write FILE]
#include "BenchTools.h"

#include "core/Victoreen.h"
#include "datafiles/Data.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "motion/ScanDataFile.h"
#include "motion/ScanInfo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/ViewCTRL.h"
#include "views/XYView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = std::max(1, argc > 1 ? std::atoi(argv[1]) : 10000);
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 9);
    const QString writeTo = argc > 4 && QByteArray(argv[3]) == "write" ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTemporaryDir config, work;
    // The window writes its logs into the current folder: keep them out of the caller's.
    QDir::setCurrent(work.path());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    LoadVictoreen();
    SetupDataTypeTables();
    MainWindow mw("Velmar", work.path(), false);
    mw.resize(1280, 800);
    mw.show();

    ScanInfo si;
    si.motor = mw.AMotors.value(0);
    si.sensor = mw.I1Unit;
    si.sensor0 = mw.I0Unit;
    si.normalize = true;
    si.unitName = "mm";
    si.upp = 0.001;
    si.useMonitors = true;
    for (int i = 0; i < 2; i++) {
        si.monInfo.Sensors << nullptr;
        si.monInfo.Names << QString("Mon%1").arg(i + 1);
        si.monInfo.MetricUnits << "cnt";
    }
    const int columns = ScanDataFile::valueColumns(si);
    {
        XYView v;
        for (int p = 0; p < rows; p++)
            for (int j = 0; j < columns; j++)
                v.NewPoint(j, 0.5 * p - 2500, 1000.0 * (j + 1) + 37.25 * std::sin(0.001 * p * (j + 1)));
        QString why;
        const QString path = writeTo.isEmpty() ? work.filePath("scan.dat") : writeTo;
        if (!ScanDataFile::save(path, si, v, QDateTime::currentDateTime(), why)) {
            std::printf("cannot write %s: %s\n", qPrintable(path), qPrintable(why));
            return 1;
        }
        if (!writeTo.isEmpty()) {
            std::printf("%d rows of %d value columns written to %s\n", rows, columns, qPrintable(path));
            return 0;
        }
    }

    Data *d = mw.Data001;
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; r++) {
        int empty = -1;
        for (int i = 0; i < mw.views.size() && empty < 0; i++)
            if (!mw.views[i]->view)
                empty = i;
        if (empty < 0)
            break;
        mw.ViewTab->setCurrentIndex(empty);
        d->holder = nullptr;
        QElapsedTimer t;
        const CpuTimes c0 = cpuTimes();
        t.start();
        d->ShowFName(work.filePath("scan.dat"));
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back((cpuTimes() - c0).total() * 1000);
        auto *v = d->holder ? qobject_cast<XYView *>(d->holder->view) : nullptr;
        if (!v || v->GetPoints(0) != rows) {
            std::printf("the file was not read whole (%d points)\n", v ? v->GetPoints(0) : -1);
            return 1;
        }
        d->holder->deleteView();
    }
    std::printf("scan file of %d rows x %d values, the data viewer's read, median of %zu: wall %.2f ms, CPU %.2f ms\n",
                rows, columns, wall.size(), median(wall), median(cpu));
    return 0;
}
