// Run by hand: the time per point of a step-scan run with devices that
// answer at once and zero dwell time, over runs of 100, 1000 and 10000
// points (or the counts given as arguments). A point takes five ticks of
// the 30 ms timer (move, announce, request, id check, read and record),
// so 150 ms is the floor; the first and the last tenth of the run are
// timed apart to show whether the time per point stays flat. The run's
// points are seen after each tick of the timer, and the bench sleeps in
// the event loop between ticks; wall and CPU of each run.
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "BenchTools.h"
#include "InstantUnits.h"

namespace {
void writeText(const QString &name, const QByteArray &text)
{
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QList<int> counts;
    for (int i = 1; i < argc; i++)
        counts << QString(argv[i]).toInt();
    if (counts.isEmpty())
        counts = {100, 1000, 10000};

    QTemporaryDir config, work;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings("KivraSR Qorn", "Velmar").clear();
    QDir::setCurrent(work.path());
    writeText("SSVHistory.dat", "A: 127.0.0.1\nP: 1\n");
    LoadVictoreen();
    MainWindow mw("Velmar", work.path(), false);
    mw.show();

    InstantMotor theta;
    theta.Enable = true;
    theta.UPP = mw.MMainTh->UPP;
    theta.Center = mw.MMainTh->Center;
    theta.Value = "0";
    mw.MMainTh = &theta;
    mw.MDTh1 = nullptr;
    mw.SelThCalcPulse->setChecked(true);
    mw.OnFinishP->setCurrentIndex(1);
    InstantCounter i0("I0"), i1("I1");

    std::printf("points  total/s  ms/point  ratio to 150 ms  first 10%%  last 10%% (ms/point)  CPU/s (user+system)"
                "  CPU ms/point\n");
    for (int n : counts) {
        mw.SelBLKUnit->setCurrentIndex(0);
        mw.ChangeBLKs(1);
        mw.BLKstart[0]->setText("8900");
        mw.BLKstart[1]->setText(QString::number(8900 + 0.01 * n, 'f', 2));
        mw.BLKstep[0]->setText("0");
        mw.BLKpoints[0]->setText(QString::number(n));
        mw.BLKdwell[0]->setText("0");
        mw.ReCalcBLKs();
        mw.UseI1->setChecked(true);
        mw.XafsMUnits.clearUnits();
        mw.XafsMUnits.addUnit(&i0);
        mw.XafsMUnits.addUnit(&i1);
        mw.MeasChMode[0] = 1;
        mw.MeasChMode[1] = 2;
        mw.MeasChSign[0] = mw.MeasChSign[1] = 1;
        mw.EditDFName->setText(work.filePath(QString("bench%1").arg(n)));
        mw.setDataFileBaseName(mw.EditDFName->text());
        mw.SelRPT->setValue(1);
        mw.ReadBLKsForMeas();
        mw.SetXafsMeasInfo(mw.xafsMeasInfo);
        const int tab = mw.SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
        mw.XafsViewC = mw.views[tab];
        mw.XafsView = qobject_cast<XYView *>(mw.XafsViewC->view);
        mw.InitXafsView(mw.XafsView);
        mw.SetXafsViewLines();
        mw.inMeas = true;
        mw.MeasStage = 0;
        mw.MeasSerial += 1;

        QElapsedTimer t;
        QList<qint64> at; // when each point was recorded
        int seenP = -1;
        QEventLoop loop;
        // After the sequence's own slot on each tick.
        const QMetaObject::Connection watch = QObject::connect(mw.MeasTimer, &QTimer::timeout, &loop, [&] {
            if (mw.MeasP != seenP) {
                seenP = mw.MeasP;
                at << t.nsecsElapsed();
            }
            if (!mw.inMeas)
                loop.quit();
        });
        // In case the run ends outside a tick.
        QTimer safety;
        QObject::connect(&safety, &QTimer::timeout, &loop, [&] {
            if (!mw.inMeas)
                loop.quit();
        });
        t.start();
        const CpuTimes cpu0 = cpuTimes();
        mw.MeasTimer->start(30);
        safety.start(1000);
        if (mw.inMeas)
            loop.exec();
        QObject::disconnect(watch);
        const double total = t.nsecsElapsed() / 1e9;
        const CpuTimes cpu = cpuTimes() - cpu0;
        const int tenth = std::max(1, int(at.size() / 10));
        auto span = [&](int from, int to) {
            return (at[to] - at[from]) / 1e6 / std::max(1, to - from);
        };
        const double first = at.size() > tenth + 1 ? span(1, 1 + tenth) : 0;
        const double last = at.size() > tenth + 1 ? span(at.size() - 1 - tenth, at.size() - 1) : 0;
        const double perPoint = total * 1000 / n;
        std::printf("%6d  %7.1f  %8.1f  %15.3f  %9.1f  %8.1f  %6.2f (%.2f+%.2f)  %8.3f\n", n, total, perPoint,
                    perPoint / 150.0, first, last, cpu.total(), cpu.user, cpu.sys, cpu.total() * 1000 / n);
        std::fflush(stdout);
        mw.UUnits->removeUnits("XAFS Measurement");
    }
    mw.MMainTh = nullptr;
    mw.XafsMUnits.clearUnits();
    mw.xafsMeasInfo.mUnits.clearUnits();
    return 0;
}
