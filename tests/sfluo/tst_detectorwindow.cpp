// Two detectors (19 and 7 channels) through the main window against
// velmar-sim: one set-up page each, the high voltage of the one that has
// it, a monitor run as another client of the server sees it (execution-log
// events, the end event, the lock, the I0 read while integrating, the saved
// spectra), the questions before a saved spectrum replaces a file and the
// stop of a monitor run by an XAFS start.
#include "core/ExecLog.h"
#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
QByteArray bytesOf(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDetectorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onePagePerDetector();
    void highVoltageOfTheSecond();
    void lowerLimitsReachTheDetectors();
    void monitorRunAsOthersSeeIt();
    void savesAskBeforeReplacing_data();
    void savesAskBeforeReplacing();
    void i0RecordGivesUpOnAStuckCounter();
    void xafsStartStopsTheMonitor();
    void mapBrowserFollowsTheDetector();
    void remoteStartDoesNotWaitOnTheRangeWarning();

private:
    QStringList eventsSince(int from) const { return events.mid(from); }
    // The other client's question to a driver and its answer.
    QString ask(const QString &driver, const QString &cmd, const QString &arg);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    Stars client;
    QStringList events; // the window's events as the other client gets them
};

void TestDetectorWindow::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    // The first detector's lower limits from a table of the folder, the
    // second's from the built-in 7-channel table.
    writeFile("SSDLowLimits.txt", {"# ch eV", "3 120", "4 300"});
    QVERIFY(writeBuiltInDefWith(
        "SENSOR SSD  S031 GENERAL \"SSD7\" ssd7 \"\" cnt YES S031 \\\n"
        "       7 1024 20.0 DType7Ch KeV2MCApix.txt 7SDDLowLimits.txt SSDPreAMPGains.txt YES YES\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable, 10000);
    QCOMPARE(mw->SFluos.size(), 2);
    for (AUnitSFluo *u : mw->SFluos)
        QTRY_VERIFY_WITH_TIMEOUT(u->Enable && u->dLinkState() == AUnitSFluo::Connected, 10000);

    connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) {
        if (m.FromNode == "Velmar" && m.Cmd.startsWith("_Ev"))
            events << m.Cmd.mid(3) + (m.Val.isEmpty() ? QString() : " " + m.Val);
    });
    QVERIFY(otherClientOn(client, port, keys.path()));
    bool following = false;
    const QMetaObject::Connection c = connect(&client, &Stars::AnyMsg, this, [&following](const SMsg &m) {
        if (m.Cmd == "@flgon")
            following = true;
    });
    client.SendCMD("RClient", "System", "flgon", "Velmar");
    QTRY_VERIFY_WITH_TIMEOUT(following, 5000);
    disconnect(c);
}

void TestDetectorWindow::cleanupTestCase()
{
    client.deleteLater();
    closeWindowAndSim(mw, sim, oldCwd);
}

QString TestDetectorWindow::ask(const QString &driver, const QString &cmd, const QString &arg)
{
    return replyTo(client, "RClient", driver, cmd, arg);
}

// "SetUp <name>" for each SSD line, each with its unit, view, calibration
// for its own channel count and length, and the HV button only where the
// line asks for it.
void TestDetectorWindow::onePagePerDetector()
{
    QCOMPARE(mw->SetUpSFluos.size(), 2);
    QStringList titles;
    for (int i = 0; i < mw->MainTab->count(); i++)
        titles << mw->MainTab->tabText(i);
    QVERIFY2(titles.contains("SetUp SSD") && titles.contains("SetUp SSD7"), qPrintable(titles.join('|')));
    const QList<int> chs = {19, 7};
    const QList<qint64> lengths = {2048, 1024};
    for (int i = 0; i < 2; i++) {
        SetUpSFluo *p = mw->SetUpSFluos[i];
        QCOMPARE(p->SFluo(), mw->SFluos[i]);
        QCOMPARE(p->SFluo()->SSDChs, chs[i]);
        QTRY_COMPARE_WITH_TIMEOUT(p->SFluo()->MCALength, lengths[i], 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p->mcaView->length, int(lengths[i]), 5000);
        QCOMPARE(p->k2p->channels(), chs[i]);
        QCOMPARE(p->dLinkStat->text(), QString("Connected"));
        QCOMPARE(p->HVOn->isVisibleTo(p), i == 1);
    }
}

void TestDetectorWindow::highVoltageOfTheSecond()
{
    SetUpSFluo *p = mw->SetUpSFluos[1];
    showPageOf(p);
    QCOMPARE(p->HVOn->text(), QString("HV-On"));
    p->HVOn->click();
    QTRY_COMPARE_WITH_TIMEOUT(p->HVOn->text(), QString("HV-Off"), 5000);
    p->HVOn->click();
    QTRY_COMPARE_WITH_TIMEOUT(p->HVOn->text(), QString("HV-On"), 5000);
    // The first detector's button stayed hidden and untouched.
    QVERIFY(!mw->SetUpSFluos[0]->HVOn->isVisibleTo(mw->SetUpSFluos[0]));
}

// Sent once the server is reached (the panels are set up before): the
// pixel of each limit on the channel's own calibration.
void TestDetectorWindow::lowerLimitsReachTheDetectors()
{
    const KeV2Pix *k1 = mw->SetUpSFluos[0]->k2p, *k2 = mw->SetUpSFluos[1]->k2p;
    QCOMPARE(ask("ssd", "GetThreshold", "3"), QString::number(k1->keV2pix(3, 0.12)));
    QCOMPARE(ask("ssd", "GetThreshold", "4"), QString::number(k1->keV2pix(4, 0.3)));
    QCOMPARE(ask("ssd", "GetThreshold", "5"), QString("0"));
    QVERIFY(k1->keV2pix(3, 0.12) > 0);
    for (int ch = 0; ch < 7; ch++)
        QCOMPARE(ask("ssd7", "GetThreshold", QString::number(ch)), QString::number(k2->keV2pix(ch, 0.05)));
}

// A real-time run of the 7-channel detector: the other client sees the
// execution-log states 2, 3, 1 of this panel only, then the end event; the
// detector is held for the run only; I0 is read once, under its own lock;
// the spectra are saved, a bare file name under the data root.
void TestDetectorWindow::monitorRunAsOthersSeeIt()
{
    SetUpSFluo *p = mw->SetUpSFluos[1];
    AUnitSFluo *u = mw->SFluos[1];
    showPageOf(p);
    QVERIFY(QDir(work.path()).mkpath("data"));
    const QString oldRoot = mw->conds->DataRoot->text();
    mw->conds->DataRoot->setText(work.filePath("data"));
    const QString file = work.filePath("data/ssd7.dat");
    p->MCARecFile->setText("ssd7.dat");
    p->SelRealTime->setChecked(true);
    p->PresetTime->setText("0.5");
    const int e0 = int(events.size());
    bool i0HeldAsRecord = false;
    QMetaObject::Connection watch = connect(mw->I0RecTimer, &QTimer::timeout, this, [&] {
        if (mw->UUnits->ownerOf(mw->I0Unit) == "Record I0")
            i0HeldAsRecord = true;
    });
    p->MCAStart->click();
    QVERIFY(p->isMCARunning());
    QCOMPARE(mw->UUnits->ownerOf(u), QString("MCA Monitor"));
    QVERIFY(mw->UUnits->ownerOf(mw->SFluos[0]).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!p->isMCARunning(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(eventsSince(e0).contains("EndMCAIntegrate"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->LogMsgs->toPlainText().contains("Measured I0 : "), 10000);
    disconnect(watch);
    QVERIFY(i0HeldAsRecord);
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    QVERIFY(mw->UUnits->ownerOf(u).isEmpty());
    QVERIFY(p->viewRealTime >= 0.5);

    const QStringList states = eventsSince(e0).filter("ExecLog ");
    QCOMPARE(states, QStringList({"ExecLog MCA_M:1 2", "ExecLog MCA_M:1 3", "ExecLog MCA_M:1 1"}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 5000);
    QCOMPARE(p->MCARecFile->text(), file);
    mw->conds->DataRoot->setText(oldRoot);
}

void TestDetectorWindow::savesAskBeforeReplacing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::newRow("run, Don't over write") << "run" << false;
    QTest::newRow("run, OK Over write") << "run" << true;
    QTest::newRow("Rec, Don't over write") << "rec" << false;
    QTest::newRow("Rec, OK Over write") << "rec" << true;
    QTest::newRow("run stopped while asking, started again") << "stopped" << false;
    QTest::newRow("run, another name typed meanwhile") << "renamed" << true;
    QTest::newRow("run, the file made meanwhile") << "made" << false;
}

// A file made by hand before a preset run or a "Rec": the question names
// it and nothing is written (nor integrated) before the answer; "Don't
// over write" leaves it byte for byte, "OK Over write" saves the spectra
// into it. The run saves into the file of its start; one that came to be
// there during the run is asked about at the end; a stop while asking
// leaves no question behind.
void TestDetectorWindow::savesAskBeforeReplacing()
{
    QFETCH(QString, how);
    QFETCH(bool, ok);
    SetUpSFluo *p = mw->SetUpSFluos[1];
    showPageOf(p);
    const QString file = work.filePath(QString("%1%2.dat").arg(how).arg(ok));
    const QString other = work.filePath(QString("%1%2-other.dat").arg(how).arg(ok));
    const bool byHand = how != "renamed" && how != "made";
    if (byHand)
        writeFile(file, {"made by hand"});
    writeFile(other, {"made by hand too"});
    QByteArray before = bytesOf(file);
    const QByteArray otherBefore = bytesOf(other);
    p->MCARecFile->setText(file);
    p->SelRealTime->setChecked(true);
    p->PresetTime->setText("0.3");
    const auto answer = [&](QMessageBox *box) {
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString("File [%1] Over Write ?").arg(QFileInfo(file).fileName()));
        buttonOf(box, ok ? "OK Over write" : "Don't over write")->click();
        QVERIFY(!box->isVisible());
    };
    if (how == "rec") {
        p->MCARec->click();
        QCOMPARE(bytesOf(file), before);
        p->MCARecFile->setText(other);
        answer(p->recOverWriteBox);
    } else {
        p->MCAStart->click();
        QVERIFY(p->isMCARunning());
        if (byHand) {
            QVERIFY(p->overWriteBox->isVisible());
            QTest::qWait(300);
            QCOMPARE(p->mcaStage, 0);
            QCOMPARE(bytesOf(file), before);
            if (how == "stopped") {
                p->MCAStart->click();
                QVERIFY(!p->isMCARunning());
                QVERIFY(!p->overWriteBox->isVisible());
                p->MCAStart->click();
                QVERIFY(p->isMCARunning());
            }
            answer(p->overWriteBox);
        } else if (how == "renamed") {
            p->MCARecFile->setText(other);
        } else {
            writeFile(file, {"made by hand meanwhile"});
            before = bytesOf(file);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!p->isMCARunning(), 20000);
        if (how == "made")
            answer(p->recOverWriteBox);
    }
    if (ok)
        QVERIFY(readLines(file).value(0).endsWith(" measured by SSD set up"));
    else
        QCOMPARE(bytesOf(file), before);
    QCOMPARE(bytesOf(other), otherBefore);
}

// The I0 counter does not answer: the recording gives up after its second
// and the margin, says which unit and command, and frees the counter; the
// monitor run itself ends as usual.
void TestDetectorWindow::i0RecordGivesUpOnAStuckCounter()
{
    const int margin = WaitGuard::MarginMs;
    WaitGuard::MarginMs = 300;
    SetUpSFluo *p = mw->SetUpSFluos[1];
    p->MCARecFile->clear();
    p->SelRealTime->setChecked(true);
    p->PresetTime->setText("0.3");
    mw->stars->SendCMD("", "counter.0", "SimStuck", "1");
    QTest::qWait(100);
    p->MCAStart->click();
    QVERIFY(p->isMCARunning());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->I0RecTimer->isActive(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->LogMsgs->toPlainText().contains("the I0 recording is stopped."), 5000);
    const QStringList lines = mw->LogMsgs->toPlainText().split('\n').filter("the I0 recording is stopped.");
    QVERIFY2(lines.last().contains("S000") && lines.last().contains("GetValue"), qPrintable(lines.last()));
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!p->isMCARunning(), 10000);
    mw->stars->SendCMD("", "counter.0", "SimStuck", "0");
    WaitGuard::MarginMs = margin;
    QTRY_VERIFY_WITH_TIMEOUT(!mw->I0Unit->IsBusy && !mw->I0Unit->IsBusy2, 10000);
}

// An XAFS start that uses the detector stops its monitor run first and
// takes the detector; the run then goes on and is stopped.
void TestDetectorWindow::xafsStartStopsTheMonitor()
{
    SetUpSFluo *p = mw->SetUpSFluos[1];
    AUnitSFluo *u = mw->SFluos[1];
    p->MCARecFile->clear();
    p->SelRealTime->setChecked(false);
    p->SelLiveTime->setChecked(false);
    p->MCAStart->click();
    QVERIFY(p->isMCARunning());
    QTRY_VERIFY_WITH_TIMEOUT(p->mcaStage == 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(mw->I0Unit).isEmpty(), 10000);

    fillRunPage(mw.get(), work.filePath("withssd.dat"), 3, 0.2);
    mw->SFluoUseButtons[1]->setChecked(true);
    const int e0 = int(events.size());
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->inMeas);
    QVERIFY(!p->isMCARunning());
    QCOMPARE(mw->execLog->status().value(p->execLogKey()), 1);
    QCOMPARE(mw->UUnits->ownerOf(u), QString("XAFS Measurement"));
    goOnAtStartQuestions(mw.get());
    // The whole-spectrum ROIs of the set-up are wider than 2 keV: the run
    // waits on the range warning until it is answered.
    QTRY_VERIFY_WITH_TIMEOUT(p->roiRangeBox->isVisible(), 10000);
    QCOMPARE(p->roiRangeBox->text(), QString("SSD7 : ROI is too wide for CHs : 0, 1, 2, 3, 4, 5, 6"));
    QVERIFY(p->roiCheckPending);
    QTest::qWait(300);
    QCOMPARE(mw->MeasP, 0);
    p->roiRangeBox->buttons().first()->click();
    QVERIFY(!p->roiCheckPending);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP >= 1, 20000);
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    buttonOf(mw->StopMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas);
    QVERIFY(mw->UUnits->ownerOf(u).isEmpty());
    const QStringList ev = eventsSince(e0);
    QVERIFY(ev.indexOf("ExecLog MCA_M:1 1") >= 0);
    QVERIFY(ev.indexOf("ExecLog MCA_M:1 1") < ev.indexOf("StartMeas"));
    mw->SFluoUseButtons[1]->setChecked(false);
}

// The 2D page's browser over the 7-channel detector: with "ReCalc On
// Time" a typed ROI integrates the map again; a pointed cell's spectrum
// goes into the panel's view; "Load MCAs" goes through the window.
void TestDetectorWindow::mapBrowserFollowsTheDetector()
{
    SetUpSFluo *p = mw->SetUpSFluos[1];
    AUnitSFluo *u = mw->SFluos[1];
    S2DB *b = mw->S2DBase;
    b->s2dInfo.valid = b->s2dInfo.measFluo = true;
    b->s2dInfo.sensor = u;
    b->s2dInfo.scanMode = 0;
    b->s2dInfo.points = {2, 0, 0};
    b->ui->S2DV->setRange(0, -0.5, 1, 1, 2, 1);
    const int len = int(u->MCALength);
    QVERIFY(b->mcaMap.New(2, 1, len, u->SSDChs));
    for (int ix = 0; ix < 2; ix++) {
        aMCASet *set = b->mcaMap.aPoint(ix, 0);
        for (int c = 0; c < u->SSDChs; c++) {
            aCH &ch = set->channel(c);
            ch.ensure();
            for (int j = 0; j < len; j++) {
                ch.energy[j] = p->k2p->pix2keV(c, j);
                ch.counts[j] = quint32((ix + 1) * (j % 7));
            }
        }
        set->valid = set->filled = true;
        b->ui->S2DV->setData(ix, 0, -1);
    }
    showPageOf(p);
    p->ReCalcOnTimeB->setChecked(true);
    p->AutoROIsetAll->setChecked(true);
    p->MCAChSelected(3);
    p->ROIStartInput->setFocus();
    p->ROIStartInput->selectAll();
    QTest::keyClicks(p->ROIStartInput, "100");
    p->ROIEndInput->selectAll();
    QTest::keyClicks(p->ROIEndInput, "106");
    QTRY_VERIFY_WITH_TIMEOUT(b->ui->S2DV->getData(1, 0) > 0, 5000);
    double want = 0;
    for (int c = 0; c < u->SSDChs; c++) {
        const double s = p->k2p->pix2keV(c, u->ROIStart[c].toInt()), e = p->k2p->pix2keV(c, u->ROIEnd[c].toInt());
        for (int j = 0; j < len; j++)
            if (s <= p->k2p->pix2keV(c, j) && p->k2p->pix2keV(c, j) <= e && p->SELBs2->isSelected(c))
                want += 2 * (j % 7);
    }
    QCOMPARE(b->ui->S2DV->getData(1, 0), want);

    b->ShowInfoAtNewPosition(1, 0);
    QCOMPARE(p->mcaBuf[13], quint32(2 * (13 % 7)));

    // "Load MCAs" of a folder without files starts nothing but is asked
    // of the window for this detector.
    QTemporaryDir empty;
    b->LoadMCAs(empty.path());
    QCOMPARE(b->mcaDir, empty.path());
    QVERIFY(!b->loadTimer->isActive());
    p->ReCalcOnTimeB->setChecked(false);
}

// Nobody is there to answer the ROI warning of a remote start: the
// findings go to the log and the run goes on.
void TestDetectorWindow::remoteStartDoesNotWaitOnTheRangeWarning()
{
    SetUpSFluo *p = mw->SetUpSFluos[1];
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(mw->I0Unit).isEmpty(), 10000);
    fillRunPage(mw.get(), work.filePath("remote-ssd.dat"), 3, 0.2);
    mw->SFluoUseButtons[1]->setChecked(true);
    mw->StartStopByRemote = true;
    mw->StartMeasurement();
    QVERIFY(mw->inMeas);
    QVERIFY(!p->roiCheckPending);
    QVERIFY(!p->roiRangeBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(mw->LogMsgs->toPlainText().contains("SSD7 : "), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP >= 1, 20000);
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    buttonOf(mw->StopMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas);
    mw->SFluoUseButtons[1]->setChecked(false);
}

QTEST_MAIN(TestDetectorWindow)
#include "tst_detectorwindow.moc"
