// Where a map puts what it counted: the simulated copper spot lies at the
// origin, and a step map, a quasi-continuous and a real continuous map of
// it (the detector's copper window, no noise) all put its centroid there.
// The map file gives each cell its centre on the grid, and the view names
// the same places. The real continuous map reads on the program's clock
// while the stage runs on its own: its cells hold what was counted between
// two readings wherever the stage then was, so its centroid is taken at the
// places the simulator records for those readings.
#include "scan2d/ContScanFixture.h"

#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"

#include <QMessageBox>

class TestS2DPlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void centroidOfTheSpot_data();
    void centroidOfTheSpot();

private:
    // The centroid of a map file's point lines (x, y, value).
    static QPointF centroid(const QList<QStringList> &rows);
    ContScanFixture f;
    QPointF stepCentroid;
};

void TestS2DPlace::initTestCase()
{
    // Real time: the real continuous map reads on the program's clock.
    f.start("1", 1e9);
    // Every channel's window on copper K alpha.
    AUnitSFluo *u = f.mw->SFluos[0];
    SetUpSFluo *p = f.mw->SetUpSFluos[0];
    for (int c = 0; c < u->SSDChs; c++) {
        u->ROIStart[c] = QString::number(p->k2p->keV2pix(c, 7.8));
        u->ROIEnd[c] = QString::number(p->k2p->keV2pix(c, 8.3));
    }
}

void TestS2DPlace::cleanupTestCase()
{
    f.stop();
}

QPointF TestS2DPlace::centroid(const QList<QStringList> &rows)
{
    double sx = 0, sy = 0, sum = 0;
    for (const QStringList &r : rows)
        for (const QString &l : r) {
            const QStringList w = l.simplified().split(' ');
            const double v = w.value(2).toDouble();
            sx += w.value(0).toDouble() * v;
            sy += w.value(1).toDouble() * v;
            sum += v;
        }
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(1e9, 1e9);
}

void TestS2DPlace::centroidOfTheSpot_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("step") << 0;
    QTest::newRow("quasi-continuous") << 1;
    QTest::newRow("real continuous") << 2;
}

// 6 cells of 0.2 mm from -0.6 to 0.6 and 3 lines: the centroid within a
// tenth of a step of the origin, and of the step map's.
void TestS2DPlace::centroidOfTheSpot()
{
    QFETCH(int, mode);
    QTRY_VERIFY_WITH_TIMEOUT(!f.mw->inS2D, 10000);
    const int n = 6;
    const double step = (f.X1 - f.X0) / n;
    const QString file = QString("place-%1.dat").arg(mode);
    f.setPage(mode == 0 ? 1 : mode, "SSD", false, false, file, n, 2, mode == 0 ? 0.1 : 0.6);
    if (mode == 0)
        f.mw->S2DStepScan->setChecked(true);
    QVERIFY(f.runToEnd(60000));
    QCOMPARE(f.mw->S2DI.scanMode, mode);
    const QList<QStringList> rows = f.pointRows(file);
    QCOMPARE(rows.size(), 3);
    for (const QStringList &r : rows)
        QCOMPARE(r.size(), n);
    // Each point line at the centre of its cell.
    const double dz = (f.Z1 - f.Z0) / 2;
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < n; k++) {
            const QStringList w = rows[r][k].simplified().split(' ');
            QCOMPARE(w.value(0).toDouble(), QString::number(f.X0 + (k + 0.5) * step, 'g', 6).toDouble());
            QCOMPARE(w.value(1).toDouble(), QString::number(f.Z0 + r * dz, 'g', 6).toDouble());
        }
    QPointF c = centroid(rows);
    if (mode == 2) {
        // Each cell is the count between the readings at its two ends, the
        // stage then between their places. A late reading lengthens a
        // cell's time, and a stage at rest at the line's end adds time but
        // no path: each cell weighs as an even pass over its path would,
        // its count per second times its path.
        const QList<QList<SimReading>> ls = f.lines("ssd");
        QCOMPARE(ls.size(), 3);
        QList<QStringList> measured;
        for (int r = 0; r < 3; r++) {
            QCOMPARE(ls[r].size(), n + 1);
            measured << QStringList();
            for (int k = 0; k < n; k++) {
                const SimReading &a = ls[r][k], &b = ls[r][k + 1];
                QCOMPARE(f.mw->S2DMapView->getData(k, r), b.count - a.count);
                QVERIFY(b.t > a.t);
                const double even = (b.count - a.count) / (b.t - a.t) * std::fabs(b.x - a.x);
                measured[r] << QString("%1 %2 %3").arg(0.5 * (a.x + b.x)).arg(0.5 * (a.y + b.y)).arg(even);
            }
        }
        c = centroid(measured);
    }
    QVERIFY2(std::fabs(c.x()) <= 0.1 * step && std::fabs(c.y()) <= 0.1 * step,
             qPrintable(QString("centroid (%1, %2)").arg(c.x()).arg(c.y())));
    if (mode == 0) {
        stepCentroid = c;
    } else if (stepCentroid.x() < 1e8) {
        QVERIFY2(std::fabs(c.x() - stepCentroid.x()) <= 0.1 * step,
                 qPrintable(QString("%1 against the step map's %2").arg(c.x()).arg(stepCentroid.x())));
    }
    // The view names each cell by the place the file gives it.
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < n; k++) {
            const QStringList w = rows[r][k].simplified().split(' ');
            const QPointF at = f.mw->S2DMapView->cellPlace(k, r);
            QVERIFY(std::fabs(at.x() - w.value(0).toDouble()) < 1e-4);
            QVERIFY(std::fabs(at.y() - w.value(1).toDouble()) < 1e-4);
        }
}

QTEST_MAIN(TestS2DPlace)
#include "tst_s2dplace.moc"
