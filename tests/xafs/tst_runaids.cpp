// Aids of an XAFS run on velmar-sim: the I0 check with its events before
// the first data file, OK and NG (the box left open, the run going on);
// a detector range applied on the Measurement page reaching the simulated
// range device, the set-up page's range panel and the dark table, and
// nothing applied while the combos are refilled; the per-step tuning,
// a dTh1 scan before every point of a run.
#include "mainwindow/MainWindow.h"
#include "sequences/DarkTable.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <memory>

class TestRunAids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void i0CheckBeforeTheFirstFile_data();
    void i0CheckBeforeTheFirstFile();
    void i0CheckWithAFailedCounter();
    void rangeReachesTheDeviceAndTheDarkTable();
    void tuningAtEachStep();
    void tuningByTheStabiliser_data();
    void tuningByTheStabiliser();

private:
    void fillPage(const QString &name);
    bool runToTheEnd();
    // Dark questions answered by runToTheEnd.
    int darkAsked = 0;
    QStringList eventsSince(int from) const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

void TestRunAids::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                 && sensorOf(mw.get(), "S006")->Enable,
                             10000);
    QVERIFY(QDir().mkpath("chk"));
    mw->conds->ChkFileRoot->setText(work.filePath("chk"));
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1);
    mw->UseMeasured->setChecked(true);
    mw->show();
}

void TestRunAids::init()
{
    QVERIFY(!mw->inMeas && !mw->inScan);
    mw->conds->setCheckI0BeforeMeas(false);
    mw->TuneAtEachStep->setChecked(false);
    mw->TuneAtEachScan->setChecked(false);
    fillPage("run");
}

void TestRunAids::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestRunAids::fillPage(const QString &name)
{
    fillRunPage(mw.get(), work.filePath(name), 2, 0.2);
}

// Started with the Start button; the darks question, when it comes, is
// answered with going on.
bool TestRunAids::runToTheEnd()
{
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    if (!mw->inMeas)
        return false;
    QElapsedTimer t;
    t.start();
    while (mw->inMeas && t.elapsed() < 60000) {
        for (QMessageBox *b : {mw->NoDarkMsgBox, mw->OverwriteMsgBox})
            if (b->isVisible())
                for (QAbstractButton *x : b->buttons())
                    if (b->buttonRole(x) == QMessageBox::AcceptRole
                        || b->buttonRole(x) == QMessageBox::YesRole) {
                        darkAsked += b == mw->NoDarkMsgBox;
                        x->click();
                        break;
                    }
        QTest::qWait(20);
    }
    return !mw->inMeas;
}

QStringList TestRunAids::eventsSince(int from) const
{
    return sent.mid(from).filter(">System _Ev").replaceInStrings(QRegularExpression("^.*_Ev"), "");
}

void TestRunAids::i0CheckBeforeTheFirstFile_data()
{
    QTest::addColumn<double>("standard");
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << 1000.0 << true;
    QTest::newRow("NG") << 1e12 << false;
}

// The check's two events come before the data file is made; an NG result
// opens its box, which does not hold the run while the lock is off.
void TestRunAids::i0CheckBeforeTheFirstFile()
{
    QFETCH(double, standard);
    QFETCH(bool, ok);
    mw->conds->setCheckI0BeforeMeas(true);
    mw->conds->setI0CheckSensor("S000");
    mw->conds->setCheckI0Std(standard);
    mw->conds->setCheckI0Th(80);
    mw->conds->setCheckI0Lock(false);
    mw->I0CheckErrMsgBox->hide();
    QString shown;
    const auto c = connect(mw->statusbar, &QStatusBar::messageChanged, this, [&](const QString &m) {
        if (m.startsWith("I0("))
            shown = m;
    });
    fillPage(ok ? "checked-ok" : "checked-ng");
    const int from = int(sent.size());
    darkAsked = 0;
    QVERIFY(runToTheEnd());
    disconnect(c);
    const QStringList ev = eventsSince(from);
    const int start = int(ev.indexOf("CheckingI0Start")), end = int(ev.indexOf("CheckingI0End"));
    const int file = int(ev.indexOf(QRegularExpression("^NewFileStart .*")));
    QVERIFY2(start >= 0 && start < end && end < file, qPrintable(ev.join('\n')));
    const QString limit = QString::number(standard * 80 / 100);
    QVERIFY2(shown.contains(ok ? "is greater than " + limit + ". Ok!" : "is less than " + limit + ". NG!"),
             qPrintable(shown));
    // A dark question after it takes the warning's place (one box at a time).
    QCOMPARE(mw->I0CheckErrMsgBox->isVisible(), !ok && darkAsked == 0);
    if (!ok)
        QVERIFY(mw->I0CheckErrMsgBox->text().contains("NG Condition!"));
    mw->I0CheckErrMsgBox->hide();
    QCOMPARE(dataRows(work.filePath(ok ? "checked-ok.dat" : "checked-ng.dat")).size(), 4);
}

// The counter refuses the check's count start: the run pauses before its
// first file and says so; resumed, the check is made again and the run
// goes on.
void TestRunAids::i0CheckWithAFailedCounter()
{
    mw->conds->setCheckI0BeforeMeas(true);
    mw->conds->setI0CheckSensor("S000");
    mw->conds->setCheckI0Std(1000);
    mw->conds->setCheckI0Th(80);
    mw->conds->setCheckI0Lock(false);
    fillPage("checked-failed");
    mw->stars->SendCMD("", "counter", "SimFail", "CountStart");
    const int from = int(sent.size());
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->inMeas);
    // The dark question comes once the check is through.
    QVERIFY(!mw->NoDarkMsgBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox->isVisible(), 10000);
    QVERIFY(mw->statusbar->currentMessage().startsWith(
        "I0 [S000] answered \"Er: CountStart failed (simulated)\" to \"CountStart\""));
    QTest::qWait(300);
    QVERIFY(mw->inPause && mw->xafsMeasInfo.checkingI0);
    QVERIFY(!QFile::exists(work.filePath("checked-failed.dat")));
    mw->stars->SendCMD("", "counter", "SimFail");
    buttonOf(mw->MeasFaultBox, "Resume")->click();
    goOnAtStartQuestions(mw.get());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(eventsSince(from).filter("CheckingI0Start").size(), 2);
    QCOMPARE(eventsSince(from).filter("CheckingI0End").size(), 1);
    QCOMPARE(dataRows(work.filePath("checked-failed.dat")).size(), 4);
}

// "I2 via PAM" takes its range from the picoammeter: the range applied as
// Aux1 reaches the instrument, the range panel and the dark table.
void TestRunAids::rangeReachesTheDeviceAndTheDarkTable()
{
    ASensor *i2 = sensorOf(mw.get(), "S003");
    ASensor *pam = sensorOf(mw.get(), "S006");
    QVERIFY(i2 && pam);
    mw->SelectAux1->setCurrentIndex(int(mw->A1Sensors.indexOf(i2)));
    QVERIFY(mw->A1Range->isEnabled());
    const int r = -6; // within the instrument's ranges (2 nA to 20 mA)
    mw->A1Range->setValue(r);
    QCOMPARE(mw->A1Range->styleSheet(), QString("background-color: rgb(255, 210, 210)"));

    // Nothing while the combos are being refilled, not even the colour.
    mw->FillingSensorCombos = true;
    mw->A1RangeSet->click();
    mw->FillingSensorCombos = false;
    QCOMPARE(mw->A1Range->styleSheet(), QString("background-color: rgb(255, 210, 210)"));

    mw->SelSensToSetRange->setCurrentIndex(int(mw->RangeSensors.indexOf(i2)));
    mw->A1RangeSet->click();
    QCOMPARE(mw->A1Range->styleSheet(), QString("background-color: rgb(255,255,255)"));
    QCOMPARE(i2->Range, r);
    QCOMPARE(mw->RangeSelect->value(), r);
    const QString expected = QString("2.1E%1").arg(r);
    QCOMPARE(askedRange(mw.get(), pam->Driver, expected), expected);
    const int row = int(mw->ASensors.indexOf(i2));
    QVERIFY(mw->darkTable->DTable->item(row, 1)->text() != "-");
}

// Before every point a dTh1 scan read by I0 goes to the rocking curve's
// highest point; the run measures all its points.
void TestRunAids::tuningAtEachStep()
{
    AMotor *dth1 = motorOf(mw.get(), "M009");
    QVERIFY(dth1 && mw->MDTh1 == dth1);
    // The tuning scan's range on the scan panel: dTh1 in absolute pulses.
    mw->SPSMotorSelect->setCurrentIndex(int(mw->AMotors.indexOf(dth1)));
    mw->SPSUnitSelect->setCurrentIndex(0);
    mw->SPSRelAbsSelect->Abs->click();
    mw->SPSsP0->setText("-800");
    mw->SPSeP0->setText("800");
    mw->SPSstep0->setText("200");
    mw->SPSdwell0->setText("0.05");
    mw->SPSMotorSpeed->setCurrentIndex(2);
    mw->SPSMotorSelect->setCurrentIndex(0);
    mw->TuneAtEachStep->setChecked(true);
    fillPage("tuned");
    const int from = int(sent.size());
    QVERIFY(runToTheEnd());
    mw->TuneAtEachStep->setChecked(false);
    const QStringList ev = eventsSince(from);
    QCOMPARE(ev.filter(QRegularExpression("^NewSScanStart")).size(), 4);
    QCOMPARE(ev.filter("End1DScan").size(), 4);
    QCOMPARE(dataRows(work.filePath("tuned.dat")).size(), 4);
    QVERIFY(!mw->inTuneES && !mw->TuningScan);
    QCOMPARE(mw->TuneStage, 0);
    // "Max" after each scan: the top of the rocking curve at 0.
    QTRY_VERIFY_WITH_TIMEOUT(!dth1->IsBusy, 5000);
    QCOMPARE(dth1->Value, QString("0"));
}

namespace {
// A stabiliser that records the searches it is asked for.
class RecordingStabiliser : public AMotor
{
public:
    QStringList calls;
    void GoMaxAbs(double s, double e, int n) override { calls << QString("Abs %1 %2 %3").arg(s).arg(e).arg(n); }
    void GoMaxAbsQ(double s, double e, int n, double t) override
    {
        calls << QString("AbsQ %1 %2 %3 %4").arg(s).arg(e).arg(n).arg(t);
    }
    void GoMaxRel(double w, int n) override { calls << QString("Rel %1 %2").arg(w).arg(n); }
    void GoMaxRelQ(double w, int n, double t) override
    {
        calls << QString("RelQ %1 %2 %3").arg(w).arg(n).arg(t);
    }
};
} // namespace

void TestRunAids::tuningByTheStabiliser_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<QString>("call");
    QTest::newRow("absolute") << true << false << "Abs 1.5 2.5 7";
    QTest::newRow("absolute, quick") << true << true << "AbsQ 1.5 2.5 7 0.3";
    QTest::newRow("relative") << false << false << "Rel 1.5 7";
    QTest::newRow("relative, quick") << false << true << "RelQ 1.5 7 0.3";
}

// The search asked of the stabiliser; the hook holds the point while the
// unit is busy, lets it go once, and starts anew on the next call. Without
// the unit the point goes on with a standing message.
void TestRunAids::tuningByTheStabiliser()
{
    QFETCH(bool, absolute);
    QFETCH(bool, quick);
    QFETCH(QString, call);
    RecordingStabiliser stab;
    AMotor *old = mw->MStab;
    XafsMeasInfo &info = mw->xafsMeasInfo;
    info.tuneAtEachStep = true;
    info.tuneESAbs = absolute;
    info.tuneESStart = 1.5;
    info.tuneESEnd = 2.5;
    info.tuneESSteps = 7;
    info.quickScanToGoMax = quick;
    info.quickScanTimeToGoMax = 0.3;
    mw->conds->setPZAvailable(true);
    mw->conds->TuneESbyPZ->setChecked(true);
    mw->MStab = &stab;
    mw->TuneStage = 0;
    QVERIFY(!mw->DoTuneES());
    QCOMPARE(stab.calls, QStringList({call}));
    QVERIFY(mw->inTuneES);
    stab.IsBusy = true;
    QVERIFY(!mw->DoTuneES());
    stab.IsBusy = false;
    QVERIFY(mw->DoTuneES());
    QVERIFY(!mw->inTuneES);
    QVERIFY(!mw->DoTuneES());
    QCOMPARE(stab.calls.size(), 2);
    mw->MStab = nullptr;
    mw->TuneStage = 0;
    QVERIFY(mw->DoTuneES());
    QCOMPARE(mw->statusbar->currentMessage(), QString("can't tune each step as MMStab is not available"));
    mw->MStab = old;
    mw->conds->TuneESbyPM->setChecked(true);
    mw->TuneStage = 0;
    mw->inTuneES = false;
    info.tuneAtEachStep = false;
    info.tuneESAbs = info.quickScanToGoMax = false;
    QVERIFY(mw->DoTuneES());
}

QTEST_MAIN(TestRunAids)
#include "tst_runaids.moc"
