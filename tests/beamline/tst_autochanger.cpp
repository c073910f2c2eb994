// Automatic XAFS series over the sample changer on the simulated beamline:
// one file per item with its suffix, the axes back where they stood, the
// next plain run without a suffix; items that are no holder refused, the
// line locked while a series runs; the changer's refusals on the panel and
// by remote requests (its faults: tst_changerfaults).
#include "beamline/Changer.h"
#include "core/DataFileCheck.h"
#include "motion/RelAbs.h"
#include "support/AutoChangerWindow.h"
#include "support/S2DGrid.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestAutoChanger : public AutoChangerWindow
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void init() { ready(); }
    void cleanupTestCase() { stop(); }
    void seriesOverItems_data();
    void seriesOverItems();
    void seriesRefused_data();
    void seriesRefused();
    void lineEditedDuringASeries();
    void laterItemsFileIsAskedFor();
    void panelRefusals_data();
    void panelRefusals();
    void holderMoveDuringA2DScan();
    void shots();
};

void TestAutoChanger::seriesOverItems_data()
{
    QTest::addColumn<int>("changer");
    QTest::addColumn<QString>("autoMode");
    QTest::addColumn<bool>("monoBack");
    // Per motor M001, M002, M010 the targets of the items (centres 0):
    // holders of 3 x 3 around holder 5, spacings 2 and 1.5 mm, Z counting
    // against its motor.
    QTest::addColumn<QList<QList<qint64>>>("targets");
    QTest::newRow("holders, the monochromator back between items")
        << 0 << "1 5 9" << true
        << QList<QList<qint64>>{{-2000, 0, 2000}, {1500, 0, -1500}, {}};
    QTest::newRow("holders with fine offsets and an absolute axis")
        << 0 << "2(0.5, 0) *($1, 0.25)" << false
        << QList<QList<qint64>>{{500, 1000}, {1500, 1250}, {}};
    QTest::newRow("recorded positions")
        << 0 << "A(M001:1200 M002:0.5u) A(M001:-300 M999:5)" << false
        << QList<QList<qint64>>{{1200, -300}, {500}, {}};
    QTest::newRow("holders of three axes")
        << 2 << "1 8" << false << QList<QList<qint64>>{{0, 1000}, {0, 1000}, {0, -500}};
    QTest::newRow("Set A.M. lines") << 2 << "" << false << QList<QList<qint64>>{};
}

// Every item is measured into a file of its own suffix; the axes go to the
// items' places and back to where they stood; the next plain run writes
// the plain name.
void TestAutoChanger::seriesOverItems()
{
    QFETCH(int, changer);
    QFETCH(QString, autoMode);
    QFETCH(bool, monoBack);
    QFETCH(QList<QList<qint64>>, targets);
    const QStringList uids{"M001", "M002", "M010"};
    for (const QString &u : uids)
        motorOf(mw.get(), u)->Center = 0;
    const QList<qint64> before = placeOf(uids);
    const QString base = QString("series%1").arg(sent.size());
    if (autoMode.isEmpty()) {
        // The 2D page's lines: a grid of 2 x 2 cells, then the place of
        // the axes as an absolute item.
        mw->S2DChangerSelect->setCurrentIndex(changer);
        const double s[3] = {0, 0, 0}, e[3] = {1, 0.5, 1};
        const int n[3] = {2, 1, 1};
        setS2DGrid(mw.get(), s, e, n);
        mw->S2DStep1->setText("0.5");
        mw->S2DStep2->setText("1");
        mw->generateAMParam();
        mw->generateAMParamOfPoint();
        autoMode = mw->AutoMode->text();
        QVERIFY2(autoMode.count('*') >= 3, qPrintable(autoMode));
    }
    mw->ChangerSelect2->setCurrentIndex(changer);
    mw->AutoMode->setText(autoMode);
    QVERIFY(mw->ParseAutoMode());
    const int items = int(mw->AutoModeParams.size());
    const int s0 = int(sent.size());
    startSeries(changer, autoMode, base, monoBack);
    QVERIFY(mw->AutoMeasStarted);
    QVERIFY(mw->inMeas);
    QCOMPARE(mw->UUnits->ownerOf(motorOf(mw.get(), "M001")), QString("Automatic Measurement"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                             60000);
    for (int i = 0; i < items; i++) {
        const QString f = work.filePath(QString("%1_%2.dat").arg(base).arg(i, 3, 10, QChar('0')));
        QVERIFY2(QFile::exists(f), qPrintable(f));
        QCOMPARE(dataRows(f).size(), 2);
    }
    QVERIFY(!QFile::exists(work.filePath(QString("%1_%2.dat").arg(base).arg(items, 3, 10, QChar('0')))));
    QVERIFY(!QFile::exists(work.filePath(base + ".dat")));
    QCOMPARE(placeOf(uids), before);
    for (int k = 0; k < targets.size(); k++) {
        QList<qint64> expected = targets[k];
        if (!expected.isEmpty())
            expected << before[k];
        QCOMPARE(targetsOf(uids[k], s0), expected);
    }
    QVERIFY(mw->UUnits->ownerOf(motorOf(mw.get(), "M001")).isEmpty());
    if (QByteArray(QTest::currentDataTag()).startsWith("recorded"))
        QVERIFY(log().contains("The recorded position [M999:5] names no motor: it is skipped."));

    // Without automatic mode: one file of the plain name.
    if (QTest::currentDataTag() != QByteArray("holders, the monochromator back between items"))
        return;
    mw->AutoModeButton->setChecked(false);
    fillRunPage(mw.get(), work.filePath(base), 1, 0.02);
    mw->MeasStart->click();
    goOnAtStartQuestions(mw.get());
    QVERIFY(mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(dataRows(work.filePath(base + ".dat")).size(), 2);
    QCOMPARE(placeOf(uids), before);
}

void TestAutoChanger::seriesRefused_data()
{
    QTest::addColumn<QString>("autoMode");
    QTest::addColumn<bool>("darkFirst");
    QTest::addColumn<QString>("told");
    QTest::newRow("items that do not read") << "1 (2" << false << "Auto mode parameters are illegal.";
    QTest::newRow("darks measured before each item")
        << "1 2" << true << "Please choose \"Use Measured\"";
    // The items against the 3 x 3 holder: the first that is none is named.
    const QString noHolder = "The item [%1] is no holder of Holder 3x3 (1 to 9): the automatic measurement does not start.";
    QTest::newRow("holder 0") << "0" << false << noHolder.arg("0");
    QTest::newRow("holder 10") << "1 10 2" << false << noHolder.arg("10");
    QTest::newRow("a range past the last holder") << "1-12" << false << noHolder.arg("1-12");
    QTest::newRow("a word") << "1 2 five" << false << noHolder.arg("five");
    QTest::newRow("a holder with offsets") << "3 12(0.5, 0)" << false << noHolder.arg("12(0.5 0)");
    QTest::newRow("a recorded position of no motor")
        << "1 A(M999:5)" << false
        << "The item [A(M999:5)] names no motor: the automatic measurement does not start.";
    QTest::newRow("a recorded position that is no number")
        << "A(M001:abc)" << false
        << "The item [A(M001:abc)] gives [M001:abc], which is no number: the automatic measurement does not start.";
    QTest::newRow("a long list") << QString("1-9 ").repeated(112) << false
                                 << "The automatic measurement line has more than 1000 items.";
}

// A series that cannot start moves nothing and measures nothing.
void TestAutoChanger::seriesRefused()
{
    QFETCH(QString, autoMode);
    QFETCH(bool, darkFirst);
    QFETCH(QString, told);
    (darkFirst ? mw->MeasBackBeforeMeas : mw->UseMeasured)->setChecked(true);
    const int s0 = int(sent.size());
    startSeries(0, autoMode, QString("refused%1").arg(s0), false);
    QCOMPARE(mw->statusbar->currentMessage(), told);
    QVERIFY(!mw->inMeas && !mw->AutoMeasStarted && !mw->inMeasDark);
    QTest::qWait(200);
    QVERIFY(targetsOf("M001", s0).isEmpty() && targetsOf("M002", s0).isEmpty());
    QVERIFY(mw->UUnits->ownerOf(motorOf(mw.get(), "M001")).isEmpty());
    mw->UseMeasured->setChecked(true);
}

// The line is locked while the series runs; what is put into it all the
// same changes nothing of the series: its two items are measured, the file
// of an item added later is left as it was.
void TestAutoChanger::lineEditedDuringASeries()
{
    const QString base = QString("edited%1").arg(sent.size());
    writeFile(work.filePath(base + "_002.dat"), {"kept"});
    startSeries(0, "1 2", base, false);
    QVERIFY(mw->AutoMeasStarted && mw->inMeas);
    QVERIFY(mw->AutoMode->isReadOnly());
    mw->AutoMode->setText("1 2 3");
    emit mw->AutoMode->editingFinished();
    QVERIFY(mw->ParseAutoMode());
    QCOMPARE(mw->AutoModeParams.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                             60000);
    QVERIFY(!mw->AutoMode->isReadOnly());
    for (int i = 0; i < 2; i++)
        QCOMPARE(dataRows(work.filePath(QString("%1_%2.dat").arg(base).arg(i, 3, 10, QChar('0')))).size(), 2);
    QCOMPARE(readLines(work.filePath(base + "_002.dat")), QStringList{"kept"});
    QVERIFY(log().contains("The automatic measurement on Holder 3x3 has finished: 2 items."));
}

// A file of a later item is there already: the start asks before the
// first item; answered with a stop, the axes go back and nothing is
// written, nor is the name left in the check folder.
void TestAutoChanger::laterItemsFileIsAskedFor()
{
    const QString base = QString("asked%1").arg(sent.size());
    writeFile(work.filePath(base + "_001.dat"), {"kept"});
    const QList<qint64> before = placeOf({"M001", "M002"});
    fillRunPage(mw.get(), work.filePath(base), 1, 0.02);
    mw->OnFinishP->setCurrentIndex(1);
    mw->ChangerSelect->setCurrentIndex(0);
    mw->AutoModeButton->setChecked(true);
    mw->AutoMode->setText("1 2");
    mw->MeasStart->click();
    QVERIFY(mw->OverwriteMsgBox->isVisible());
    QVERIFY2(mw->OverwriteMsgBox->text().contains(base + "_001.dat"),
             qPrintable(mw->OverwriteMsgBox->text()));
    mw->OverwriteMsgBox->reject();
    QVERIFY(!mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(placeOf({"M001", "M002"}), before, 10000);
    QCOMPARE(readLines(work.filePath(base + "_001.dat")), QStringList{"kept"});
    QVERIFY(!QFile::exists(work.filePath(base + "_000.dat")));
    mw->NoDarkMsgBox->hide();
    const QDir chk(mw->conds->ChkFileRoot->text());
    QVERIFY(!IsKnownDataFile(chk, QFileInfo(work.filePath(base + ".dat")), "XAFS"));
    QVERIFY(chk.entryList({"*" + base + "*"}, QDir::Files).isEmpty());
}

void TestAutoChanger::panelRefusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("told");
    QTest::newRow("an axis without its motor")
        << "nomotor" << "Changer Holder 3x3: the axis of unit M002 has no motor; it cannot be moved.";
    QTest::newRow("an offset that is no number")
        << "offset" << "The fine offset [0.5mm] is not a number: the changer does not move.";
    QTest::newRow("an axis held by the motor panel")
        << "held" << "The Motor [Stage Z] is used by the process Motor Motion!";
    QTest::newRow("a measurement runs")
        << "meas" << "XAFS Measurement is running: the changer does not move.";
    QTest::newRow("a script runs") << "script" << "Auto Sequence is running: the changer does not move.";
}

// Each refusal is told on the status bar and by the remote reply; nothing
// moves and the button stays as it was.
void TestAutoChanger::panelRefusals()
{
    QFETCH(QString, what);
    QFETCH(QString, told);
    mw->ChangerSelect->setCurrentIndex(0);
    Changer *c = mw->Changers.value(0);
    AMotor *z = motorOf(mw.get(), "M002");
    mw->ChangerToGoHolderSelect->setValue(2);
    mw->ChangerToGoFinePosition1->setText(what == "offset" ? "0.5mm" : "0");
    mw->ChangerToGoFinePosition2->setText("");
    mw->ChangerToGoFinePositions->setText("");
    if (what == "nomotor")
        c->axis(1)->motor = nullptr;
    if (what == "held")
        mw->UUnits->addAnUnit("Motor Motion", z);
    if (what == "meas") {
        fillRunPage(mw.get(), work.filePath("refusal"), 2, 0.05);
        mw->conds->setMBBChecked(true);
        mw->MeasStart->click();
        goOnAtStartQuestions(mw.get());
        QVERIFY(mw->inMeas);
    }
    if (what == "script")
        mw->AutoSequenceRunning = true;
    const int s0 = int(sent.size());
    mw->ChangerGo->click();
    QCOMPARE(mw->statusbar->currentMessage(), told);
    QVERIFY(mw->ChangerGo->isEnabled());
    const QString remote = ask("MoveSHolderTo", what == "offset" ? "2(0.5mm)" : "2");
    if (what == "meas")
        QCOMPARE(remote, QString("Er: XAFS Measurement is running."));
    else if (what == "script")
        QCOMPARE(remote, QString("Er: Auto Sequence is running."));
    else
        QCOMPARE(remote, "Er: " + told);
    if (what == "nomotor") {
        mw->SetChangerCenter->click();
        QCOMPARE(mw->statusbar->currentMessage(), told);
        mw->AutoModeButton->setChecked(true);
        mw->AutoMode->setText("1 2");
        mw->MeasStart->click();
        QCOMPARE(mw->statusbar->currentMessage(), told);
        QVERIFY(!mw->inMeas && !mw->AutoMeasStarted);
    }
    QTest::qWait(200);
    QVERIFY(targetsOf("M001", s0).isEmpty() && targetsOf("M002", s0).isEmpty());
    QVERIFY(sent.mid(s0).filter("ChangerMoving").isEmpty());
    c->axis(1)->motor = z;
    mw->UUnits->removeUnits("Motor Motion");
    mw->AutoSequenceRunning = false;
    if (mw->inMeas)
        mw->SurelyStop();
    mw->conds->setMBBChecked(false);
}

// A 2D map over the changer's axes holds them: a holder move is refused
// from the panel and remotely; the map is not disturbed.
void TestAutoChanger::holderMoveDuringA2DScan()
{
    auto select = [](QComboBox *b, const QString &t) { b->setCurrentIndex(b->findText(t)); };
    mw->S2DUseChanger->setChecked(false);
    select(mw->S2DAx1, "Stage X");
    select(mw->S2DAx2, "Stage Z");
    select(mw->SelectS2DSensor, "I1");
    mw->S2DStepScan->setChecked(true);
    mw->S2DScanBothDir->setChecked(false);
    mw->S2DUse3rdAxF->setChecked(false);
    mw->S2DSaveMCAsOnFile->setChecked(false);
    const double s[3] = {-0.6, -0.5, 0}, e[3] = {0.6, 0.5, 1};
    const int n[3] = {4, 2, 1};
    setS2DGrid(mw.get(), s, e, n);
    mw->S2DTime1->setText("0.4");
    mw->S2DFileName0->setText(work.filePath("map.dat"));
    mw->S2DStart->click();
    QVERIFY(mw->inS2D);
    mw->ChangerSelect->setCurrentIndex(0);
    mw->ChangerToGoFinePosition1->setText("");
    const int s0 = int(sent.size());
    mw->ChangerGo->click();
    QCOMPARE(mw->statusbar->currentMessage(),
             QString("2D Scan is running: the changer does not move."));
    QCOMPARE(ask("MoveSHolderTo", "3"), QString("Er: 2D Scan is running."));
    QCOMPARE(ask("SelectChanger", "1"), QString("Er: 2D Scan is running."));
    QVERIFY(mw->ChangerGo->isEnabled());
    mw->S2DStop();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QVERIFY(sent.mid(s0).filter("ChangerMoving").isEmpty());
    QCOMPARE(mw->ChangerSelect->currentIndex(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!motorOf(mw.get(), "M001")->IsBusy && !motorOf(mw.get(), "M002")->IsBusy,
                             10000);
}

// VELMAR_FORM_SHOTS: the changer panel during a series.
void TestAutoChanger::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("pictures only");
    startSeries(0, "1 5 9", QString("shot%1").arg(sent.size()), false);
    QTRY_VERIFY_WITH_TIMEOUT(mw->AutoMeasIndex == 1 && mw->MeasStage >= 3, 30000);
    showPageOf(mw->ChangerSelect);
    QTest::qWait(300);
    QVERIFY(mw->grab().save(dir + "/changer-auto-run.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone, 60000);
}

QTEST_MAIN(TestAutoChanger)
#include "tst_autochanger.moc"
