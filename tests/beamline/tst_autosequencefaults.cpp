// Sequence scripts on the simulated beamline meet faults: a monochromator
// move or a detector run that fails mid-script pauses it naming the unit
// and the command, resume runs the statement again whole, Stop releases
// what it waits on.
#include "beamline/AutoSeqBench.h"

class TestAutoSequenceFaults : public AutoSeqBench
{
    Q_OBJECT

public:
    enum Fault { MonoError, MonoStuck, DetectorError };

private slots:
    void initTestCase() { benchUp(); }
    void init() { benchIdle(); }
    void cleanupTestCase() { benchDown(); }
    void failedWaitPausesTheScript_data();
    void failedWaitPausesTheScript();
    void stopReleasesTheUnits();
};

Q_DECLARE_METATYPE(TestAutoSequenceFaults::Fault)

void TestAutoSequenceFaults::failedWaitPausesTheScript_data()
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
void TestAutoSequenceFaults::failedWaitPausesTheScript()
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
void TestAutoSequenceFaults::stopReleasesTheUnits()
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

QTEST_MAIN(TestAutoSequenceFaults)
#include "tst_autosequencefaults.moc"
