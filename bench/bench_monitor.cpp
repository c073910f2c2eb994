// Run by hand: the time monitor with 20 sensors that answer at once,
// interval 0 and recording on, for 150000 samples (or the count given as
// the first argument) -- past the view's ring of 108000. The sequence is
// stepped directly, not by its 10 ms timer, so the figures are the
// program's own work: per block of 10000 samples the mean time of a
// sample's stage (view point and record row), the whole cycle of three
// stages and the resident memory. With "reopen" as the second argument the
// record rows are written by opening and closing the file for every row
// instead, for comparison ("open" for the usual way without the rest).
// After each block one paint of the view with every sample in its window
// is timed; last, the rate under the monitor's own timer with the view
// empty and with its ring full. Wall and CPU of the stepped run are
// printed beside its anchor: the same samples' 20 values put into a plain
// ring of 108000 and written as a text row (snprintf, fwrite and fflush).
#include "BenchTools.h"
#include "InstantUnits.h"
#include "core/Victoreen.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "motion/MonitorDataFile.h"
#include "units/ASensor.h"
#include "views/TYView.h"

#include <QApplication>
#include <QEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int samples = argc > 1 ? QString(argv[1]).toInt() : 150000;
    const bool reopen = argc > 2 && QString(argv[2]) == "reopen";
    // With "open" or "reopen" given only the stepped run is made (for
    // paired timings of the two ways of writing the rows).
    const bool timed = argc <= 2;

    QTemporaryDir config, work;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings("KivraSR Qorn", "Velmar").clear();
    QDir::setCurrent(work.path());
    {
        QFile f("SSVHistory.dat");
        if (f.open(QIODevice::WriteOnly))
            f.write("A: 127.0.0.1\nP: 1\n");
    }
    LoadVictoreen();
    SetupDataTypeTables();
    MainWindow mw("Velmar", work.path(), false);
    mw.show();

    std::vector<std::unique_ptr<InstantCounter>> sensors;
    mw.MonUnits.clearUnits();
    for (int i = 0; i < 20; i++) {
        sensors.push_back(std::make_unique<InstantCounter>(QString("C%1").arg(i)));
        mw.MonUnits.addUnit(sensors.back().get());
    }
    const int tab = mw.SetUpNewView(TYVIEW, D_MON, ORIG_MEAS, nullptr, true, true);
    mw.MonitorViewC = mw.views[tab];
    mw.MonitorView = qobject_cast<TYView *>(mw.MonitorViewC->view);
    mw.MonitorView->SetLines(20);
    mw.MonitorView->drawOn = true;
    const QString record = work.filePath("record.dat");
    MonInfo info;
    mw.SaveMonInfo(&info);
    QFile file(record);
    QTextStream *stream = nullptr;
    if (!reopen) {
        file.open(QIODevice::Append | QIODevice::Text);
        stream = new QTextStream(&file);
        mw.MonFile = &file;
        mw.MonStream = stream;
        mw.MonRecording = true;
    } else {
        mw.MonRecording = false;
    }
    mw.MonIntT->setText("0");
    mw.MonElapsed->restart();
    mw.MonStage = 3;

    std::printf("samples  sample stage us  cycle us  resident MB  repaint ms  events ms  (%s)\n",
                reopen ? "reopened per row" : "file kept open");
    QElapsedTimer all;
    all.start();
    const CpuTimes cpu0 = cpuTimes();
    qint64 stageNs = 0, cycleNs = 0, eventsNs = 0;
    for (int k = 1; k <= samples; k++) {
        QElapsedTimer c;
        c.start();
        while (mw.MonStage != 5)
            mw.MonSequence();
        QElapsedTimer s;
        s.start();
        mw.MonSequence(); // the sample
        if (reopen) {
            // The record row as written by reopening the file each time.
            QFile f(record);
            if (f.open(QIODevice::Append | QIODevice::Text)) {
                QTextStream out(&f);
                out << MonitorDataFile::recordRow(int(mw.MonElapsed->elapsed()),
                                                  mw.MonVals.constData(), 20, nullptr,
                                                  QDateTime::currentDateTime());
            }
        }
        stageNs += s.nsecsElapsed();
        cycleNs += c.nsecsElapsed();
        if (k % 1000 == 0) {
            QElapsedTimer e;
            e.start();
            QCoreApplication::processEvents();
            eventsNs += e.nsecsElapsed();
        }
        if (k % 10000 == 0) {
            // One paint of the view with every sample inside its window:
            // the worst case, as at its longest time scale.
            QElapsedTimer r;
            r.start();
            mw.MonitorView->grab();
            const double paintMs = r.nsecsElapsed() / 1e6;
            std::printf("%7d  %15.1f  %8.1f  %11.1f  %10.1f  %9.1f\n", k, stageNs / 1e3 / 10000,
                        cycleNs / 1e3 / 10000, rssKiB() / 1024.0, paintMs, eventsNs / 1e6 / 10);
            eventsNs = 0;
            std::fflush(stdout);
            stageNs = cycleNs = 0;
        }
    }
    const double wallS = all.nsecsElapsed() / 1e9;
    const double cpuS = (cpuTimes() - cpu0).total();
    std::printf("total %.1f s, view holds %d samples\n", wallS, mw.MonitorView->sampleCount);
    {
        // The anchor: a plain ring and a plain text row per sample.
        std::vector<double> ring(size_t(TYView::RingSize) * 20);
        FILE *out = std::fopen(work.filePath("anchor.dat").toLocal8Bit().constData(), "a");
        QElapsedTimer a;
        a.start();
        const CpuTimes a0 = cpuTimes();
        char row[1024];
        for (int k = 0; k < samples && out; k++) {
            double *slot = ring.data() + size_t(k % TYView::RingSize) * 20;
            int n = std::snprintf(row, sizeof row, "%d", k * 10);
            for (int i = 0; i < 20; i++) {
                slot[i] = mw.MonVals.value(i) + k;
                n += std::snprintf(row + n, sizeof row - size_t(n), "\t%.6g", slot[i]);
            }
            row[n++] = '\n';
            std::fwrite(row, 1, size_t(n), out);
            std::fflush(out);
        }
        if (out)
            std::fclose(out);
        const double aWall = a.nsecsElapsed() / 1e9, aCpu = (cpuTimes() - a0).total();
        std::printf("stepped run: wall %.2f s, CPU %.2f s (%.1f us a sample); anchor, a plain ring and row: "
                    "wall %.2f s, CPU %.2f s (%.1f us a sample); ratio wall %.1f, CPU %.1f\n",
                    wallS, cpuS, 1e6 * cpuS / samples, aWall, aCpu, 1e6 * aCpu / samples, wallS / aWall,
                    cpuS / aCpu);
        std::fflush(stdout);
    }

    if (!timed) {
        mw.MonStream = nullptr;
        mw.MonFile = nullptr;
        delete stream;
        mw.MonUnits.clearUnits();
        return 0;
    }
    // The rate under the monitor's own 10 ms timer with the window shown at
    // its longest time scale, so that every sample held is drawn: with the
    // view empty and with its ring full.
    auto rate = [&](bool empty) {
        if (empty) {
            mw.MonitorView->ClearData();
            mw.MonElapsed->restart();
        }
        mw.MonitorView->monScale = 9;
        const int before = mw.MonitorView->sampleCount;
        QElapsedTimer t;
        t.start();
        mw.MonTimer->start(10);
        while (t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        mw.MonTimer->stop();
        const int n = empty ? mw.MonitorView->sampleCount - before : -1;
        return n >= 0 ? n / 5.0 : 0.0;
    };
    int counted = 0;
    QObject::connect(mw.MonTimer, &QTimer::timeout, [&] {
        if (mw.MonStage == 5)
            counted++;
    });
    PaintCounter pc;
    mw.MonitorView->installEventFilter(&pc);
    counted = 0;
    const double emptyRate = rate(true);
    const int emptyPaints = pc.paints;
    pc.paints = 0;
    for (int k = 0; k < TYView::RingSize; k++) {
        while (mw.MonStage != 5)
            mw.MonSequence();
        mw.MonSequence();
    }
    counted = 0;
    rate(false);
    const double fullRate = counted / 5.0;
    std::printf("timer-driven: %.1f samples/s with the view empty, %.1f with its ring full "
                "(ratio %.2f); paints %d and %d\n",
                emptyRate, fullRate, emptyRate > 0 ? fullRate / emptyRate : 0.0, emptyPaints,
                pc.paints);
    mw.MonStream = nullptr;
    mw.MonFile = nullptr;
    delete stream;
    mw.MonUnits.clearUnits();
    return 0;
}
