// A start onto files made by hand, that the check folder does not know:
// the data file, a repetition file, the info file, a QXAFS sweep's file
// and several at once. Started by the user it asks once, naming them, and
// writes nothing before the answer; "Stop Meas." leaves every file as it
// was, "OK/Go On" replaces them. Started remotely it is refused with the
// reason and nothing is written.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// Puts hand-made files in the data folder, starts a measurement by the button or as a remote
// start, and compares snapshots of the folder taken before and after. The rows share one window,
// one simulator and one data folder, and files of earlier rows stay there. Each row therefore uses
// file names of its own, and has to set again whatever an earlier row may have left in the window.
class TestStartFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void handMadeFiles_data();
    void handMadeFiles();

private:
    QStringList eventsSince(int from) const;
    // Every entry of the data folder with its contents.
    QMap<QString, QByteArray> dataFolder() const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QString data;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    // Grows over the whole test; a row remembers its size before the start and looks only at what
    // was added later.
    QStringList sent;
};

void TestStartFiles::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    // The connection alone is not enough for a start: the units are waited for separately, with
    // the event loop running so that their answers can come in.
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable,
                             10000);
    // Both folders are made relative to the current directory but handed on as paths under work,
    // so work has to be the current directory by now.
    QVERIFY(QDir().mkpath("chk"));
    QVERIFY(QDir().mkpath("data"));
    data = work.filePath("data");
    mw->conds->ChkFileRoot->setText(work.filePath("chk"));
    mw->conds->setDataRoot(work.path());
    mw->conds->setInfoFileButton(0, true);
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1);
    mw->UseMeasured->setChecked(true);
    mw->MeasBackBeforeMeas->setChecked(false);
    mw->MainTab->setCurrentWidget(mw->MeasTab);
    mw->show();
}

void TestStartFiles::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

QStringList TestStartFiles::eventsSince(int from) const
{
    // Keeps what follows _Ev, so that a line ending in "_EvErrStartXAFSMeas The file ..." becomes
    // "ErrStartXAFSMeas The file ...". The pattern is greedy and cuts at the last _Ev of a line,
    // so test file names should not contain it.
    return sent.mid(from).filter(">System _Ev").replaceInStrings(QRegularExpression("^.*_Ev"), "");
}

QMap<QString, QByteArray> TestStartFiles::dataFolder() const
{
    QMap<QString, QByteArray> m;
    for (const QString &n : QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QDir(data).filePath(n));
        // A directory cannot be opened as a file and gets the marker instead, so a new folder
        // shows up as a difference, though not what lies inside it.
        m[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir>");
    }
    return m;
}

void TestStartFiles::handMadeFiles_data()
{
    QTest::addColumn<bool>("qxafs");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("named");     // the data file, in the data folder
    QTest::addColumn<QStringList>("made");  // by hand before the start
    QTest::addColumn<QString>("how");       // "stop", "go on" or "remote"
    QTest::addColumn<QString>("text");      // the question, or the refusal; {d} the data folder
    // Wording for a single file other than the data file, which has its own refusal text. arg()
    // fills in the name here; {d} is replaced in handMadeFiles().
    const QString exists = "The file [{d}/%1] exists: a remote start does not replace it.";
    QTest::newRow("data file, stopped") << false << 1 << "d1.dat" << QStringList{"d1.dat"}
                                        << "stop" << "File [{d}/d1.dat] Over Write ?";
    QTest::newRow("data file, replaced") << false << 1 << "d2.dat" << QStringList{"d2.dat"}
                                         << "go on" << "File [{d}/d2.dat] Over Write ?";
    QTest::newRow("data file, remote")
        << false << 1 << "d3.dat" << QStringList{"d3.dat"} << "remote"
        << "The data file [{d}/d3.dat] exists: a remote start does not replace it.";
    // With two repetitions the first goes to r1.dat and the second to r1.001, so a start has to
    // look beyond the name typed on the page.
    QTest::newRow("repetition file, stopped") << false << 2 << "r1.dat" << QStringList{"r1.001"}
                                              << "stop" << "File [{d}/r1.001] Over Write ?";
    QTest::newRow("repetition file, remote") << false << 2 << "r2.dat" << QStringList{"r2.001"}
                                             << "remote" << exists.arg("r2.001");
    QTest::newRow("info file, stopped") << false << 1 << "i1.dat" << QStringList{"i1.info"}
                                        << "stop" << "File [{d}/i1.info] Over Write ?";
    QTest::newRow("info file, remote") << false << 1 << "i2.dat" << QStringList{"i2.info"}
                                       << "remote" << exists.arg("i2.info");
    // The files are made in another order than the question lists them: data file, info file, then
    // repetitions. Three are named and the fourth, m1.002, is only counted as "1 more".
    QTest::newRow("several, stopped")
        << false << 3 << "m1.dat" << QStringList{"m1.002", "m1.info", "m1.dat", "m1.001"} << "stop"
        << "Files [{d}/m1.dat, {d}/m1.info, {d}/m1.001 and 1 more] Over Write ?";
    QTest::newRow("several without the data file, remote")
        << false << 3 << "m2.dat" << QStringList{"m2.002", "m2.001"} << "remote"
        << "The files [{d}/m2.001, {d}/m2.002] exist: a remote start does not replace them.";
    // A sweep is saved under a name derived from the typed one, q1.dat giving q1-f.dat; q1.dat
    // itself does not exist here.
    QTest::newRow("QXAFS sweep file, stopped") << true << 1 << "q1.dat" << QStringList{"q1-f.dat"}
                                               << "stop" << "File [{d}/q1-f.dat] Over Write ?";
    QTest::newRow("QXAFS sweep file, remote") << true << 1 << "q2.dat" << QStringList{"q2-f.dat"}
                                              << "remote" << exists.arg("q2-f.dat");
    // Only the info file of the second sweep is in the way, numbered with four digits where
    // step-scan repetitions have three.
    QTest::newRow("QXAFS second sweep's info, remote")
        << true << 2 << "q3.dat" << QStringList{"q3-f.0001.info"} << "remote"
        << exists.arg("q3-f.0001.info");
}

void TestStartFiles::handMadeFiles()
{
    QFETCH(bool, qxafs);
    QFETCH(int, repeats);
    QFETCH(QString, named);
    QFETCH(QStringList, made);
    QFETCH(QString, how);
    QFETCH(QString, text);
    text.replace("{d}", data);
    // The row before may have measured, so its run and the main axis must come to rest before the
    // page is changed.
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas && !mw->MMainTh->IsBusy, 20000);
    if (mw->QXafsMode->isChecked() != qxafs)
        mw->QXafsMode->setChecked(qxafs);
    if (qxafs) {
        // The mode's own detector selection.
        mw->SelBLKUnit->setCurrentIndex(0);
        mw->BLKs01->setText("8940");
        mw->BLKs02->setText("9020");
        mw->BLKpoints01->setText("100");
        mw->BLKdwell01->setText("5");
        mw->QMeasOnBackward->setChecked(false);
        mw->SaveQDataAsStepScan->setChecked(false);
        mw->ReCalcBLKs();
        mw->BLKAtom = mw->SelectedAtom;
        mw->BLKEdge = mw->SelectedEdge;
        mw->UseI1->setChecked(true);
        mw->UseAux1->setChecked(false);
        mw->UseAux2->setChecked(false);
        mw->UseExtraSensors->setChecked(false);
        mw->EditDFName->setText(QDir(data).filePath(named));
        // Remote rows leave this flag set in the shared window; without the reset the next click
        // on the button would count as a remote start.
        mw->StartStopByRemote = false;
    } else {
        fillRunPage(mw.get(), QDir(data).filePath(named), 3, 0.2);
    }
    // Set after both branches, so the row's count holds whatever filling the page did.
    mw->SelRPT->setValue(repeats);
    for (const QString &n : made)
        writeFile(QDir(data).filePath(n), {"made by hand: " + n});
    // Taken once the row's files exist. It also covers files left by earlier rows, so damage to
    // those is noticed too.
    const QMap<QString, QByteArray> before = dataFolder();
    const int s0 = sent.size();

    if (how == "remote") {
        mw->StartStopByRemote = true;
        mw->StartMeasurement();
        // The refusal is expected before StartMeasurement() returns, hence no waiting here.
        QVERIFY(!mw->inMeas && !mw->MeasTimer->isActive());
        QVERIFY(!mw->OverwriteMsgBox->isVisible());
        QCOMPARE(mw->statusBar()->currentMessage(), text);
        // value(0) gives an empty string when no such event was sent, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(eventsSince(s0).filter("ErrStartXAFSMeas ").value(0), "ErrStartXAFSMeas " + text);
        // Leaves time for a late write, which a comparison made at once would miss.
        QTest::qWait(200);
        QCOMPARE(dataFolder(), before);
        return;
    }

    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    // The run already counts as started while the question is open; only its stage stays at 0.
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->OverwriteMsgBox->isVisible());
    QCOMPARE(mw->OverwriteMsgBox->text(), text);
    // Nothing is written while the question waits.
    QTest::qWait(400);
    QCOMPARE(mw->MeasStage, 0);
    QCOMPARE(dataFolder(), before);
    if (how == "stop") {
        buttonOf(mw->OverwriteMsgBox, "Stop Meas.")->click();
        QVERIFY(!mw->inMeas);
        QTest::qWait(200);
        QCOMPARE(dataFolder(), before);
        return;
    }
    buttonOf(mw->OverwriteMsgBox, "OK/Go On")->click();
    // Replacing the file may not be the last question of a start, so the others are answered as
    // well before the end is awaited.
    goOnAtStartQuestions(mw.get());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    // Only the "data file, replaced" row gets this far. The hand-made file held a single line of
    // text, so six data rows show that the run wrote its own file in its place.
    QCOMPARE(dataRows(QDir(data).filePath(named)).size(), 6);
}

QTEST_MAIN(TestStartFiles)
#include "tst_startfiles.moc"
