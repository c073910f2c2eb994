// A window on velmar-sim for continuous 2D scans: the detector allowed in
// continuous scans, the fluorescence counter running over at a small
// MAX_VALUE, counts without noise, and the simulator's record of every
// reading taken while a detector counts (its count so far, the counts
// expected so far and where the stage was), against which each cell and
// border of a map is held.
#ifndef CONTSCANFIXTURE_H
#define CONTSCANFIXTURE_H

#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "support/LiveWindow.h"
#include "support/S2DGrid.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "units/AMotor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

struct SimReading
{
    double t = 0, count = 0, mean = 0, x = 0, y = 0;
};

// The texts the window writes to the debug output of "measured points
// ... are out of range".
inline QStringList &outOfRangeTexts()
{
    static QStringList texts;
    return texts;
}

class ContScanFixture
{
public:
    // The fluorescence counter runs over at this count.
    double wrap = 0;
    // The page's grid: x from -0.6 to 0.6 mm, z from -0.5 to 0.5 mm.
    static constexpr double X0 = -0.6, X1 = 0.6, Z0 = -0.5, Z1 = 0.5;

    void start(const QString &timeScale, double wrapAt)
    {
        wrap = wrapAt;
        WaitGuard::MarginMs = 2000;
        quietFreshStart(config, work, oldCwd);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            if (m.contains("are out of range"))
                outOfRangeTexts() << m;
        });
        QVERIFY(writeBuiltInDefWith("CONTOK SSD SSDP\nMAX_VALUE i " + QByteArray::number(wrapAt)
                                    + " S002\nMOTOR PM M010 GENERAL \"Stage Y\" pm16c 4 mm 0.001 INT 0\n"));
        truthFile = work.filePath("truth.txt");
        const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                                            "--time-scale", timeScale, "--no-noise", "--truth", truthFile});
        QVERIFY(port != 0);
        mw = windowOn(port, keys.path(), work.path());
        collectSent(mw.get(), &context, sent);
        QObject::connect(mw->stars, &Stars::NewLogMsg, &context, [this](const QString &m) {
            if (m.startsWith("Sending a message ["))
                traffic << QString("%1 > %2").arg(clock.elapsed()).arg(m.mid(19).chopped(10));
        });
        QObject::connect(mw->stars, &Stars::AnyMsg, &context,
                         [this](const SMsg &m) { traffic << QString("%1 < %2").arg(clock.elapsed()).arg(m.Raw); });
        clock.start();
        mw->show();
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->S2DMotors.value(0) && mw->S2DMotors[0]->Enable
                                     && !mw->S2DMotors[0]->Value.isEmpty(),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!mw->SFluos.isEmpty() && mw->SFluos[0]->Enable, 10000);
        QObject::connect(mw->SFluos[0], &AUnitSFluo::LogMsg, &context,
                         [this](const QString &m) { traffic << QString("%1 : %2").arg(clock.elapsed()).arg(m); });
        // The first axis's place is known before a map starts from it.
        QTRY_VERIFY_WITH_TIMEOUT(!mw->S2DMotors[0]->Value.isEmpty(), 10000);
        mw->conds->S2DLowerLDT->setText("0.05");
    }

    void stop() { closeWindowAndSim(mw, sim, oldCwd); }

    static void select(QComboBox *c, const QString &text)
    {
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
    }

    // Mode 1 quasi-, 2 real continuous; nx cells, ny + 1 lines.
    void setPage(int mode, const QString &sensor, bool withI0, bool bothDir, const QString &file, int nx, int ny,
                 double dwell)
    {
        mw->S2DUseChanger->setChecked(false);
        select(mw->S2DAx1, "Stage X");
        select(mw->S2DAx2, "Stage Z");
        select(mw->S2DAx3, "Stage Y");
        select(mw->SelectS2DSensor, sensor);
        select(mw->SelectS2D2ndSensor, "I0");
        mw->S2DWithI0->setChecked(withI0);
        mw->S2DWithEng->setChecked(false);
        (mode == 1 ? mw->S2DQuasiContScan : mw->S2DRealContScan)->setChecked(true);
        mw->S2DScanBothDir->setChecked(bothDir);
        mw->S2DUse3rdAxF->setChecked(false);
        mw->S2DSaveMCAsOnFile->setChecked(false);
        const double sx[3] = {X0, Z0, 0}, ex[3] = {X1, Z1, 1};
        const int n[3] = {nx, ny, 1};
        setS2DGrid(mw.get(), sx, ex, n);
        mw->S2DTime1->setText(QString::number(dwell));
        mw->S2DFileName0->setText(work.filePath(file));
        truthsBefore = int(readLines(truthFile).size());
        outOfRangeTexts().clear();
    }

    bool runToEnd(int ms = 30000)
    {
        QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
        if (!mw->inS2D)
            return false;
        QElapsedTimer t;
        t.start();
        while (mw->inS2D && t.elapsed() < ms)
            QTest::qWait(20);
        if (mw->inS2D)
            tellWhereItStands();
        return !mw->inS2D;
    }

    // A map that did not end: its stage, whether it is paused and why,
    // the units it waits on and the last lines that went and came.
    void tellWhereItStands() const
    {
        QStringList busy = mw->S2DMUnits.busyNames();
        for (AMotor *m : mw->S2DI.motors)
            if (m && (m->IsBusy || m->IsBusy2))
                busy << m->label();
        fprintf(stderr, "map stage %d, paused %d, status [%s], busy [%s]\n", mw->S2DStage, int(mw->S2DFaultPaused),
                qPrintable(mw->statusBar()->currentMessage()), qPrintable(busy.join(", ")));
        for (const QString &l : traffic.mid(std::max<qsizetype>(0, traffic.size() - 40)))
            fprintf(stderr, "  %s\n", qPrintable(l));
    }

    // Runs `act` once, at the first new value of `unit` for which `when`
    // holds: a map is acted on at a given reading whatever the machine's
    // pace.
    void atValue(AUnit0 *unit, std::function<bool()> when, std::function<void()> act)
    {
        auto done = std::make_shared<bool>(false);
        QObject::connect(unit, &AUnit0::NewValue, &context, [done, when, act](QString) {
            if (*done || !when())
                return;
            *done = true;
            act();
        });
    }

    // The simulator's readings of a detector since the page was set, by
    // line: a line is a run of readings at one height.
    QList<QList<SimReading>> lines(const QString &address) const
    {
        QList<QList<SimReading>> out;
        double lastY = std::nan("");
        for (const QString &l : readLines(truthFile).mid(truthsBefore)) {
            const QStringList w = l.split(' ');
            if (w.size() != 7 || w[0] != "reading" || w[1] != address)
                continue;
            const SimReading r{w[2].toDouble(), w[3].toDouble(), w[4].toDouble(), w[5].toDouble(), w[6].toDouble()};
            if (!(std::fabs(r.y - lastY) < 1e-6))
                out << QList<SimReading>();
            out.last() << r;
            lastY = r.y;
        }
        return out;
    }

    // Each line of the map read its n + 1 borders and no more: as many
    // readings in the simulator's record and as many requests `command`
    // sent to `address`; no reading fell outside the map.
    void checkReadings(const QString &address, const QString &command, int n, int rows) const
    {
        const QList<QList<SimReading>> ls = lines(address);
        QCOMPARE(ls.size(), rows);
        for (int r = 0; r < rows; r++)
            QVERIFY2(ls[r].size() == n + 1,
                     qPrintable(QString("%1, line %2: %3 readings").arg(address).arg(r).arg(ls[r].size())));
        int asked = 0;
        for (const QString &l : sent) {
            const QStringList w = l.split(' ');
            if (w.size() >= 2 && w[0].section('>', -1) == address && w[1] == command)
                asked++;
        }
        QCOMPARE(asked, rows * (n + 1));
        QCOMPARE(outOfRangeTexts(), QStringList());
    }

    // The point lines of the map file, by row.
    QList<QStringList> pointRows(const QString &file) const
    {
        QList<QStringList> rows{QStringList()};
        for (const QString &l : readAllLines(work.filePath(file))) {
            if (l.startsWith('#'))
                continue;
            if (l.isEmpty()) {
                if (!rows.last().isEmpty())
                    rows << QStringList();
                continue;
            }
            rows.last() << l;
        }
        if (rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

    static QStringList readAllLines(const QString &name)
    {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n');
    }

    // Every cell of a map of n x rows is the difference of the two
    // readings at its borders, taken as the stage crossed them (within
    // `tolerance` of a step); the expected counts agree; each map line's
    // point lines are at the centres of the cells whose values they hold.
    void checkMap(const QString &address, const QString &file, int n, int rows, bool bothDir, bool quasi,
                  double tolerance)
    {
        const QList<QList<SimReading>> ls = lines(address);
        QCOMPARE(ls.size(), rows);
        const double step = (X1 - X0) / n;
        const double dz = (Z1 - Z0) / (rows - 1);
        const double pixels = roundedPixels(address);
        const QList<QStringList> points = pointRows(file);
        QCOMPARE(points.size(), rows);
        for (int r = 0; r < rows; r++) {
            const bool back = bothDir && r % 2 == 1;
            const QList<SimReading> &l = ls[r];
            if (quasi)
                QCOMPARE(l.size(), n + 1);
            else
                QVERIFY2(l.size() >= n + 1, qPrintable(QString("line %1: %2 readings").arg(r).arg(l.size())));
            for (int k = 0; k <= n; k++) {
                const double border = back ? X1 - k * step : X0 + k * step;
                QVERIFY2(std::fabs(l[k].x - border) <= tolerance * step,
                         qPrintable(QString("line %1 reading %2 at x %3, border %4").arg(r).arg(k).arg(l[k].x).arg(border)));
                QVERIFY(std::fabs(l[k].y - (Z0 + r * dz)) < 1e-3);
            }
            for (int k = 0; k < n; k++) {
                const int cell = back ? n - 1 - k : k;
                const double count = l[k + 1].count - l[k].count;
                QCOMPARE(mw->S2DMapView->getData(cell, r), count);
                QVERIFY(count > 0);
                // The counts are the expected counts rounded, pixel by
                // pixel for the detector: each pixel's share of a
                // difference is less than one count off. Pixels of like
                // counts round alike, so the errors need not cancel.
                QVERIFY2(std::fabs(count - (l[k + 1].mean - l[k].mean)) <= 2 + pixels,
                         qPrintable(QString("%1 %2 (%3 pixels)").arg(count).arg(l[k + 1].mean - l[k].mean).arg(pixels)));
            }
            QCOMPARE(points[r].size(), n);
            for (int k = 0; k < n; k++) {
                const QStringList w = points[r][k].simplified().split(' ');
                const int cell = back ? n - 1 - k : k;
                QCOMPARE(w.value(0).toDouble(), QString::number(X0 + (cell + 0.5) * step, 'g', 6).toDouble());
                QCOMPARE(w.value(1).toDouble(), QString::number(Z0 + r * dz, 'g', 6).toDouble());
                QCOMPARE(w.value(2).toDouble(),
                         QString::number(mw->S2DMapView->getData(cell, r), 'g', 6).toDouble());
            }
        }
    }

    // The pixels whose rounded counts a reading of the address sums: those
    // of the detector's ROIs, or the one count of a counter.
    double roundedPixels(const QString &address) const
    {
        if (address != "ssd" || mw->SFluos.isEmpty())
            return 1;
        const AUnitSFluo *u = mw->SFluos[0];
        double pixels = 0;
        for (int c = 0; c < u->SSDChs; c++)
            pixels += std::max(0, u->ROIEnd.value(c).toInt() - std::max(0, u->ROIStart.value(c).toInt()) + 1);
        return pixels;
    }

    // The map file read back into a view of the same grid gives the map.
    void checkReload(const QString &file, int n, int rows)
    {
        QFile f(work.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        S2DInfo d;
        d.load(in, mw->S2DMotors, mw->S2DSensors);
        S2DView v;
        v.setRange(X0, Z0 - 0.5 * (Z1 - Z0) / (rows - 1), (X1 - X0) / n, (Z1 - Z0) / (rows - 1), n, rows);
        QCOMPARE(d.readData(in, &v), n * rows);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < n; c++)
                QCOMPARE(v.getData(c, r),
                         QString::number(mw->S2DMapView->getData(c, r), 'g', 6).toDouble());
    }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QString truthFile;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QObject context;
    QStringList sent;
    // Every line sent and received, with its time.
    QStringList traffic;
    QElapsedTimer clock;
    int truthsBefore = 0;
};

#endif
