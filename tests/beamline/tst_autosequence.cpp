// Sequence scripts on the simulated beamline: the two built-in calibration
// scripts run from their buttons to their end and write the detector's
// spectra; the starts that are refused.
#include "beamline/AutoSeqBench.h"
#include "sfluo/aMCASet.h"

#include <QCryptographicHash>

class TestAutoSequence : public AutoSeqBench
{
    Q_OBJECT

private slots:
    void initTestCase() { benchUp(); }
    void init() { benchIdle(); }
    void cleanupTestCase() { benchDown(); }
    void builtInScriptsWriteTheirFiles_data();
    void builtInScriptsWriteTheirFiles();
    void refusedStarts();
    void replacingAFileIsAsked();
    void recordSavesTheDetectorsSpectra();
    void recordWithoutSpectraPauses_data();
    void recordWithoutSpectraPauses();
};

namespace {
// The counts of every channel of a spectrum file, as one digest.
QByteArray countsDigest(const aMCASet &set)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int c = 0; c < set.chs; c++)
        h.addData(QByteArrayView(reinterpret_cast<const char *>(set.channel(c).counts.get()),
                                 qsizetype(set.channel(c).length) * 4));
    return h.result();
}

quint64 total(const aMCASet &set)
{
    quint64 n = 0;
    for (int c = 0; c < set.chs; c++)
        for (int j = 0; j < set.channel(c).length; j++)
            n += set.channel(c).counts[j];
    return n;
}
} // namespace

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
// after it; every spectrum file holds a spectrum the detector (S021)
// measured, of its length and channel count, one different from the
// others, with the I0 read beside it (never the one left from before);
// the dead-time script's table has a row of three readings per attenuator.
void TestAutoSequence::builtInScriptsWriteTheirFiles()
{
    QFETCH(bool, deadTime);
    QFETCH(QStringList, spectra);
    QPushButton *b = deadTime ? mw->DTAutoCalib : mw->SSDEngAutoCalib;
    QVERIFY(b->isEnabled());
    QCOMPARE(b->text(), QString("Auto Carib."));
    // A reading from before the script.
    mw->I0Unit->Value = "987654321";
    const double stale = mw->I0Unit->valuePerTime();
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
    const AUnitSFluo *u = mw->SFluos[0];
    QSet<QByteArray> different;
    for (const QString &f : spectra) {
        const QStringList l = readLines(work.filePath(f));
        QVERIFY2(!l.isEmpty() && l[0].startsWith("# Velmar MCA Ver. 1 measured by auto Sequence"),
                 qPrintable(f));
        QVERIFY(l.contains("# Sensor ID    : S021"));
        aMCASet set;
        QVERIFY2(set.load(work.filePath(f)), qPrintable(set.lastError));
        QCOMPARE(set.length, int(u->MCALength));
        QCOMPARE(set.chs, int(u->SSDChs));
        QVERIFY2(total(set) > 0, qPrintable(f));
        different << countsDigest(set);
        QVERIFY2(set.I0 > 0 && set.I0 != stale,
                 qPrintable(QString("%1: I0 %2").arg(f).arg(set.I0)));
    }
    QCOMPARE(different.size(), spectra.size());
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
    // Changer moves of a script give the data files no extra name text.
    QVERIFY(mw->SampleNoExt.isEmpty());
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
        // The head's I0 is the I0 of this attenuator's row, per second.
        aMCASet set;
        QVERIFY(set.load(work.filePath(spectra[i])));
        const double i0 = mw->I0Unit->perTime(v[0].toDouble(), 30);
        QVERIFY2(std::abs(set.I0 - i0) <= 1e-5 * std::abs(i0),
                 qPrintable(QString("%1: %2 against %3").arg(spectra[i]).arg(set.I0).arg(i0)));
    }
    // The last attenuator reached: holder 15, 13 spacings of 0.5 mm past
    // the centre holder (index 1).
    QCOMPARE(motorOf(mw.get(), attenX)->Value.toInt(), 6500);
}

void TestAutoSequence::refusedStarts()
{
    // A second script while one runs.
    writeFile("wait.seq",
              {"MEASURE CLEAR", "MEASURE SENS S000", "MEASURE DTIME 100", "MEASURE MEASURE"});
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
    QVERIFY(mw->statusBar()->currentMessage().contains("is not run"));
    QVERIFY(log().contains(
        "The sequence script [SSDEngAutoCalib.seq] is not run: it is not a plain file."));
    QVERIFY(QDir(work.path()).rmdir("SSDEngAutoCalib.seq"));
    // The measuring set holds at most 100 sensors.
    QStringList many {"MEASURE CLEAR"};
    for (int i = 0; i < 101; i++)
        many << "MEASURE SENS S000";
    writeFile("many.seq", many);
    QVERIFY(mw->StartAutoSequence("many.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QCOMPARE(mw->SeqUnits.count(), 100);
    QVERIFY(log().contains(
        "The sensor I0 [S000] is not measured: a script measures at most 100 sensors."));
    writeFile("clear.seq", {"MEASURE CLEAR"});
    QVERIFY(mw->StartAutoSequence("clear.seq"));
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    // Names outside the working directory are not written.
    writeFile("out.seq",
              {"FILE WRITE ../seq-outside.dat x", "FILE WRITE /tmp/seq-abs-outside.dat x",
               "MEASSSD RECORD ../seq-outside.mca"});
    QVERIFY(mw->StartAutoSequence("out.seq"));
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(!QFile::exists(work.filePath("../seq-outside.dat")));
    QVERIFY(!QFile::exists("/tmp/seq-abs-outside.dat"));
    QVERIFY(!QFile::exists(work.filePath("../seq-outside.mca")));
    for (const QString &name :
         {"../seq-outside.dat", "/tmp/seq-abs-outside.dat", "../seq-outside.mca"})
        QVERIFY(log().contains(QString("The script's file [%1] is refused: only a name inside the "
                                       "working directory is taken.")
                                   .arg(name)));
}

// A file a script would write anew is kept unless the user says yes; the
// script waits on the question, and a no stops it. A file the script
// wrote itself is not asked about again.
void TestAutoSequence::replacingAFileIsAsked()
{
    writeFile("kept.dat", {"old"});
    writeFile(
        "r.seq",
        {"FILE WRITE kept.dat new", "FILE WRITE kept.dat newer", "FILE APPEND kept.dat more"});
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QVERIFY(mw->StartAutoSequence("r.seq"));
        QTRY_VERIFY(mw->SeqReplaceBox && mw->SeqReplaceBox->isVisible());
        QVERIFY(mw->SeqReplaceBox->text().contains("kept.dat"));
        QTest::qWait(200);
        QVERIFY(mw->isAutoSequenceRunning());
        QCOMPARE(readLines("kept.dat"), QStringList {"old"});
        mw->SeqReplaceBox->button(answer)->click();
        QTRY_VERIFY(!mw->isAutoSequenceRunning());
        QVERIFY(!mw->SeqReplaceBox->isVisible());
    }
    QCOMPARE(readLines("kept.dat"), (QStringList {"newer", "more"}));
    QVERIFY(log().contains("The file [kept.dat] is kept: the sequence script is stopped."));
}

// The spectra the detector sent to the script, channel by channel as the
// detector holds them, and no I0 when the script read none (not the one an
// earlier script read).
void TestAutoSequence::recordSavesTheDetectorsSpectra()
{
    writeFile("i0.seq",
              {"MEASURE CLEAR", "MEASURE SENS S000", "MEASURE DTIME 1", "MEASURE MEASURE"});
    QVERIFY(mw->StartAutoSequence("i0.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QVERIFY(mw->SeqI0 > 0);
    QFile::remove(work.filePath("rec.dat"));
    writeFile("rec.seq", {"MEASSSD MEAS REAL 1", "MEASSSD RECORD rec.dat"});
    QVERIFY(mw->StartAutoSequence("rec.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QVERIFY(!mw->SeqFaultPaused);
    const AUnitSFluo *u = mw->SFluos[0];
    aMCASet set;
    QVERIFY2(set.load(work.filePath("rec.dat")), qPrintable(set.lastError));
    QCOMPARE(set.chs, int(u->SSDChs));
    QCOMPARE(set.length, int(u->MCALength));
    QCOMPARE(set.I0, -1.0);
    for (int c = 0; c < set.chs; c++) {
        const quint32 *live = u->getAMCA(c);
        QVERIFY(live);
        for (int j = 0; j < set.length; j++)
            if (set.channel(c).counts[j] != live[j])
                QFAIL(qPrintable(QString("channel %1 pixel %2: %3 saved, %4 measured")
                                     .arg(c)
                                     .arg(j)
                                     .arg(set.channel(c).counts[j])
                                     .arg(live[j])));
    }
    QVERIFY(total(set) > 0);
}

void TestAutoSequence::recordWithoutSpectraPauses_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("told");
    QTest::newRow("nothing measured since the start")
        << QStringList {"MEASURE CLEAR", "MEASURE SENS S006", "MEASURE DTIME 1", "MEASURE MEASURE",
                        "MEASSSD RECORD none.dat"}
        << "The statement [MEASSSD RECORD none.dat]: SSD [S021] has measured no spectrum in this "
           "script: the sequence script is paused.";
    QTest::newRow("a unit that is not a detector")
        << QStringList {"MEASSSD MEAS REAL 1", "MEASSSD RECORD none.dat S006"}
        << "The statement [MEASSSD RECORD none.dat S006]: Keithley 6485 [S006] is not a "
           "fluorescence detector: the sequence script is paused.";
}

// Paused on the statement, in a box of the window, and nothing written;
// Stop ends the script.
void TestAutoSequence::recordWithoutSpectraPauses()
{
    QFETCH(QStringList, script);
    QFETCH(QString, told);
    QFile::remove(work.filePath("none.dat"));
    writeFile("none.seq", script);
    QVERIFY(mw->StartAutoSequence("none.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->SeqFaultBox && mw->SeqFaultBox->isVisible(), 10000);
    QVERIFY(mw->isAutoSequenceRunning() && mw->SeqFaultPaused);
    QCOMPARE(mw->SeqFaultBox->parentWidget(), mw.get());
    QVERIFY2(mw->SeqFaultBox->informativeText() == told,
             qPrintable(mw->SeqFaultBox->informativeText()));
    QVERIFY(log().contains(told));
    QVERIFY(!QFile::exists(work.filePath("none.dat")));
    for (QAbstractButton *b : mw->SeqFaultBox->buttons())
        if (mw->SeqFaultBox->buttonRole(b) == QMessageBox::RejectRole)
            b->click();
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
}

QTEST_MAIN(TestAutoSequence)
#include "tst_autosequence.moc"
