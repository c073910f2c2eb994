// What a remote client of a night's runs is told when a run cannot go on
// as planned: a full disk at the end of a run is an end with an error (the
// error event before the end event) and the file's end is written once
// there is room again; a full disk during a run is a pause that
// velmar-remote prints with the system's reason; a remote dark
// measurement is refused with its reason rather than left waiting for the
// window's button, and a remote stop ends one; a detector whose spectra
// change their length pauses the run naming it
// (a remote stop of a run that a fault paused: tst_pausedstops).
//
// The full disk is a small tmpfs mounted for the test (root only); where it
// cannot be mounted those cases are skipped.
#include "RunEndsCase.h"

class TestRunEnds : public RunEndsCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startCases(); }
    void init() { fresh(); }
    void cleanupTestCase() { endCases(); }
    void fullDiskAtTheEnd();
    void fullDiskDuringARun();
    void remoteDarkRefused_data();
    void remoteDarkRefused();
    void remoteStopEndsARemoteDark();
    void detectorLengthChangePauses();
};

// The rows fit, the end does not: the run ends with an error naming the
// file and the reason, told before the file's end and the run's end; once
// there is room the file's end is written on its own.
void TestRunEnds::fullDiskAtTheEnd()
{
    if (!disk->mounted)
        QSKIP("a tmpfs cannot be mounted here");
    const QString file = disk->path + "/end.dat";
    fillRunPage(mw.get(), "x.dat", 3, 0.1);
    const int s0 = sent.size();
    const qsizetype l0 = log().size();
    QCOMPARE(ask("SetXafsFileName", "disk/end.dat"), QString("Ok:"));
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QVERIFY(mw->inMeas);
    // After the last row, before the end.
    QVERIFY(onTick(mw->MeasTimer, [&] { return mw->MeasStage >= 3 && mw->MeasP >= 6 && disk->fill(); }));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 20000);
    if (!shots.isEmpty()) {
        QTest::qWait(500);
        mw->grab().save(shots + "/run-ended-with-an-error.png");
        disk->empty();
        QSKIP("the picture only (run this case alone)");
    }
    QCOMPARE(dataRows(file).size(), 6);
    QVERIFY(readLines(file).join('\n').contains("%001%"));

    const QString now = log().mid(l0);
    QVERIFY2(now.contains("The Measurement has ended with an error: not finished: [" + file
                          + "] (No space left on device)"),
             qPrintable(now));
    QVERIFY(!now.contains("The Measurement has Finished"));
    QVERIFY(!now.contains("Meas: Finished"));
    QVERIFY(mw->statusBar()->currentMessage().contains("No space left on device"));
    const QStringList ev = eventsSince(s0);
    const qsizetype err = ev.indexOf(QRegularExpression("^ErrXafsMeas .*" + QRegularExpression::escape(file)
                                                        + ".*No space left on device.*"));
    QVERIFY2(err >= 0, qPrintable(ev.join('\n')));
    QVERIFY(err < ev.indexOf("NewFileEnd " + file));
    QVERIFY(err < ev.indexOf("EndMeas"));

    disk->empty();
    QTRY_VERIFY_WITH_TIMEOUT(!readLines(file).join('\n').contains("%00"), 15000);
    const QStringList lines = readLines(file);
    QVERIFY2(QRegularExpression(" - \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$").match(lines.value(1)).hasMatch(),
             qPrintable(lines.value(1)));
    QCOMPARE(dataRows(file).size(), 6);
    QVERIFY(log().contains("The end of the data file [" + file + "] is written now."));
    // The info file's end record too (kept, when the page it ends in was
    // full), once, after what it held.
    const QString info = disk->path + "/end.info";
    QTRY_VERIFY_WITH_TIMEOUT(readLines(info).join('\n').contains("End Date"), 15000);
    QCOMPARE(readLines(info).filter(QRegularExpression("^End Date")).size(), 1);
    QVERIFY(readLines(info).indexOf(QRegularExpression("^Start Date Time.*"))
            < readLines(info).indexOf(QRegularExpression("^End Date.*")));
    const QString infoTold = "The end record of the info file [" + info + "] could not be written: ";
    QVERIFY(!now.contains(infoTold) || now.contains(infoTold + "No space left on device. It is kept"));
    QVERIFY(mw->PendingHeadPatches.isEmpty());
}

// velmar-remote prints the pause with the system's reason, and once there
// is room again and the run is resumed, the file's path.
void TestRunEnds::fullDiskDuringARun()
{
    if (!disk->mounted)
        QSKIP("a tmpfs cannot be mounted here");
    const QString file = disk->path + "/mid.dat";
    // Rows enough to need a second page of the disk: long ones.
    fillRunPage(mw.get(), "x.dat", 20, 0.02);
    mw->conds->SelAddInfos->setChecked(true);
    QProcess c;
    c.start(VELMAR_REMOTE_BIN, {"--port", QString::number(client.serverPort()), "--keys", keys.path(),
                                "--wait", "60", "disk/mid.dat"});
    QTRY_VERIFY_WITH_TIMEOUT(mw->inMeas && dataRows(file).size() >= 2, 15000);
    QVERIFY(disk->fill());
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += c.readAllStandardError()).contains("paused:"), 30000);
    QVERIFY2(err.contains("Can't write the data file [" + file.toUtf8() + "] (No space left on device)"),
             err.constData());
    QVERIFY(!err.contains("Unknown error"));
    QVERIFY(mw->inPause);
    const int rows = int(dataRows(file).size());
    QVERIFY2(rows >= 2 && rows < 40, qPrintable(QString::number(rows)));

    disk->empty();
    if (mw->DataWriteErrBox)
        mw->DataWriteErrBox->hide();
    mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(c.state() == QProcess::NotRunning, 60000);
    err += c.readAllStandardError();
    QVERIFY2(c.exitCode() == 0, err.constData());
    QCOMPARE(QFileInfo(QString::fromUtf8(c.readAllStandardOutput()).trimmed()).canonicalFilePath(),
             QFileInfo(file).canonicalFilePath());
    mw->conds->SelAddInfos->setChecked(false);
    QCOMPARE(dataRows(file).size(), 40);
    QVERIFY(!readLines(file).join('\n').contains("%00"));
}

void TestRunEnds::remoteDarkRefused_data()
{
    QTest::addColumn<bool>("beforeRun"); // asked as the dark before a remote start
    QTest::addColumn<bool>("autoShutter");
    QTest::addColumn<bool>("counterAway");
    QTest::addColumn<QString>("reason");
    QTest::newRow("shutter not automatic")
        << false << false << false << "Dark Measurement cannot Start : the shutter is not automatic";
    QTest::newRow("a disabled sensor")
        << false << true << true << "Dark Measurement cannot Start : (%1) is disabled";
    QTest::newRow("before a run, shutter not automatic")
        << true << false << false << "Dark Measurement cannot Start : the shutter is not automatic";
}

// Answered "Er:" with the reason, logged under the dark measurement's
// name; nothing is left running and the next request is served.
void TestRunEnds::remoteDarkRefused()
{
    QFETCH(bool, beforeRun);
    QFETCH(bool, autoShutter);
    QFETCH(bool, counterAway);
    QFETCH(QString, reason);
    reason = reason.arg(mw->I0Unit->Name);
    fillRunPage(mw.get(), "dark.dat", 2, 0.1);
    mw->AutoShutter->setChecked(autoShutter);
    if (counterAway) {
        QVERIFY(simSays("counter", "SimLeave", "3000"));
        QTRY_VERIFY_WITH_TIMEOUT(!mw->I0Unit->Enable, 5000);
    }
    if (beforeRun) {
        mw->MeasBackBeforeMeas->setChecked(true);
        QCOMPARE(ask("XafsMeasStart"), "Er: Background level could not be measured. " + reason);
        QVERIFY(!mw->inMeas);
    } else {
        QCOMPARE(ask("MeasDark"), "Er: " + reason);
    }
    QVERIFY(!mw->inMeasDark);
    // The log page keeps the last lines only: these are among them.
    const QString now = log();
    QVERIFY2(now.contains(reason), qPrintable(now.right(2000)));
    QVERIFY(!now.contains("Scan cannot Start"));
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    QCOMPARE(ask("SetMeasDarkTime", "2"), QString("Ok:"));
}

// A remote stop ends the remote dark measurement at once: no dark value is
// taken, the shutter opens again, the client is told.
void TestRunEnds::remoteStopEndsARemoteDark()
{
    fillRunPage(mw.get(), "dark.dat", 2, 0.1);
    mw->AutoShutter->setChecked(true);
    QCOMPARE(ask("SetMeasDarkTime", "1000"), QString("Ok:"));
    const int s0 = sent.size();
    QCOMPARE(ask("MeasDark"), QString("Ok:"));
    QVERIFY(mw->inMeasDark);
    QTRY_VERIFY_WITH_TIMEOUT(mw->DarkStage >= 3, 10000);
    QCOMPARE(ask("XafsMeasStop"), QString("Ok:"));
    QVERIFY(!mw->inMeasDark);
    QVERIFY(eventsSince(s0).contains(
        "ErrDarkMeas The dark measurement is stopped: no dark value was taken."));
    QVERIFY(!eventsSince(s0).contains("EndDarkMeas"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MShutter->Value.toInt(), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(mw->I0Unit).isEmpty(), 5000);
    // Nothing is left that refuses the next one.
    QCOMPARE(ask("MeasDark"), QString("Ok:"));
    QVERIFY(mw->inMeasDark);
    QCOMPARE(ask("XafsMeasStop"), QString("Ok:"));
    QVERIFY(!mw->inMeasDark);
    QCOMPARE(ask("SetMeasDarkTime", "1"), QString("Ok:"));
}

// A length the unit was not set up with: the run pauses naming the
// detector and the length; back to the old length and resumed, it ends.
void TestRunEnds::detectorLengthChangePauses()
{
    AUnitSFluo *u = mw->SFluos.value(0);
    QVERIFY(u);
    QTRY_COMPARE_WITH_TIMEOUT(u->dLinkState(), AUnitSFluo::Connected, 10000);
    const qint64 len = u->MCALength;
    fillRunPage(mw.get(), "ssdlen.dat", 3, 0.1);
    mw->SFluoUseButtons[0]->setChecked(true);
    const int s0 = sent.size();
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QVERIFY(mw->inMeas);
    // MeasP counts this run's points from its stage 3 on.
    QVERIFY(onTick(mw->MeasTimer, [&] { return mw->MeasStage >= 3 && mw->MeasP >= 2; }));
    QVERIFY(simSays(u->Driver, "SimLength", "1024"));
    // A unit's fault waits in its own stage, a refused row where it was.
    QTRY_VERIFY_WITH_TIMEOUT(mw->inPause, 20000);
    QVERIFY(mw->inMeas);
    const QString now = log();
    const QString told = QString("%1 changed its MCA length to 1024 pixels").arg(u->label());
    QVERIFY2(now.contains(told), qPrintable(now.right(2000)));
    QVERIFY(!now.contains("did not answer"));
    QVERIFY(eventsSince(s0).filter(QRegularExpression("^ErrXafsMeas " + QRegularExpression::escape(told)
                                                      + ".*the measurement is paused\\.$"))
                .size()
            == 1);
    QCOMPARE(u->MCALength, len);

    QVERIFY(simSays(u->Driver, "SimLength", QString::number(len)));
    if (mw->MeasFaultBox)
        mw->MeasFaultBox->hide();
    mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(dataRows(work.filePath("ssdlen.dat")).size(), 6);
}

QTEST_MAIN(TestRunEnds)
#include "tst_runends.moc"
