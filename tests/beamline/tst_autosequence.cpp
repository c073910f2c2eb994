// Sequence scripts on the simulated beamline: the two built-in calibration
// scripts run from their buttons to their end and write their files; a
// monochromator move or a detector run that fails mid-script pauses it
// naming the unit and the command, resume runs the statement again whole,
// Stop releases what it waits on.
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "sfluo/AUnitSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "motion/MonLine.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestAutoSequence : public QObject
{
    Q_OBJECT

public:
    enum Fault { MonoError, MonoStuck, DetectorError };

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void builtInScriptsWriteTheirFiles_data();
    void builtInScriptsWriteTheirFiles();
    void refusedStarts();
    void failedWaitPausesTheScript_data();
    void failedWaitPausesTheScript();
    void stopReleasesTheUnits();

private:
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    // The log file: the page keeps only its last lines, and the
    // simulated ring reports fill them.
    QString log()
    {
        QFile f(mw->logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QPushButton *resumeButton() const
    {
        for (QAbstractButton *b : mw->SeqFaultBox->buttons())
            if (mw->SeqFaultBox->buttonRole(b) == QMessageBox::AcceptRole)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

Q_DECLARE_METATYPE(TestAutoSequence::Fault)

static const QStringList Attens{"SHUTTER", "Al000", "Al001", "Al002", "Al004", "Al006", "Al008", "Al012",
                                "Al016",   "Al024", "Al032", "Al040", "Al048", "Al056", "Al064"};

// The built-in beamline with its detector as S006 (the id the built-in
// scripts measure) and the attenuator changer A001 of 15 positions.
static bool writeDefinition()
{
    QFile builtIn(":/VELMAR0.def");
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    for (const QString &l : QString::fromUtf8(builtIn.readAll()).split('\n')) {
        if (l.startsWith("SENSOR CNT2 S003") || l.startsWith("SENSOR PAM  S006"))
            continue;
        lines << QString(l).replace("S021", "S006");
    }
    lines << "MOTOR PM M010 GENERAL \"Att X\" pm16c 4 mm 0.001 INT 0"
          << "MOTOR PM M011 GENERAL \"Att Y\" pm16c 5 mm 0.001 INT 0"
          << "CHANGER C010 \"Attenuator\" M010 M011 15 1 1 1 0.5 0.5 1 1 20000 20000"
          << "SPEC_CHG A001 \"Attenuator\" C010";
    for (int i = 0; i < Attens.size(); i++)
        lines << QString("POS_NAME A001 %1 \"%2\" %2").arg(i + 1).arg(Attens[i]);
    writeFile("VELMAR.def", lines);
    return true;
}

void TestAutoSequence::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    QVERIFY(writeDefinition());
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "200"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QVERIFY(!mw->SFluos.isEmpty());
    AUnitSFluo *u = mw->SFluos[0];
    QCOMPARE(u->Uid, QString("S006"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                 && u->Enable && u->dLinkState() == AUnitSFluo::Connected
                                 && motorOf(mw.get(), "M010")->Enable,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
    mw->SelThCalcPulse->setChecked(true);
}

void TestAutoSequence::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning() && !mw->MMainTh->IsBusy
                                 && !mw->SFluos[0]->IsBusy && !mw->SFluos[0]->IsBusy2,
                             10000);
}

void TestAutoSequence::cleanupTestCase()
{
    if (mw)
        mw->StopAutoSequence();
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestAutoSequence::builtInScriptsWriteTheirFiles_data()
{
    QTest::addColumn<bool>("deadTime");
    QTest::addColumn<QStringList>("spectra");
    QStringList dt, eng;
    for (const QString &a : Attens)
        dt << "DTCorrectSSD-" + a + ".dat";
    for (int e = 4; e <= 19; e++)
        eng << QString("SSDEngCalib-%1.0.dat").arg(e);
    QTest::newRow("dead time") << true << dt;
    QTest::newRow("energy calibration") << false << eng;
}

// Pressed, the button reads "Stop" while the script runs and "Auto Calib."
// after it; every spectrum file is there as an MCA file, and the dead-time
// script's table has a row of three readings per attenuator.
void TestAutoSequence::builtInScriptsWriteTheirFiles()
{
    QFETCH(bool, deadTime);
    QFETCH(QStringList, spectra);
    QPushButton *b = deadTime ? mw->DTAutoCalib : mw->SSDEngAutoCalib;
    QCOMPARE(b->text(), QString("Auto Carib."));
    b->click();
    QCOMPARE(b->text(), QString("Stop"));
    QVERIFY(mw->isAutoSequenceRunning());
    // VELMAR_FORM_SHOTS: the page of the buttons while the script runs.
    const QString shots = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (!shots.isEmpty()) {
        showPageOf(b);
        QTest::qWait(500);
        mw->grab().save(QString("%1/autoseq-%2.png").arg(shots, deadTime ? "dt" : "eng"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 40000);
    QCOMPARE(b->text(), QString("Auto Calib."));
    QVERIFY(!mw->SeqFaultPaused);
    QVERIFY(log().contains(QString("Sequence script [:%1] started.")
                               .arg(deadTime ? "DTAutoCalib.seq" : "SSDEngAutoCalib.seq")));
    for (const QString &f : spectra) {
        const QStringList l = readLines(work.filePath(f));
        QVERIFY2(!l.isEmpty() && l[0].startsWith("# Velmar MCA Ver. 1 measured by auto Sequence"), qPrintable(f));
    }
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
    if (!deadTime) {
        QVERIFY(std::abs(mw->SelectedCurPosDeg(1) - mw->edgeDeg(19.0)) < 0.01);
        return;
    }
    const QStringList table = readLines(work.filePath("DTCorrectI0.dat"));
    QCOMPARE(table.size(), 6 + 15);
    QVERIFY(table[1].startsWith("# Date : 20"));
    QVERIFY(table[4] == "# Dwell time : 30 s");
    for (int i = 0; i < 15; i++) {
        const QString row = table[6 + i];
        QVERIFY2(row.endsWith("\t : " + Attens[i]), qPrintable(row));
        const QStringList v = row.section(" : ", 0, 0).split('\t', Qt::SkipEmptyParts);
        QCOMPARE(v.size(), 3);
        for (const QString &x : v)
            QVERIFY2(x.toDouble() > 0, qPrintable(row));
    }
    // The last attenuator reached: holder 15, 13 spacings of 0.5 mm past
    // the centre holder (index 1).
    QCOMPARE(motorOf(mw.get(), "M010")->Value.toInt(), 6500);
}

void TestAutoSequence::refusedStarts()
{
    // A second script while one runs.
    writeFile("wait.seq", {"MEASURE CLEAR", "MEASURE SENS S000", "MEASURE DTIME 100", "MEASURE MEASURE"});
    QVERIFY(mw->StartAutoSequence("wait.seq"));
    const QString idle = mw->DTAutoCalib->text();
    mw->DTAutoCalib->click();
    QCOMPARE(mw->statusBar()->currentMessage(), QString("Some Sequence is running"));
    QVERIFY(log().contains("> Some Sequence is running"));
    QCOMPARE(mw->DTAutoCalib->text(), idle);
    mw->StopAutoSequence();
    // A script while a monitor runs.
    mw->IsMonRec->setChecked(false);
    mw->MonIntT->setText("0");
    mw->DwellT20->setText("0.05");
    for (int l = 0; l < mw->MonLines.size(); l++)
        mw->MonLines[l]->sel->setChecked(l == 0);
    mw->MStart->click();
    QVERIFY(mw->inMonitor);
    const QString engIdle = mw->SSDEngAutoCalib->text();
    mw->SSDEngAutoCalib->click();
    QVERIFY(!mw->isAutoSequenceRunning());
    QCOMPARE(mw->SSDEngAutoCalib->text(), engIdle);
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("A sequence script cannot start while Monitor runs."));
    mw->MStart->click();
    QVERIFY(!mw->inMonitor);
    // A script file that cannot be read: told, nothing started, the button back.
    QVERIFY(QDir(work.path()).mkdir("SSDEngAutoCalib.seq"));
    mw->SSDEngAutoCalib->click();
    QVERIFY(!mw->isAutoSequenceRunning());
    QCOMPARE(mw->SSDEngAutoCalib->text(), QString("Auto Calib."));
    QVERIFY(mw->statusBar()->currentMessage().contains("cannot be opened"));
    QVERIFY(log().contains("The sequence script [SSDEngAutoCalib.seq] cannot be opened."));
    QVERIFY(QDir(work.path()).rmdir("SSDEngAutoCalib.seq"));
    // The measuring set holds at most 100 sensors.
    QStringList many{"MEASURE CLEAR"};
    for (int i = 0; i < 101; i++)
        many << "MEASURE SENS S000";
    writeFile("many.seq", many);
    QVERIFY(mw->StartAutoSequence("many.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QCOMPARE(mw->SeqUnits.count(), 100);
    QVERIFY(log().contains("The sensor I0 [S000] is not measured: a script measures at most 100 sensors."));
    writeFile("clear.seq", {"MEASURE CLEAR"});
    QVERIFY(mw->StartAutoSequence("clear.seq"));
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    // Names outside the working directory are not written.
    writeFile("out.seq", {"FILE WRITE ../seq-outside.dat x", "FILE WRITE /tmp/seq-abs-outside.dat x"});
    QVERIFY(mw->StartAutoSequence("out.seq"));
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(!QFile::exists(work.filePath("../seq-outside.dat")));
    QVERIFY(!QFile::exists("/tmp/seq-abs-outside.dat"));
    for (const QString &name : {"../seq-outside.dat", "/tmp/seq-abs-outside.dat"})
        QVERIFY(log().contains(QString("The script's file [%1] is refused: only a name inside the "
                                       "working directory is taken.").arg(name)));
}

void TestAutoSequence::failedWaitPausesTheScript_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("the monochromator answers an error")
        << MonoError << "[M000] answered \"Er: SetValue failed (simulated)\" to \"SetValue\"";
    QTest::newRow("the monochromator never ends its move")
        << MonoStuck << "[M000] did not answer";
    QTest::newRow("the detector answers an error to its run")
        << DetectorError << "SSD [S006] answered \"Er: RunStart failed (simulated)\" to \"RunStart\"";
}

// Paused with the unit and the command in the log, the status bar and the
// box; resumed once the fault is gone, the statement runs again whole and
// the script goes on to its end.
void TestAutoSequence::failedWaitPausesTheScript()
{
    QFETCH(Fault, fault);
    QFETCH(QString, told);
    const bool mono = fault != DetectorError;
    const double keV = fault == MonoError ? 9.5 : 9.501;
    if (mono)
        writeFile("f.seq", {QString("MONOCH ENERGY %1").arg(keV), "FILE WRITE after.dat done"});
    else
        writeFile("f.seq", {"MEASSSD MEAS REAL 2", "MEASSSD RECORD ssd.dat"});
    QFile::remove(work.filePath("after.dat"));
    QFile::remove(work.filePath("ssd.dat"));
    switch (fault) {
    case MonoError:
        QVERIFY(send("pm16c.0", "SimFail", "SetValue"));
        break;
    case MonoStuck:
        QVERIFY(stickChannel(mw.get(), "pm16c.0"));
        break;
    case DetectorError:
        QVERIFY(send("ssd", "SimFail", "RunStart"));
        break;
    }
    QTest::qWait(200);
    const int s0 = int(sent.size());
    QVERIFY(mw->StartAutoSequence("f.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->SeqFaultBox && mw->SeqFaultBox->isVisible(), 15000);
    QVERIFY(mw->isAutoSequenceRunning() && mw->SeqFaultPaused);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->statusBar()->currentMessage().endsWith(": the sequence script is paused."));
    QVERIFY(log().contains(told));
    QVERIFY(mw->SeqFaultBox->informativeText().contains(told));
    if (!qEnvironmentVariable("VELMAR_FORM_SHOTS").isEmpty() && fault == DetectorError)
        mw->SeqFaultBox->grab().save(qEnvironmentVariable("VELMAR_FORM_SHOTS") + "/autoseq-paused.png");
    QCOMPARE(sent.mid(s0).filter("_EvErrAutoSequence ").size(), 1);
    QTest::qWait(300);
    QVERIFY(mw->SeqFaultPaused);
    QVERIFY(!QFile::exists(work.filePath(mono ? "after.dat" : "ssd.dat")));

    switch (fault) {
    case MonoError:
        QVERIFY(send("pm16c.0", "SimFail"));
        break;
    case MonoStuck:
        QVERIFY(send("pm16c.0", "SimStuck", "0"));
        break;
    case DetectorError:
        QVERIFY(send("ssd", "SimFail"));
        break;
    }
    QTest::qWait(200);
    const QString again = mono ? "pm16c.0 SetValue" : "ssd RunStart";
    const int before = int(sent.mid(s0).filter(again).size());
    resumeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 15000);
    QVERIFY(!mw->SeqFaultPaused);
    QVERIFY(log().contains("The statement is run again."));
    QCOMPARE(int(sent.mid(s0).filter(again).size()), before + 1);
    if (mono) {
        QCOMPARE(readLines(work.filePath("after.dat")), QStringList{"done"});
        QTRY_VERIFY(std::abs(mw->SelectedCurPosDeg(1) - mw->edgeDeg(keV)) < 0.01);
    } else {
        const QStringList l = readLines(work.filePath("ssd.dat"));
        QVERIFY(!l.isEmpty() && l[0].startsWith("# Velmar MCA Ver. 1 measured by auto Sequence"));
    }
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
}

// Stopped while the monochromator hangs: the wait is given up and named,
// the unit is free for others.
void TestAutoSequence::stopReleasesTheUnits()
{
    QVERIFY(stickChannel(mw.get(), "pm16c.0"));
    writeFile("s.seq", {"MONOCH ENERGY 12.0", "FILE WRITE stopped.dat x"});
    QVERIFY(mw->StartAutoSequence("s.seq"));
    QTRY_VERIFY(mw->MMainTh->IsBusy);
    QTest::qWait(200);
    mw->StopAutoSequence();
    QVERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(leftBusy(mw.get(), "sequence script").filter("[M000]").size() == 1);
    QVERIFY(!mw->MMainTh->IsBusy);
    QVERIFY(mw->UUnits->ownerOf(mw->MMainTh).isEmpty());
    QVERIFY(send("pm16c.0", "SimStuck", "0"));
    QTest::qWait(300);
    QVERIFY(!QFile::exists(work.filePath("stopped.dat")));
}

QTEST_MAIN(TestAutoSequence)
#include "tst_autosequence.moc"
