// The newcomer's run: a fresh window on the built-in beamline, only a data
// file named, Start pressed. The run ends by itself and its file holds the
// sample's edge.
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <memory>

class TestFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startOnTheFreshWindowWritesTheEdge();

private:
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
};

void TestFirstRun::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "500"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable, 10000);
}

void TestFirstRun::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

// As the README tells it: the standard XANES set, a file name, Start, and
// "OK/Go On" to the question about the darks not measured. Only the set's
// points are thinned, for time.
void TestFirstRun::startOnTheFreshWindowWritesTheEdge()
{
    mw->MainTab->setCurrentWidget(mw->MeasTab);
    QTest::mouseClick(mw->StdXANES, Qt::LeftButton);
    // The estimate of the whole set holds the measured time of a point
    // beyond its dwell (7 min 46 s on the simulator at its own pace).
    QCOMPARE(mw->TPoints->text(), QString("Points:  385"));
    QCOMPARE(mw->KETime->text(), QString("KET: 00:07:45"));
    QVERIFY(!mw->KETime->isHidden() && mw->TTime->isHidden());
    for (int i = 0; i < mw->SelBLKs->value(); i++) {
        mw->BLKstep[i]->setText("0");
        mw->BLKpoints[i]->setText(QString::number(std::max(2, mw->BLKpoints[i]->text().toInt() / 6)));
    }
    mw->ReCalcBLKs();
    mw->EditDFName->setText("first.dat");
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    QTRY_VERIFY(mw->NoDarkMsgBox->isVisible());
    QPushButton *goOn = nullptr;
    for (QAbstractButton *b : mw->NoDarkMsgBox->buttons())
        if (b->text() == "OK/Go On")
            goOn = qobject_cast<QPushButton *>(b);
    QVERIFY(goOn);
    goOn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 100000);

    // Every point of the set, with the copper edge where it belongs both in
    // the sample (I0, I1) and in the reference foil behind it (I1, I2).
    const QVector<QVector<double>> rows = dataRows(work.filePath("first.dat"));
    QCOMPARE(rows.size(), mw->TPoints->text().section(' ', -1).toInt());
    auto keV = [this](const QVector<double> &r) {
        return 12.398424360387684 / (2 * mw->units->d * std::sin(r[0] * 3.1415926535 / 180));
    };
    struct Pair { int num, den; double jump; };
    for (const Pair &p : {Pair{3, 4, 0.8}, Pair{4, 5, 0.4}}) {
        auto mu = [&rows, &p](int i) { return std::log(rows[i][p.num] / rows[i][p.den]); };
        int steepest = 0;
        double rise = -1e300;
        for (int i = 0; i + 1 < rows.size(); i++) {
            const double d = mu(i + 1) - mu(i);
            if (d > rise) {
                rise = d;
                steepest = i;
            }
        }
        const double at = keV(rows[steepest]) * 1000;
        QVERIFY2(at > 8975 && at < 8985, qPrintable(QString("steepest at %1 eV").arg(at)));
        // The jump across the edge, from 20 eV below to 20 eV above.
        double below = 0, above = 0;
        for (int i = 0; i < rows.size(); i++) {
            const double e = keV(rows[i]) * 1000;
            if (e < 8959)
                below = mu(i);
            if (e > 8999 && above == 0)
                above = mu(i);
        }
        QVERIFY2(above - below > p.jump, qPrintable(QString("jump %1").arg(above - below)));
    }
}

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
