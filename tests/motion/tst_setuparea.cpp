// The set-up page's scan area and monitor lines after start-up, on the
// built-in beamline with SCAN_RANGE, DEF_U_REAL and MONITOR_DEV_CHECK
// lines: the lines and their checks, each motor's description, the file
// names for today, and a motor switch that keeps each motor's texts.
#include "datafiles/MonInfo.h"
#include "mainwindow/MainWindow.h"
#include "motion/MonLine.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "support/WindowWorkDir.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

class TestSetupArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monitorLines();
    void descriptionsPerMotor();
    void fileNamesForToday();
    void switchingMotorsKeepsTheirTexts();
    void monitorRecordOfTheCheckedLines();
    void rangePanelOfTheFirstSelectableSensor();
    void newDataRootRebasesTheFields();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir config;
    std::unique_ptr<MainWindow> mw;
};

void TestSetupArea::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QFile def("VELMAR.def");
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(builtIn.readAll());
    def.write("SCAN_RANGE M001 P M -500 500 50 0.5\n"
              "SCAN_RANGE M001 R H -1.5 1.5 0.25 0.2\n"
              "DEF_U_REAL M002\n"
              "MONITOR_DEV_CHECK 1 0 1\n"
              "RANGE_SELECTABLE S006 -3 -11\n");
    def.close();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
}

void TestSetupArea::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
}

void TestSetupArea::monitorLines()
{
    QCOMPARE(mw->MonLines.size(), 20);
    for (int l = 0; l < 20; l++) {
        QCOMPARE(mw->MonLines[l]->dev->count(), mw->ASensors.size());
        QCOMPARE(mw->MonLines[l]->dev->currentIndex(), std::min(l, int(mw->ASensors.size()) - 1));
        QVERIFY(!mw->MonLines[l]->sel->autoExclusive());
    }
    QVERIFY(mw->MonLines[0]->sel->isChecked());
    QVERIFY(!mw->MonLines[1]->sel->isChecked());
    QVERIFY(mw->MonLines[2]->sel->isChecked());
    // The made lines sit in the grid and look like the first one.
    QVERIFY(mw->MonLinesGrid->isAncestorOf(mw->MonLines[19]->sel));
    QCOMPARE(mw->MonLines[19]->val->text(), mw->MonLines[0]->val->text());
}

void TestSetupArea::descriptionsPerMotor()
{
    QCOMPARE(mw->ScanInfos.size(), mw->AMotors.size());
    const ScanInfo *theta = mw->ScanInfos[0], *x = mw->ScanInfos[1], *z = mw->ScanInfos[2];
    QCOMPARE(theta->showUnit, 0);
    QCOMPARE(theta->startText, QString("-100"));
    // Two SCAN_RANGE lines: the second wins, in metric units.
    QCOMPARE(x->showUnit, 1);
    QCOMPARE(x->speed, 2);
    QCOMPARE(x->startText, QString("-1.5"));
    QCOMPARE(x->dwellText, QString("0.2"));
    QCOMPARE(x->dx, 250.0);
    QCOMPARE(x->points, 13);
    // DEF_U_REAL without a range line: metric units, the default texts.
    QCOMPARE(z->showUnit, 1);
    QCOMPARE(z->stepText, QString("10"));
    QCOMPARE(z->sensor, mw->ASensors.value(0));
}

void TestSetupArea::fileNamesForToday()
{
    const QString today = QDate::currentDate().toString("yyMMdd");
    QCOMPARE(mw->ScanRecFileName->text(), QDir::current().absoluteFilePath(today + "-test-1DScan.dat"));
    QCOMPARE(mw->MonRecFile->text(), QDir::current().absoluteFilePath(today + "-test-Monitor.dat"));
}

void TestSetupArea::switchingMotorsKeepsTheirTexts()
{
    mw->SPSMotorSelect->setCurrentIndex(0);
    mw->SPSsP0->setText("-7");
    mw->SPSMotorSelect->setCurrentIndex(1);
    QCOMPARE(mw->SPSsP0->text(), QString("-1.5"));
    QCOMPARE(mw->SPSUnitSelect->currentIndex(), 1);
    QCOMPARE(mw->SPSUnitSelect->itemText(1), mw->AMotors[1]->Unit);
    mw->SPSMotorSelect->setCurrentIndex(0);
    QCOMPARE(mw->SPSsP0->text(), QString("-7"));
    QCOMPARE(mw->ScanInfos[0]->startText, QString("-7"));
}

// Checked lines with a live sensor only; the dwell time of the page.
void TestSetupArea::monitorRecordOfTheCheckedLines()
{
    for (ASensor *s : mw->ASensors)
        s->Enable = true;
    mw->ASensors[2]->Enable = false;
    mw->DwellT20->setText("0.3");
    MonInfo m;
    mw->SaveMonInfo(&m);
    QCOMPARE(m.Sensors, QList<ASensor *>({mw->ASensors[0]}));
    QCOMPARE(m.Names, QStringList({mw->ASensors[0]->Name}));
    QCOMPARE(m.MeasTime, 0.3);
    QVERIFY(m.valid);
    for (ASensor *s : mw->ASensors)
        s->Enable = false;
}

void TestSetupArea::rangePanelOfTheFirstSelectableSensor()
{
    QStringList uids;
    for (const ASensor *s : mw->RangeSensors)
        uids << s->Uid;
    QVERIFY2(uids.contains("S006"), qPrintable(uids.join(' ')));
    QCOMPARE(mw->SelSensToSetRange->count(), uids.size());
    const ASensor *first = mw->RangeSensors.first();
    QCOMPARE(mw->RangeSelect->minimum(), first->RangeL);
    QCOMPARE(mw->RangeSelect->maximum(), first->RangeU);
    QCOMPARE(mw->InputDark->text(), QString("0.00000"));
}

// The fields keep their file names under the new root, joined with "/";
// the check path follows when it was empty.
void TestSetupArea::newDataRootRebasesTheFields()
{
    QTemporaryDir root;
    mw->ScanRecFileName->setText("/some/where/x/scan1.dat");
    mw->MonRecFile->setText("mon.dat");
    mw->EditDFName->setText("/old/place/cu.dat");
    mw->conds->ChkFileRoot->clear();
    mw->conds->setDataRoot(root.path());
    QCOMPARE(mw->ScanRecFileName->text(), root.path() + "/scan1.dat");
    QCOMPARE(mw->MonRecFile->text(), root.path() + "/mon.dat");
    QCOMPARE(mw->EditDFName->text(), root.path() + "/cu.dat");
    QCOMPARE(mw->conds->ChkFileRoot->text(), root.path() + "/checkFile");
    QCOMPARE(mw->ScanFileDialog->directory().absolutePath(), QDir(root.path()).absolutePath());
    QCOMPARE(mw->conds->DataRoot, root.path());
}

QTEST_MAIN(TestSetupArea)
#include "tst_setuparea.moc"
