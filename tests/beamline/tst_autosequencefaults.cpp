// Sequence scripts on the simulated beamline meet faults: a monochromator
// move or a detector run that fails mid-script pauses it naming the unit
// and the command, and so does a counter that fails while measuring;
// resume runs the statement again whole, Stop releases what it waits on.
#include "beamline/AutoSeqBench.h"

class TestAutoSequenceFaults : public AutoSeqBench
{
    Q_OBJECT

private slots:
    void initTestCase() { benchUp(); }
    void init() { benchIdle(); }
    void cleanupTestCase() { benchDown(); }
    void failedWaitPausesTheScript_data();
    void failedWaitPausesTheScript();
    void stopReleasesTheUnits();
};

void TestAutoSequenceFaults::failedWaitPausesTheScript_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("stuck"); // else "Er:" to `failed`
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("told");
    QTest::addColumn<double>("keV"); // where the monochromator ends, 0: anywhere
    QTest::addColumn<QString>("written"); // the first line of after.dat
    QTest::newRow("the monochromator answers an error")
        << QStringList {"MONOCH ENERGY 9.5", "FILE WRITE after.dat done"} << "pm16c.0" << false
        << "SetValue"
        << "[M000] answered \"Er: SetValue failed (simulated)\" to \"SetValue\"" << 9.5 << "^done$";
    QTest::newRow("the monochromator never ends its move")
        << QStringList {"MONOCH ENERGY 9.501", "FILE WRITE after.dat done"} << "pm16c.0" << true
        << "SetValue"
        << "[M000] did not answer" << 9.501 << "^done$";
    QTest::newRow("the detector answers an error to its run")
        << QStringList {"MEASSSD MEAS REAL 2", "MEASSSD RECORD after.dat"} << "ssd" << false
        << "RunStart"
        << "SSD [S006] answered \"Er: RunStart failed (simulated)\" to \"RunStart\"" << 0.0
        << "^# Velmar MCA Ver. 1 measured by auto Sequence";
    QTest::newRow("a counter answers an error while measuring")
        << QStringList {"MEASURE CLEAR",   "MEASURE SENS S000", "MEASURE DTIME 1",
                        "MEASURE MEASURE", "MEASURE READ",      "FILE WRITE after.dat @MEASURED"}
        << "counter" << false << "CountStart"
        << "I0 [S000] answered \"Er: CountStart failed (simulated)\" to \"CountStart\"" << 0.0
        << "^[1-9][0-9.e+]*\t$";
}

// Paused with the unit and the command in the log, the status bar, the
// box and an event; resumed once the fault is gone, the statement runs
// again whole (its command goes out once more) and the script goes on to
// its end.
void TestAutoSequenceFaults::failedWaitPausesTheScript()
{
    QFETCH(QStringList, script);
    QFETCH(QString, channel);
    QFETCH(bool, stuck);
    QFETCH(QString, failed);
    QFETCH(QString, told);
    QFETCH(double, keV);
    QFETCH(QString, written);
    writeFile("f.seq", script);
    QFile::remove(work.filePath("after.dat"));
    if (stuck)
        QVERIFY(stickChannel(mw.get(), channel));
    else
        QVERIFY(send(channel, "SimFail", failed));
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
    if (!qEnvironmentVariable("VELMAR_FORM_SHOTS").isEmpty() && channel == "ssd")
        mw->SeqFaultBox->grab().save(qEnvironmentVariable("VELMAR_FORM_SHOTS")
                                     + "/autoseq-paused.png");
    QCOMPARE(sent.mid(s0).filter("_EvErrAutoSequence ").size(), 1);
    QTest::qWait(300);
    QVERIFY(mw->SeqFaultPaused);
    QVERIFY(!QFile::exists(work.filePath("after.dat")));

    if (stuck)
        QVERIFY(send(channel, "SimStuck", "0"));
    else
        QVERIFY(send(channel, "SimFail"));
    QTest::qWait(200);
    const QString again = " " + failed;
    const int before = int(sent.mid(s0).filter(again).size());
    resumeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 15000);
    QVERIFY(!mw->SeqFaultPaused);
    QVERIFY(log().contains("The statement is run again."));
    QCOMPARE(int(sent.mid(s0).filter(again).size()), before + 1);
    const QString first = readLines(work.filePath("after.dat")).value(0);
    QVERIFY2(QRegularExpression(written).match(first).hasMatch(), qPrintable(first));
    if (keV > 0)
        QTRY_VERIFY(std::abs(mw->SelectedCurPosDeg(1) - mw->edgeDeg(keV)) < 0.01);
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
