// The fluorescence-detector unit against the simulated detector and its
// data link: start-up traffic, a preset reading with its frame and Ack, the
// link's faults, and the answers of the detector's settings.
#include "SimSSDChannel.h"
#include "core/WaitGuard.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/AUnitSFluo2.h"
#include "sfluo/DetectorLink.h"
#include "sfluo/MCAView.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <cstring>

using namespace sensortest;
using namespace detectorlink;

namespace {

// A unit of chs channels of len pixels that waits a minute for a frame.
void layout(AUnitSFluo &u, int chs, int len)
{
    // The long wait keeps the data-wait timeout, and the NAck it sends, out of tests that pause
    // between pieces of a frame and compare the replies exactly.
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(chs);
    u.setMCALength(len);
    u.setDataWaitTime(60);
}

} // namespace

// The tests work at two levels. Those with a UnitsBench run the unit against the simulated
// detector and look at the commands sent; those with a FakeLink write the frame bytes themselves
// and look at the Ack or NAck that comes back. A few hand parsed answers straight to the unit's
// handlers, with no connection at all.
class TestDetectorUnit : public QObject
{
    Q_OBJECT

private slots:
    void startUpAndReading();
    void throughTheMeasuringSet();
    void twoDetectors();
    void oneChannelAndDiscardedLinks();
    void channelUnits_data();
    void channelUnits();
    void faultsOfTheSimulatedLink_data();
    void faultsOfTheSimulatedLink();
    void framesInPieces();
    void framesOfLayoutsInTurn_data();
    void framesOfLayoutsInTurn();
    void linkEndingInAFrame();
    void layoutChangeDropsThePartialFrame();
    void tailOfACutFrameTellsNoLength();
    void refusedLinkIsRetried();
    void valuesAnswer_data();
    void valuesAnswer();
    void statisticsAndTimes();
    void commandsOfSettings();
    void panelFollowsTheDetector();
    void monitorRuns_data();
    void monitorRuns();
    void monitorStopsOnAStuckDetector();
};

// Initialisation, the link's address, a preset reading, the frame and its
// Ack, the ROI sums.
void TestDetectorUnit::startUpAndReading()
{
    UnitsBench bench;
    QVERIFY(bench.start({detector(4, 1024), thetaAxis()}));
    auto *sim = qobject_cast<SimSSDChannel *>(bench.channel("ssd"));
    QVERIFY(sim);
    // Above the copper K edge of the simulated sample.
    QVERIFY(setEnergy(bench, 9.2));

    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(4);
    QSignalSpy link(&u, &AUnitSFluo::dLinkConnectionStatChanged);
    u.Initialize(bench.stars.get());
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QVERIFY(bench.settle());
    // Takes the commands recorded so far, so that the later call returns only those of the
    // reading.
    const QStringList start = taken(bench);
    for (const char *line : {"Velmar.S021>ssd IsBusy", "Velmar.S021>ssd RunStop",
                             "Velmar.S021>ssd HVStat2", "Velmar.S021>ssd GetDataLinkCh",
                             "Velmar.S021>ssd GetMCALength"})
        QVERIFY2(start.contains(line), line);
    // The state of the detector is asked before the address of its data link.
    QVERIFY(start.indexOf("Velmar.S021>ssd IsBusy") < start.indexOf("Velmar.S021>ssd GetDataLinkCh"));
    // Only the channel count was set by hand; the length is the driver's answer. Each channel's
    // record is a 48-byte header and 4 bytes a pixel, so the frame is 4 * (1024 * 4 + 48) = 16576
    // bytes.
    QCOMPARE(u.MCALength, qint64(1024));
    QCOMPARE(u.MCAsSize, 4 * (1024 * 4 + 48));
    // The first state told is the closed link, so a listener starts from a known state before
    // Connected comes.
    QCOMPARE(link.first().at(0).value<AUnitSFluo::DLinkStat>(), AUnitSFluo::DisConnected);
    QCOMPARE(u.dLinkAddress(), QString("127.0.0.1:%1").arg(sim->linkPort()));

    // The ROI on the sample's K alpha line (copper, about 8.0 keV).
    for (int i = 0; i < 4; i++) {
        u.ROIStart[i] = "780";
        u.ROIEnd[i] = "820";
    }
    u.Stage = 0;
    // InitSensor returns true while it has a further stage to run. Each stage may wait for an
    // answer, so the next call comes only once IsBusy2 is off, and Stage must be 0 before the
    // first.
    while (u.InitSensor())
        QTRY_VERIFY(!u.IsBusy2);
    QTRY_VERIFY(!u.IsBusy2);
    u.SetTime(0.5);
    QTRY_VERIFY(!u.IsBusy2);
    u.Stage = 0;
    // The stages of GetValue0 are driven the same way. The id 7 does not show in the RunStart
    // expected below; with CheckMeasId on, as in throughTheMeasuringSet, the id goes out with the
    // command.
    while (u.GetValue0(7))
        QTRY_VERIFY(!u.IsBusy2);
    // IsBusy stands for the run itself and lasts until the preset time is over, while IsBusy2
    // stands for a command still waiting for its answer.
    QVERIFY(u.IsBusy);
    QTRY_VERIFY_WITH_TIMEOUT(!u.IsBusy, 5000);
    QVERIFY(!sim->isRunning());
    const QStringList run = taken(bench);
    // A RunStop goes out before the preset type and the ROIs, again before the preset value and
    // again before RunStart, so no setting reaches a running detector. The order is part of what
    // is checked.
    QCOMPARE(run.mid(0, 6), QStringList({"Velmar.S021>ssd RunStop", "Velmar.S021>ssd SetPresetType REAL",
                                         "Velmar.S021>ssd SetROIs 780 820 780 820 780 820 780 820",
                                         "Velmar.S021>ssd RunStop", "Velmar.S021>ssd SetPresetValue 0.5",
                                         "Velmar.S021>ssd RunStop"}));
    QCOMPARE(run.at(6), QString("Velmar.S021>ssd RunStart"));

    // Both spies are made before the request, as the frame and its Ack may come as soon as events
    // are handled.
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    QSignalSpy acks(&u, &AUnitSFluo::dLinkAck);
    u.GetValue();
    QVERIFY(frames.wait(5000));
    QCOMPARE(acks.count(), 1);
    // The argument of dLinkAck is true for an Ack and false for a NAck.
    QCOMPARE(acks.first().at(0).toBool(), true);
    QTRY_VERIFY(!u.IsBusy2);
    // Each channel counted its lines; the value is the ROI sums' total.
    quint64 total = 0;
    for (int i = 0; i < 4; i++) {
        const MCAHead h = u.getAMCAHead(i);
        QCOMPARE(h.ch, qint64(i));
        QCOMPARE(h.realTime, 0.5);
        // The live time falls short of the real time by the detector's dead time, so it must lie
        // below the 0.5 s preset, but not far below.
        QVERIFY(h.liveTime < 0.5 && h.liveTime > 0.4);
        quint64 roi = 0, all = 0;
        for (int j = 0; j < 1024; j++) {
            all += u.getAMCAValue(i, j);
            // Both ends of an ROI belong to it: 780 to 820 is 41 pixels. Leaving out the last one
            // here would make the sum differ from countsInROI.
            if (j >= 780 && j <= 820)
                roi += u.getAMCAValue(i, j);
        }
        QCOMPARE(u.countsInROI.at(i), roi);
        QCOMPARE(u.countsAll.at(i), all);
        // More than half of the counts must lie on the line, which also rules out a spectrum of
        // zeros passing the comparisons above.
        QVERIFY2(roi > all / 2, qPrintable(QString("%1 of %2").arg(roi).arg(all)));
        total += roi;
    }
    QCOMPARE(u.Value, QString::number(total));
    // Channel 0 carries the frame's number, channel 1 the run's id; both
    // read as plain channel numbers afterwards.
    QCOMPARE(u.RcvMeasId, 0);
    // One request brought one frame: nothing was sent again.
    QCOMPARE(sim->framesSent(), 1);
}

// A measurement of the detector and one of its channels as the sequences
// run it: one count of the detector, the frame, its Ack, and the channel's
// share of the reading.
void TestDetectorUnit::throughTheMeasuringSet()
{
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 1024), {"SSDP", "ssd", "1", {}}, thetaAxis()}));
    QVERIFY(setEnergy(bench, 9.2));
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    // With the check on, the measurement's id goes out with RunStart and is compared with the one
    // the frame brings back.
    u.CheckMeasId = true;
    for (int i = 0; i < 2; i++) {
        u.ROIStart[i] = "780";
        u.ROIEnd[i] = "820";
    }
    AUnitSFluo2 ch;
    identify(ch, "S022", "SSDP", "ssd", "1");
    // The channel unit is tied to its detector by id and by pointer. It sends no run commands of
    // its own and takes its share when the detector announces a new value.
    ch.HasParent = true;
    ch.PUid = "S021";
    ch.ParentUnit = &u;
    connect(&u, &AUnit0::NewValue, &ch, &AUnitSFluo2::getNewValue);
    u.Initialize(bench.stars.get());
    ch.Initialize(bench.stars.get());
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QVERIFY(bench.settle());
    QVERIFY(taken(bench).contains("Velmar.S022>System flgon ssd.1"));

    MUnits set;
    set.addUnit(&u);
    set.addUnit(&ch);
    // Two units are in the set, but the channel has a parent and is not counted.
    QCOMPARE(set.parentCount(), 1);
    set.clearStage();
    // The set is driven like a single unit: stages cleared, then one call after another until
    // false is returned, each waiting for the answers of the one before.
    while (set.init())
        QTRY_VERIFY(!set.isBusy2());
    QTRY_VERIFY(!set.isBusy2());
    set.setDwellTimes(0.3);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QTRY_VERIFY(!set.isBusy2());
    set.clearStage();
    while (set.getValue0(11))
        QTRY_VERIFY(!set.isBusy2());
    // The run must be over and the answers in before the reading is fetched; asking for the frame
    // earlier would read an unfinished run.
    QTRY_VERIFY_WITH_TIMEOUT(!set.isBusy() && !set.isBusy2(), 5000);
    set.clearStage();
    while (set.getValue())
        QTRY_VERIFY(!set.isBusy2());
    QTRY_VERIFY_WITH_TIMEOUT(!set.isBusy2(), 5000);
    // The id that came back in the frame is the 11 given to getValue0.
    QVERIFY(set.checkMeasId(11));

    const QStringList sent = taken(bench);
    // One start and one frame request serve both units, and the start comes first. A second
    // RunStart from the channel unit would clear the run under way.
    QCOMPARE(sent.count("Velmar.S021>ssd RunStart 11"), 1);
    QCOMPARE(sent.count("Velmar.S021>ssd GetMCAs"), 1);
    QVERIFY(sent.indexOf("Velmar.S021>ssd RunStart 11") < sent.indexOf("Velmar.S021>ssd GetMCAs"));
    QVERIFY(!sent.contains("Velmar.S022>ssd RunStart"));
    QVector<double> v, cps;
    set.readValues(v, cps, false);
    QCOMPARE(v.size(), 2);
    // The values stand in the order the units were added: first the detector's sum over both
    // channels, then the ROI counts of channel 1 alone.
    QCOMPARE(v[0], double(u.countsInROI[0] + u.countsInROI[1]));
    QCOMPARE(v[1], double(u.countsInROI[1]));
    // A real count is asked for, as two zeros would also compare equal.
    QVERIFY(v[1] > 100);
}

// Two detectors share the client: each takes only its own answers and frames.
void TestDetectorUnit::twoDetectors()
{
    // The second detector is a copy of the same definition under another driver name and id, with
    // a layout of its own, so an answer or a frame taken by the wrong unit shows in its length or
    // its channel count.
    SimUnitDef second = detector(3, 128);
    second.driver = "ssd2";
    second.uid = "S031";
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 256), second}));
    AUnitSFluo a, b;
    identify(a, "S021", "SSD", "ssd", "");
    identify(b, "S031", "SSD", "ssd2", "");
    a.setSSDChs(2);
    b.setSSDChs(3);
    a.Initialize(bench.stars.get());
    b.Initialize(bench.stars.get());
    QTRY_COMPARE(a.dLinkState(), AUnitSFluo::Connected);
    QTRY_COMPARE(b.dLinkState(), AUnitSFluo::Connected);
    QVERIFY(bench.settle());
    QCOMPARE(a.MCALength, qint64(256));
    QCOMPARE(b.MCALength, qint64(128));
    QVERIFY(a.dLinkAddress() != b.dLinkAddress());
    // Only b asks for a frame. The spy on a must stay empty, and b must count three channels.
    QSignalSpy fa(&a, &AUnitSFluo::NewMCAsAvailable), fb(&b, &AUnitSFluo::NewMCAsAvailable);
    b.GetMCAs();
    QVERIFY(fb.wait(5000));
    QCOMPARE(fa.count(), 0);
    QCOMPARE(b.countsAll.size(), 3);
    a.GetStat();
    b.GetStat();
    QVERIFY(bench.settle());
    QTRY_VERIFY(!a.IsBusy2 && !b.IsBusy2);
    // The statistics answer has 140 words whatever the channel count: 20 groups of 7 items, as
    // statisticsAndTimes indexes them.
    QCOMPARE(a.stat.size(), 140);
}

// A one-channel detector carries no id: it is not checked, and said once.
// "_DiscardDataLink" events close together reopen the link twice.
void TestDetectorUnit::oneChannelAndDiscardedLinks()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(1);
    u.setMCALength(64);
    // The check is on and an id is set, yet a frame of one channel has no second record to carry
    // it. The unit must neither report a wrong id nor repeat its notice with each frame.
    u.CheckMeasId = true;
    u.MeasId = 5;
    Heard heard(u);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    for (int n = 0; n < 2; n++) {
        u.GetValue();
        // The frames are numbered 0 and 1, since a second frame under the same number would not be
        // taken as a new reading.
        link.send(frameOf(1, 64, 1, quint32(n)));
        QVERIFY(frames.wait(2000));
    }
    QCOMPARE(heard.log.filter("has one channel").size(), 1);
    QVERIFY(!heard.logged("Wrong XafsMeasId"));

    QList<AUnitSFluo::DLinkStat> seen;
    connect(&u, &AUnitSFluo::dLinkConnectionStatChanged, this,
            [&](AUnitSFluo::DLinkStat s) { seen << s; });
    // Three events arrive at once: the first reopens the link immediately and the other two are
    // gathered into one later reopening. The event of another node is left alone.
    for (int i = 0; i < 3; i++)
        u.ReactEvDiscardDataLink(parse("ssd>System _DiscardDataLink"));
    u.ReactEvDiscardDataLink(parse("other>System _DiscardDataLink"));
    // Reopenings, apart from the retries after "No Response".
    const auto reopened = [&] {
        // A failed try tells NoResponse and then Connecting again, so taking the NoResponse count
        // off the Connecting count leaves the reopenings asked for by events. Two Connecting with
        // one NoResponse between them make one reopening.
        return seen.count(AUnitSFluo::Connecting) - seen.count(AUnitSFluo::NoResponse);
    };
    QCOMPARE(reopened(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(reopened(), 2, 5000);
    // The pause gives a third reopening the time to show itself; the count must still be 2 after
    // it.
    QTest::qWait(1200);
    QCOMPARE(reopened(), 2);
}

void TestDetectorUnit::channelUnits_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("dark");
    // The unit has channels 0 to 4 with 10, 20, 30, 40 and 50 counts. Channel 4 shows 50, and over
    // a dwell time of 10 s its dark value is 50 / 10 = 5. Text that is no number falls to channel
    // 0, and channel 7 is past the end and shows 0.
    QTest::newRow("channel 4") << "4" << "50" << 5.0;
    QTest::newRow("no number: channel 0") << "x" << "10" << 1.0;
    QTest::newRow("beyond the detector") << "7" << "0" << 0.0;
}

// A channel unit shows its channel's ROI counts of each reading and dark.
void TestDetectorUnit::channelUnits()
{
    QFETCH(QString, channel);
    QFETCH(QString, value);
    QFETCH(double, dark);
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(5);
    AUnitSFluo2 ch;
    identify(ch, "S022", "SSDP", "ssd", channel);
    ch.ParentUnit = &u;
    // The channel unit is fed by the detector's signals alone, so these connections must stand
    // before the values are handed in.
    connect(&u, &AUnit0::NewValue, &ch, &AUnitSFluo2::getNewValue);
    connect(&u, &ASensor::NewDark, &ch, &AUnitSFluo2::getNewDark);
    // The word after the command name is not a count; the five ROI counts come behind it, one for
    // each channel.
    u.ReceiveValues(parse("ssd>Velmar.S021 @GetValues 0 10 20 30 40 50 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(ch.Value, value);
    u.DwellTime = 10;
    u.setDark(0, 0);
    QCOMPARE(ch.DarkValue, dark);
    QStringList words;
    for (int i = 0; i < 140; i++)
        words << QString::number(i);
    u.ReactGetStat(parse("ssd>Velmar.S021 @GetStatistics " + words.join(' ')));
    // The item is found at 7 * channel + item: channel 4 gives 4 * 7 + 2 = 30 and channel 0 gives
    // 2. Channel 7 still gives 51, because the answer has room for 20 channels whatever the
    // detector's count.
    QCOMPARE(ch.getStat(2), channel == "7" ? 51.0 : (channel == "4" ? 30.0 : 2.0));
}

// The knobs of the simulated link, and what the unit does with each.
void TestDetectorUnit::faultsOfTheSimulatedLink_data()
{
    QTest::addColumn<int>("fault");
    // Tells whether the faulty request still ends in a new reading; if not, the unit goes on
    // waiting.
    QTest::addColumn<bool>("processed");
    QTest::addColumn<QString>("logged");
    QTest::newRow("short frame: timeout, NAck, whole again") << int(SimSSDChannel::ShortFrame) << true
                                                            << "Data Wait Timeout !";
    QTest::newRow("double frame: one taken, the rest dropped") << int(SimSSDChannel::DoubleFrame)
                                                              << true << "";
    QTest::newRow("no frame: NAck brings the old one, no new reading")
        << int(SimSSDChannel::NoFrame) << false << "Disordered Meas No. for S021";
    QTest::newRow("same number twice: no new reading") << int(SimSSDChannel::SameNumber) << false
                                                       << "Disordered Meas No. for S021";
    // A wrong id is only reported: the frame is taken all the same, unlike one with an old number.
    QTest::newRow("wrong id") << int(SimSSDChannel::WrongId) << true
                              << "Wrong XafsMeasId from MCA for S021";
}

void TestDetectorUnit::faultsOfTheSimulatedLink()
{
    QFETCH(int, fault);
    QFETCH(bool, processed);
    QFETCH(QString, logged);
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 256)}));
    auto *sim = qobject_cast<SimSSDChannel *>(bench.channel("ssd"));
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    // The short wait brings the timeout, and the NAck that follows it, within the time the test
    // allows.
    u.setDataWaitTime(0.3);
    u.measNoCheck = true;
    u.CheckMeasId = true;
    Heard heard(u, &bench);
    u.Initialize(bench.stars.get());
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QVERIFY(bench.settle());

    // A first frame in order.
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    // The fault is set only after one good frame. Its number, 1, is what the old frames are
    // compared with below.
    u.GetMCAs();
    QVERIFY(frames.wait(5000));
    QTRY_VERIFY(!u.IsBusy2);

    // The simulator applies the fault to the next frame, so it must be set before the request.
    sim->nextFault = SimSSDChannel::Fault(fault);
    QSignalSpy acks(&u, &AUnitSFluo::dLinkAck);
    const QString value = u.Value;
    u.GetMCAs();
    if (processed) {
        QVERIFY(frames.wait(5000));
        QCOMPARE(frames.count(), 2);
        QTRY_VERIFY(!u.IsBusy2);
    } else {
        // The frame of the old number, and those sent again on each NAck,
        // are no new reading: the wait goes on.
        QTRY_VERIFY_WITH_TIMEOUT(heard.log.count("Disordered Meas No. for S021 : 1 1") >= 2, 5000);
        QCOMPARE(frames.count(), 1);
        // The refused frame leaves the request open and the last value in place, so a sequence
        // waiting on the unit does not go on with an old reading.
        QVERIFY(u.IsBusy2 && u.framePending());
        QCOMPARE(u.Value, value);
        QVERIFY(heard.told("MeasNoDisorder Er:S021 1 1"));
    }
    if (!logged.isEmpty())
        QVERIFY2(heard.logged(logged), qPrintable(heard.log.join('\n')));
    if (fault == SimSSDChannel::ShortFrame || !processed) {
        QVERIFY(acks.count() >= 1);
        // The first reply is the NAck sent when the wait ran out. The last is an Ack only if a
        // whole new frame came in the end.
        QCOMPARE(acks.first().at(0).toBool(), false);
        QCOMPARE(acks.last().at(0).toBool(), processed);
        QVERIFY(heard.told("SendNack Er:Data-Wait-Timeout"));
    }
    if (fault == SimSSDChannel::WrongId)
        QVERIFY(heard.told("WrongXafsMeasID Er:S021"));
    // The frame's number and the run's id travel in the records of channels 0 and 1; once the
    // frame is taken, both headers must read as plain channel numbers again.
    for (int i = 0; i < 2; i++)
        QCOMPARE(u.getAMCAHead(i).ch, qint64(i));

    // Whatever was left on the link does not make the next frame; a frame
    // still awaited is asked for again.
    if (processed)
        u.GetMCAs();
    else
        u.GetValue();
    QVERIFY(frames.wait(5000));
    // One frame before the fault, one from the faulty request if it was processed, and this one.
    QCOMPARE(frames.count(), processed ? 3 : 2);
    QTRY_VERIFY(!u.IsBusy2);
    QVERIFY(!heard.logged("A broken frame"));
}

// A frame is whole exactly with its last byte; bytes without a request are
// dropped; a record out of its place drops the frame.
void TestDetectorUnit::framesInPieces()
{
    AUnitSFluo u;
    layout(u, 3, 512);
    // An empty ROI text reads as pixel 0 at both ends, so channel 2 has an ROI of one pixel.
    u.ROIStart = QStringList{"0", "10", ""};
    u.ROIEnd = QStringList{"9", "19", ""};
    Heard heard(u);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);

    // Three channels of 512 pixels with 2 counts in each pixel, frame number 5 and id 0: 3 * (512
    // * 4 + 48) = 6288 bytes.
    const QByteArray f = frameOf(3, 512, 2, 5, 0);
    link.send(f);
    QTest::qWait(50);
    QCOMPARE(frames.count(), 0); // nobody asked
    QVERIFY(!u.hasValidMCAs());
    // Before the first frame is taken there is no spectrum to point at, and the header returned
    // has channel -1. Callers must check for the null pointer.
    QCOMPARE(u.getAMCA(0), nullptr);
    QCOMPARE(u.getAMCAHead(0).ch, qint64(-1));

    u.GetValue();
    // The frame goes out as 1, 1000, 5286 and 1 bytes. After the third piece 6287 of its 6288
    // bytes are there, and it must not be taken yet.
    link.send(f.left(1));
    QTest::qWait(20);
    link.send(f.mid(1, 1000));
    QTest::qWait(20);
    link.send(f.mid(1001, f.size() - 1002));
    QTest::qWait(50);
    QCOMPARE(frames.count(), 0);
    link.send(f.right(1));
    QVERIFY(frames.wait(2000));
    QCOMPARE(link.takeReplies(), QByteArray("Ack\r\n"));
    // Ten pixels of 2 counts make 20 in channels 0 and 1, and the one pixel of channel 2 makes 2,
    // so the value is 42. Each whole spectrum has 512 * 2 = 1024 counts.
    QCOMPARE(u.countsInROI, QVector<quint64>({20, 20, 2}));
    QCOMPARE(u.countsAll, QVector<quint64>({1024, 1024, 1024}));
    QCOMPARE(u.ICRs, QVector<double>({1000, 1001, 1002}));
    QCOMPARE(u.Value, QString("42"));

    // Channel records out of place: the frame is dropped, NAck'd and the
    // request stays open for the next whole frame.
    QByteArray bad = f;
    // The records are 512 * 4 + 48 = 2096 bytes apart. Exchanging their first bytes gives the
    // headers of channels 0 and 1 each other's place, while the frame keeps its full size.
    std::swap(bad.data()[0], bad.data()[512 * 4 + 48]);
    u.GetValue();
    link.send(bad);
    QTest::qWait(50);
    QCOMPARE(frames.count(), 1);
    QVERIFY(heard.logged("A broken frame from S021 is dropped"));
    QCOMPARE(link.takeReplies(), QByteArray("NAck\r\n"));
    // No new GetValue is needed: the request is still open after the NAck. The number 6 follows
    // the 5 of the last frame taken, and one count a pixel gives 10 + 10 + 1 = 21.
    link.send(frameOf(3, 512, 1, 6));
    QVERIFY(frames.wait(2000));
    QCOMPARE(u.Value, QString("21"));
}

void TestDetectorUnit::framesOfLayoutsInTurn_data()
{
    QTest::addColumn<int>("chs");
    QTest::addColumn<int>("len");
    // The sizes in bytes of the first pieces; whatever is left of the frame goes out in one last
    // piece.
    QTest::addColumn<QList<int>>("pieces");
    QTest::newRow("small, whole") << 2 << 64 << QList<int>{};
    QTest::newRow("large, whole") << 19 << 4096 << QList<int>{};
    // Ten bytes end inside the 48-byte header of the first channel.
    QTest::newRow("large, in the first header") << 19 << 4096 << QList<int>{10};
    // The frame has 19 * (4096 * 4 + 48) = 312208 bytes. The pieces take 75003 of them and leave
    // 237205 for the last send.
    QTest::newRow("large, in three pieces") << 19 << 4096 << QList<int>{5000, 70000, 3};
    // This frame has 262528 bytes against the 16576 of the 4 x 1024 frame before it, so the buffer
    // kept from that one cannot hold it and must grow.
    QTest::newRow("larger than before, split") << 8 << 8192 << QList<int>{4096, 4096, 100000};
    QTest::newRow("one channel, byte by byte at the start") << 1 << 300 << QList<int>{1, 1, 1, 1};
}

// Frames of one layout after another fill the kept buffers whole, however
// they are split on the link; bytes behind a frame are not taken for the
// next.
void TestDetectorUnit::framesOfLayoutsInTurn()
{
    QFETCH(int, chs);
    QFETCH(int, len);
    QFETCH(QList<int>, pieces);
    AUnitSFluo u;
    layout(u, 4, 1024);
    Heard heard(u);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    // A frame of 4 x 1024 first, whole, then one of the row's layout in its
    // pieces with a second frame right behind it, then the next one asked
    // for: the one dropped behind the last is not counted.
    struct Step
    {
        int chs, len;
        QList<int> pieces;
        quint32 measNo;
        bool behind;
    };
    // The number goes from 7 to 0, which is accepted only because the layout changed in between.
    // The frame sent behind the second has number 1, and so has the third: the third is taken only
    // if the dropped one was not remembered.
    for (const Step &step : {Step {4, 1024, {}, 7, false}, Step {chs, len, pieces, 0, true},
                             Step {chs, len, {}, 1, false}}) {
        u.setSSDChs(step.chs);
        u.setMCALength(step.len);
        // Each channel has its own count in a pixel, 3 for channel 0, 4 for channel 1 and so on,
        // so a record that lands in the wrong channel is seen in the sums.
        QVector<quint32> perPixel;
        for (int c = 0; c < step.chs; c++)
            perPixel << quint32(3 + c);
        const QByteArray f = frameOf(perPixel, step.len, step.measNo);
        const qsizetype before = frames.count();
        u.GetValue();
        qsizetype at = 0;
        for (int n : step.pieces) {
            link.send(f.mid(at, n));
            at += n;
            // Handling events after each piece lets the unit read it on its own and not joined to
            // the next; no frame may be told until the last byte is in.
            QCoreApplication::processEvents();
            QCOMPARE(frames.count(), before);
        }
        // The second frame goes out in the same write, so its bytes can reach the unit in one read
        // with the end of the first.
        link.send(f.mid(at) + (step.behind ? frameOf(perPixel, step.len, step.measNo + 1) : QByteArray()));
        QVERIFY(frames.wait(2000));
        QCOMPARE(frames.count(), before + 1);
        for (int c = 0; c < step.chs; c++) {
            // Channel 18 of a 4096-pixel frame, for example, must sum to 21 * 4096 = 86016.
            QCOMPARE(u.countsAll.value(c), quint64(3 + c) * quint64(step.len));
            QCOMPARE(u.getAMCAHead(c).ch, qint64(c));
            // The last pixel is looked at on its own, as it is the first to be wrong when a frame
            // is filled short.
            QCOMPARE(u.getAMCAValue(c, step.len - 1), quint32(3 + c));
        }
        QCOMPARE(u.countsAll.size(), step.chs);
    }
    QVERIFY(!heard.logged("A broken frame"));
    QVERIFY(!heard.logged("Disordered"));
}

// A link that ends within a frame is found ended; the frame begun is not
// taken.
void TestDetectorUnit::linkEndingInAFrame()
{
    AUnitSFluo u;
    layout(u, 19, 4096);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    QSignalSpy states(&u, &AUnitSFluo::dLinkConnectionStatChanged);
    u.GetValue();
    // 200000 of the 312208 bytes are sent, so the link closes with the frame well begun and some
    // channels already complete. None of them may be shown as a reading.
    link.send(frameOf(19, 4096, 1).left(200000));
    link.peer->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(
        states.contains(QVariantList {QVariant::fromValue(AUnitSFluo::DisConnected)}), 5000);
    QCOMPARE(frames.count(), 0);
    QVERIFY(!u.hasValidMCAs());
}

// The MCA length often comes after the link opened: a partial frame of the
// old layout is dropped and the last frame no longer read.
void TestDetectorUnit::layoutChangeDropsThePartialFrame()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.setMCALength(128);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    u.GetValue();
    link.send(frameOf(2, 128, 1));
    QVERIFY(frames.wait(2000));
    QVERIFY(u.hasValidMCAs());

    u.GetValue();
    // 300 of the 1120 bytes of a 2 x 128 frame are left waiting when the length changes.
    link.send(frameOf(2, 128, 1).left(300));
    QTest::qWait(50);
    u.setMCALength(256);
    // The last frame was laid out for 128 pixels. Reading it with the new record size would run
    // past its channels, so it counts as gone at once.
    QVERIFY(!u.hasValidMCAs());
    QCOMPARE(u.getAMCA(1), nullptr);
    // The request made before the change is still open and is met by a frame of the new layout. If
    // the 300 old bytes had been kept, this frame would be read from the wrong place.
    link.send(frameOf(2, 256, 3));
    QVERIFY(frames.wait(2000));
    // Each channel adds the 3 counts of its pixel 0, and each whole spectrum has 256 * 3 = 768.
    QCOMPARE(u.Value, QString("6")); // pixel 0 of both channels (no ROI)
    QCOMPARE(u.countsAll, QVector<quint64>({768, 768}));
}

// The data-wait time drops a frame part-way; the rest of it comes later and
// may begin with bytes that read as a header of another length. That is a
// broken frame, not a detector that changed its length.
void TestDetectorUnit::tailOfACutFrameTellsNoLength()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.setMCALength(128);
    u.setDataWaitTime(0.3);
    Heard heard(u);
    FakeLink link;
    QVERIFY(link.accept(u));
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);

    // Channel 1's counts begin with what reads as channel 0, 256 pixels.
    QVector<quint32> counts(128, 7);
    // Seen as a header, the four zeros fill the first 16 bytes and read as channel 0, and the next
    // two counts form the 64-bit length 256 at byte 16.
    std::fill(counts.begin(), counts.begin() + 4, 0u);
    counts[4] = 256;
    counts[5] = 0;
    QByteArray cut = frameOf(2, 128, 7, 1);
    std::memcpy(cut.data() + 560 + 48, counts.constData(), 128 * 4);
    // A record has 128 * 4 + 48 = 560 bytes, so byte 608 is the first count of channel 1. Cutting
    // there makes the rest of the frame begin with the bytes prepared above.
    const int head = 560 + 48;

    u.GetValue();
    link.send(cut.left(head));
    // The wait of 0.3 s runs out with 608 bytes received. They are dropped and the detector is
    // asked to send again.
    QTRY_VERIFY(heard.logged("Data Wait Timeout !"));
    QCOMPARE(link.takeReplies(), QByteArray("NAck\r\n"));
    // The 512 bytes left over arrive after the timeout and stand at the start of what the unit
    // reads next. Fewer than a frame, they may not be taken as news of another length.
    link.send(cut.mid(head));
    QTest::qWait(50);
    QVERIFY2(!heard.logged("instead of 128"), qPrintable(heard.log.join('\n')));
    // A frame needs 1120 bytes: the 512 left over and the first 608 of this one. That mixture is
    // the broken frame, and its drop brings the link back in step for the frame after it.
    link.send(frameOf(2, 128, 5, 1));
    QTRY_VERIFY(heard.logged("A broken frame from S021 is dropped"));
    QByteArray replies;
    // The replies are gathered over the polls, because takeReplies hands over what has come so far
    // and the NAck may arrive in a later one.
    QTRY_VERIFY((replies += link.takeReplies()).contains("NAck"));
    link.send(frameOf(2, 128, 3, 1));
    QVERIFY(frames.wait(2000));
    // Three counts in each of 128 pixels, so it is the last frame that was taken and not the one
    // of 5 sent before it.
    QCOMPARE(u.countsAll, QVector<quint64>({384, 384}));
    QVERIFY(!heard.logged("instead of 128"));
    // A broken frame alone must not leave the unit with a fault.
    QVERIFY(!u.Fault.isSet());

    // A new length after the cut is still told once the link is in step.
    QByteArray longer = frameOf(2, 256, 3, 2);
    const qint64 length = 256;
    // Writes the length into the first record's header, 8 bytes at byte 16, the same place the
    // false header above used.
    std::memcpy(longer.data() + 16, &length, 8);
    u.GetValue();
    link.send(longer);
    QTRY_VERIFY(heard.logged("sends spectra of 256 pixels instead of 128"));
    // A length told at a point where the link is in step is a real change: the unit keeps the
    // fault besides logging it.
    QCOMPARE(u.Fault.kind, UnitFault::LengthChanged);
}

// A detector that takes no link connection is asked again every second,
// its state alternating.
void TestDetectorUnit::refusedLinkIsRetried()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    QTcpServer closed;
    // Listening on port 0 lets the system pick a free port. Once the server is closed nobody
    // listens there, so each connection is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    QList<AUnitSFluo::DLinkStat> seen;
    connect(&u, &AUnitSFluo::dLinkConnectionStatChanged, this,
            [&](AUnitSFluo::DLinkStat s) { seen << s; });
    u.openDLink("127.0.0.1", port);
    QTRY_VERIFY_WITH_TIMEOUT(seen.count(AUnitSFluo::NoResponse) >= 2, 5000);
    QVERIFY(!seen.contains(AUnitSFluo::Connected));
    QCOMPARE(seen.first(), AUnitSFluo::Connecting);
    // The next try is told right after a NoResponse, so the state last seen is Connecting even
    // though the second refusal has just come.
    QCOMPARE(seen.last(), AUnitSFluo::Connecting);

    // An address that cannot be used is refused with a line in the log.
    AUnitSFluo v;
    identify(v, "S022", "SSD", "ssd", "");
    Heard heard(v);
    QSignalSpy none(&v, &AUnitSFluo::dLinkConnectionStatChanged);
    // Port 0, a port above 65535, a word and no port at all are each unusable, and the last line
    // comes from another node. No state change may follow any of them.
    for (const char *ans : {"ssd>Velmar.S022 @GetDataLinkCh 127.0.0.1 0",
                            "ssd>Velmar.S022 @GetDataLinkCh 127.0.0.1 70000",
                            "ssd>Velmar.S022 @GetDataLinkCh 127.0.0.1 port",
                            "ssd>Velmar.S022 @GetDataLinkCh 127.0.0.1",
                            "other>Velmar.S022 @GetDataLinkCh 127.0.0.1 5000"})
        v.ReactGetDataLinkCh(parse(ans));
    QCOMPARE(none.count(), 0);
    QCOMPARE(heard.log.size(), 3);
    QVERIFY(heard.logged("has no usable address"));
}

void TestDetectorUnit::valuesAnswer_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVector<bool>>("selected");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVector<quint64>>("roi");
    QTest::addColumn<QVector<quint64>>("all");
    QTest::addColumn<QVector<double>>("icr");
    // Behind the first word come the ROI counts of the channels, their whole counts, one group
    // that is not looked at here, and the input rates. With two channels that is 10 20, 100 200, 0
    // 0 and 1.5 2.5.
    const QString full = "ssd>Velmar.S021 @GetValues 0 10 20 100 200 0 0 1.5 2.5";
    QTest::newRow("both channels") << full << QVector<bool>{true, true} << "30"
                                   << QVector<quint64>{10, 20} << QVector<quint64>{100, 200}
                                   << QVector<double>{1.5, 2.5};
    // The selection affects the value only: the counts of channel 0 are still kept, though they
    // are not added.
    QTest::newRow("channel 1 only") << full << QVector<bool>{false, true} << "20"
                                    << QVector<quint64>{10, 20} << QVector<quint64>{100, 200}
                                    << QVector<double>{1.5, 2.5};
    // The answer breaks off after the first whole count. What is not there reads 0, and the lists
    // still have an entry for each channel.
    QTest::newRow("short answer reads 0") << "ssd>Velmar.S021 @GetValues 0 10 20 100"
                                          << QVector<bool>{true, true} << "30"
                                          << QVector<quint64>{10, 20} << QVector<quint64>{100, 0}
                                          << QVector<double>{0, 0};
    // 4294967296 is 2^32, which 32 bits cannot hold; adding 1 must give 4294967297. A word that is
    // no number reads 0 and does not shift those behind it.
    QTest::newRow("64-bit counts") << "ssd>Velmar.S021 @GetValues 0 4294967296 1 x 5 0 0 1 1"
                                   << QVector<bool>{true, true} << "4294967297"
                                   << QVector<quint64>{4294967296ull, 1} << QVector<quint64>{0, 5}
                                   << QVector<double>{1, 1};
    QTest::newRow("another node leaves all") << "other>Velmar.S021 @GetValues 0 1 1 1 1 0 0 1 1"
                                             << QVector<bool>{true, true} << "old"
                                             << QVector<quint64>{7, 7} << QVector<quint64>{7, 7}
                                             << QVector<double>{7, 7};
}

void TestDetectorUnit::valuesAnswer()
{
    QFETCH(QString, line);
    QFETCH(QVector<bool>, selected);
    QFETCH(QString, value);
    QFETCH(QVector<quint64>, roi);
    QFETCH(QVector<quint64>, all);
    QFETCH(QVector<double>, icr);
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.selectedChs = selected;
    // Values that no accepted answer of the rows gives, so an answer that is passed over can be
    // told from one that was taken.
    u.Value = "old";
    u.countsInROI = u.countsAll = {7, 7};
    u.ICRs = {7, 7};
    // The wait is set by hand. An accepted answer ends it, while the line of another node must
    // leave it on; that row is the one where the value stays "old".
    u.IsBusy2On("ssd", "GetValues");
    u.ReceiveValues(parse(line));
    QCOMPARE(u.Value, value);
    QCOMPARE(u.countsInROI, roi);
    QCOMPARE(u.countsAll, all);
    QCOMPARE(u.ICRs, icr);
    QCOMPARE(u.IsBusy2, value == "old");
}

// Statistics by channel and item, and the per-channel time answers.
void TestDetectorUnit::statisticsAndTimes()
{
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    QStringList words;
    // 139 words are one short of a full answer, so none of it is taken and the items still read 0.
    for (int i = 0; i < 139; i++)
        words << QString::number(i);
    u.ReactGetStat(parse("ssd>Velmar.S021 @GetStatistics " + words.join(' ')));
    QCOMPARE(u.getStat(2, 3), 0.0);
    words << "139";
    u.ReactGetStat(parse("ssd>Velmar.S021 @GetStatistics " + words.join(' ')));
    // Channel 2, item 3 is word 2 * 7 + 3 = 17, and channel 19, item 6 is the last word, 139.
    // Channel 20 is past the end and reads 0.
    QCOMPARE(u.getStat(2, 3), 17.0);
    QCOMPARE(u.getStat(19, 6), 139.0);
    QCOMPARE(u.getStat(20, 0), 0.0);

    QSignalSpy real(&u, &AUnitSFluo::ReceivedNewMCARealTime);
    u.ReactGetRealTime(parse("ssd>Velmar.S021 @GetRealTime 3 1.25"));
    QCOMPARE(u.realTime(3), 1.25);
    QCOMPARE(real.count(), 1);
    QCOMPARE(real.first().at(0).toInt(), 3);
    // An answer with no time, one for a channel the unit does not have and one from another node
    // each change nothing and raise no signal.
    u.ReactGetRealTime(parse("ssd>Velmar.S021 @GetRealTime 3"));
    u.ReactGetRealTime(parse("ssd>Velmar.S021 @GetRealTime 25 1"));
    u.ReactGetLiveTime(parse("other>Velmar.S021 @GetLiveTime 1 9"));
    QCOMPARE(real.count(), 1);
    QCOMPARE(u.liveTime(1), 0.0);
    // A channel out of range reads 0 instead of reaching past the list.
    QCOMPARE(u.ICR(99), 0.0);

    QSignalSpy hv(&u, &AUnitSFluo::NewHVStat);
    // The state is taken both from the driver's event and from its answer to this unit. An answer
    // addressed to another unit, or one from another node, is not told on.
    u.ReactEvChangedHVStat(parse("ssd>System _ChangedHVStat 2"));
    u.ReactHVStat(parse("ssd>Velmar.S021 @HVStat2 1"));
    u.ReactHVStat(parse("ssd>Velmar.S099 @HVStat2 0"));
    u.ReactHVStat(parse("other>Velmar.S021 @HVStat2 0"));
    QCOMPARE(hv.count(), 2);
    QCOMPARE(hv.at(0).at(0).toInt(), 2);
    QCOMPARE(hv.at(1).at(0).toInt(), 1);

    u.SetIsBusyByMsg(parse("ssd>System _ChangedIsBusy 1"));
    QVERIFY(u.IsBusy);
    // Only the word 1 means busy. Any of these others ends the busy state, even 1.0, as the word
    // is not judged by its numeric value.
    for (const char *v : {"0", "2", "1.0"}) {
        u.IsBusy = true;
        u.SetIsBusyByMsg(parse(QString("ssd>Velmar.S021 @IsBusy %1").arg(v)));
        QVERIFY2(!u.IsBusy, v);
    }
}

// What goes out for the settings, the ROIs and the high voltage, and what
// is kept back.
void TestDetectorUnit::commandsOfSettings()
{
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 256)}));
    auto *sim = qobject_cast<SimSSDChannel *>(bench.channel("ssd"));
    AUnitSFluo u;
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    QVERIFY(ready(bench, u));

    u.ROIStart = QStringList{"100", "110"};
    // Channel 1 has no end of its own here; it goes out as 0, so that each channel still fills its
    // pair of numbers and none slips into another's place.
    u.ROIEnd = QStringList{"200"};
    u.SetROIs();
    // The detector has channels 0 and 1, so the calls for channels 2 and -1 send nothing. A gain
    // of 0 or NaN is held back as well: of the ten calls from SetROIs on, five reach the driver.
    u.SetLLimit(1, 5);
    u.SetLLimit(2, 5);
    u.SetLLimit(-1, 5);
    u.SetPreAMPGain(0, 1.5);
    u.SetPreAMPGain(0, 0);
    u.SetPreAMPGain(0, qQNaN());
    u.SetPreAMPGain(2, 1);
    u.SetRealTime2(1, 2.5);
    u.SetLiveTime2(0, 1e-5);
    QVERIFY(bench.settle());
    QCOMPARE(taken(bench), QStringList({"Velmar.S021>ssd SetROIs 100 200 110 0",
                                         "Velmar.S021>ssd SetLLimit 1 5",
                                         "Velmar.S021>ssd SetPreAMPGain 0 1.5",
                                         "Velmar.S021>ssd SetRealTime 1 2.5",
                                         "Velmar.S021>ssd SetLiveTime 0 1e-05"}));
    // The answers to the two time setters end their waits.
    QTRY_COMPARE(u.Busy2Count, 0);

    QSignalSpy hv(&u, &AUnitSFluo::NewHVStat);
    u.SetHV(true);
    // Turning the voltage on goes through state 1, on the way, to state 2, on. The last two
    // signals must show them in that order.
    QTRY_COMPARE_WITH_TIMEOUT(sim->hvState(), 2, 5000);
    QTRY_VERIFY(hv.count() >= 2);
    QCOMPARE(hv.at(hv.count() - 2).at(0).toInt(), 1);
    QCOMPARE(hv.last().at(0).toInt(), 2);

    QSignalSpy real(&u, &AUnitSFluo::ReceivedNewMCARealTime);
    u.GetRealTime(1);
    QVERIFY(real.wait(5000));
    QSignalSpy icr(&u, &AUnitSFluo::ReceivedNewMCAICR);
    u.GetICR(0);
    QVERIFY(icr.wait(5000));
    QTRY_COMPARE(u.Busy2Count, 0);

    // The ROI table of a ROI file.
    QString text;
    QTextStream out(&text);
    // The start "x" is no number and is written as 0. The energies come from 0.01 keV a pixel:
    // pixel 200 gives 2 keV and pixel 110 gives 1.1 keV.
    u.ROIStart = QStringList{"x", "110"};
    u.ROIEnd = QStringList{"200", "210"};
    u.saveROI(out);
    // The text stream holds its output back; without the flush the string could still be
    // incomplete.
    out.flush();
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.mid(0, 4), QStringList({"# Device Id : S021", "# Device Name : S021",
                                            "# Stars Dev/Ch : ssd", "# Num of Detectors : 2"}));
    // The date changes from run to run, so only the start of its line is compared.
    QVERIFY(lines[4].startsWith("# Saved Date : "));
    QCOMPARE(lines.mid(5, 4), QStringList({"#", "# DevNo  Start_ch  End_ch  Start_Eng[keV]  End_Eng[keV]",
                                            "0 0 200 0 2", "1 110 210 1.1 2.1"}));
}

// The detector panel on the simulated detector: its name, the data-link
// label through a refused and a dropped link, the high voltage both ways,
// the shown channel wrapping.
void TestDetectorUnit::panelFollowsTheDetector()
{
    UnitsBench bench;
    QVERIFY(bench.start({detector(19, 256)}));
    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    identify(u, "S021", "SSD", "ssd", "");
    panel.setName("SSD");
    QCOMPARE(panel.MainTitle->text(), QString("Set Up a SSD Channel"));
    QCOMPARE(panel.MCAStart->text(), QString("SSD Start"));
    u.Initialize(bench.stars.get());
    const QString tips[2][2] = {{"a", "b"}, {"c", "d"}};
    // Set before setupPanel, which shows this channel first, marks its button and asks for its
    // times.
    panel.SelectedCh = 9;
    panel.setupPanel(bench.stars.get(), tips);
    QTRY_COMPARE(panel.dLinkStat->text(), QString("Connected"));
    // The driver's length came after the set-up: the view's buffer follows.
    QTRY_COMPARE(u.MCALength, qint64(256));
    // The view must take the new length, or it would go on drawing from a buffer of the old size.
    QCOMPARE(panel.mcaView->length, 256);
    QCOMPARE(panel.shownChannel(), 9);
    QVERIFY(panel.SELBs1->isSelected(9) && !panel.SELBs1->isSelected(0));
    QVERIFY(bench.settle());
    QStringList sent = taken(bench);
    QVERIFY(sent.contains("Velmar.S021>ssd GetRealTime 9"));

    // The shown channel wraps both ways; the one shown already sends nothing.
    panel.MCACh->setValue(-1);
    QCOMPARE(panel.shownChannel(), 18);
    QCOMPARE(panel.MCACh->value(), 18);
    panel.MCACh->setValue(19);
    QCOMPARE(panel.shownChannel(), 0);
    QVERIFY(bench.settle());
    taken(bench);
    panel.MCAChSelected(0);
    QVERIFY(bench.settle());
    QVERIFY(taken(bench).isEmpty());

    // High voltage on and off, the button naming the next action.
    QCOMPARE(panel.HVOn->styleSheet(), QString("background-color: rgb( 190, 190, 230 )"));
    // The button names what a click would do next, so HV-Off means that the voltage is on. While
    // the voltage is moving it reads Trans. instead.
    panel.HVOn->click();
    QCOMPARE(panel.HVOn->text(), QString("Trans."));
    QTRY_COMPARE_WITH_TIMEOUT(panel.HVOn->text(), QString("HV-Off"), 5000);
    QVERIFY(panel.isHVOn());
    panel.HVOn->click();
    QTRY_COMPARE_WITH_TIMEOUT(panel.HVOn->text(), QString("HV-On"), 5000);
    QVERIFY(!panel.isHVOn());

    // A refusing link is asked again and again; a dropped one reopens.
    QStringList seen;
    // Connected after the panel's own slot. Qt calls slots in the order of their connection, so
    // the label already shows the new state when it is read here.
    connect(&u, &AUnitSFluo::dLinkConnectionStatChanged, this,
            [&](AUnitSFluo::DLinkStat) { seen << panel.dLinkStat->text(); });
    // The refusal is set before the link is dropped, so the attempt to reopen it meets the
    // refusal.
    bench.stars->SendCMD("Bench", "ssd", "SimRefuseLink", "1");
    bench.stars->SendCMD("Bench", "ssd", "SimDiscard");
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("No Response"), 5000);
    QVERIFY(seen.contains("Connecting"));
    // Nothing asks for the link here: the unit's own repeated tries find it open again.
    bench.stars->SendCMD("Bench", "ssd", "SimRefuseLink", "0");
    QTRY_COMPARE_WITH_TIMEOUT(panel.dLinkStat->text(), QString("Connected"), 5000);
}

void TestDetectorUnit::monitorRuns_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("fileExists");
    // Says which answer is given to the question about the file, so it matters only in the rows
    // where the file exists.
    QTest::addColumn<bool>("overWrite");
    QTest::newRow("real time, new file") << "REAL" << false << false;
    QTest::newRow("live time, file kept") << "LIVE" << true << false;
    QTest::newRow("real time, file over written") << "REAL" << true << true;
    QTest::newRow("open-ended") << "NONE" << false << false;
}

// The monitor run on the simulated detector: the lock, the commands in
// order, the spectra growing, the time-up (or a stop) and the save.
void TestDetectorUnit::monitorRuns()
{
    QFETCH(QString, preset);
    QFETCH(bool, fileExists);
    QFETCH(bool, overWrite);
    UnitsBench bench;
    QVERIFY(bench.start({detector(3, 128), thetaAxis()}));
    QVERIFY(setEnergy(bench, 9.2));
    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(3);
    panel.DType = "DType7Ch";
    u.Initialize(bench.stars.get());
    u.Enable = true;
    const QString tips[2][2] = {{"a", "b"}, {"c", "d"}};
    panel.setupPanel(bench.stars.get(), tips);
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QTRY_COMPARE(u.MCALength, qint64(128));
    QVERIFY(bench.settle());
    taken(bench);
    QTemporaryDir dir;
    const QString file = dir.filePath("mca.dat");
    if (fileExists) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    panel.MCARecFile->setText(file);
    // With neither button checked the run has no preset and lasts until it is stopped.
    panel.SelRealTime->setChecked(preset == "REAL");
    panel.SelLiveTime->setChecked(preset == "LIVE");
    panel.PresetTime->setText("0.3");
    panel.ShowTotalCount->setChecked(true);
    // The ROIs cover whole spectra, so any count recorded shows in the total.
    for (int c = 0; c < 3; c++) {
        u.ROIStart[c] = "0";
        u.ROIEnd[c] = "127";
    }
    QStringList locks;
    connect(&panel, &SetUpSFluo::addAnUsingUnit, this, [&](const QString &id) { locks << "+" + id; });
    connect(&panel, &SetUpSFluo::removeUsingUnits, this, [&](const QString &id) { locks << "-" + id; });
    QStringList saved;
    // Stands in for the window, which does the saving: the panel only asks and is told the result
    // through mcaDataSaved.
    connect(&panel, &SetUpSFluo::askToSaveMCAData, this, [&](SetUpSFluo *, const QString &f) {
        saved << f;
        panel.mcaDataSaved(true);
    });
    QSignalSpy frames(&u, &AUnitSFluo::NewMCAsAvailable);
    QSignalSpy events(&panel, &SetUpSFluo::SignalToStars);

    panel.MCAStart->click();
    QVERIFY(panel.isMCARunning());
    QCOMPARE(panel.MCAStart->text(), QString("Stop"));
    QCOMPARE(locks, QStringList{"+MCA Monitor"});
    if (fileExists) {
        // The integration waits for the answer.
        QVERIFY(panel.overWriteBox->isVisible());
        QTest::qWait(300);
        // The click has started the run and taken the lock, but the first stage must not pass
        // until the question is answered.
        QCOMPARE(panel.mcaStage, 0);
        for (QAbstractButton *b : panel.overWriteBox->buttons())
            if (b->text() == (overWrite ? "OK Over write" : "Don't over write"))
                b->click();
        QCOMPARE(panel.overWriteAsks, 0);
    }
    if (preset == "NONE") {
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, 10000);
        // Clear during the run starts it afresh: presets, set-up, start.
        QVERIFY(bench.settle());
        // Empties the record, so that the commands looked at next are those sent after the Clear.
        taken(bench);
        panel.MCAClear->click();
        QVERIFY(panel.isMCARunning());
        const int before = int(frames.count());
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= before + 2, 10000);
        QVERIFY(bench.settle());
        const QStringList again = taken(bench).filter("Velmar.S021>ssd ");
        QVERIFY(again.contains("Velmar.S021>ssd SetPresetType NONE"));
        QVERIFY(again.indexOf("Velmar.S021>ssd SetPresetType NONE") < again.indexOf("Velmar.S021>ssd RunStart"));
        // The second click on the same button stops the run; without a preset no time-up would end
        // it.
        panel.MCAStart->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isMCARunning(), 10000);
    // The lock is taken once and given back once, also in the run that was cleared and began
    // again.
    QCOMPARE(locks, QStringList({"+MCA Monitor", "-MCA Monitor"}));
    QCOMPARE(panel.MCAStart->text(), QString("S021 Start"));
    // Whatever preset the monitor ran with, the unit is left on real time, the type a measurement
    // sets for its own readings in startUpAndReading.
    QCOMPARE(u.presetType, QString("REAL"));
    QVERIFY(frames.count() >= 1);
    const QStringList sent = taken(bench);
    const QStringList words = sent.filter("Velmar.S021>ssd ");
    // In the open-ended run these early commands were already taken out of the record after the
    // Clear, so the check is made only for the other rows.
    if (preset != "NONE")
        QVERIFY(words.contains(QString("Velmar.S021>ssd SetPresetType %1").arg(preset)));
    QCOMPARE(words.contains("Velmar.S021>ssd SetPresetValue 0.3"), preset != "NONE");
    if (preset != "NONE")
        QVERIFY(words.indexOf("Velmar.S021>ssd RunStart") < words.indexOf("Velmar.S021>ssd GetMCAs"));
    QVERIFY(words.contains("Velmar.S021>ssd RunStop"));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.first().at(0).toString(), QString("EndMCAIntegrate"));
    // The preset is reached in full, then the run ends by its time-up.
    if (preset == "REAL")
        QVERIFY(panel.viewRealTime >= 0.3);
    if (preset == "LIVE")
        QVERIFY(panel.viewLiveTime >= 0.3);
    // Only a run that ends by its preset is saved, and an existing file only if over writing was
    // allowed: once in the new-file row and the over-write row, not at all in the other two.
    QCOMPARE(saved.size(), (preset != "NONE" && (!fileExists || overWrite)) ? 1 : 0);
    if (!saved.isEmpty())
        QCOMPARE(saved.first(), file);
    QVERIFY(panel.TotalCount->text().toULongLong() > 0);
    // The total shown must belong to the last frame, the same one the unit's ROI counts come from.
    QCOMPARE(panel.TotalCount->text().toULongLong(),
             u.countsInROI.value(0) + u.countsInROI.value(1) + u.countsInROI.value(2));
}

// A detector that stops answering ends the monitor run after the margin,
// naming the unit and its command; the lock is given back.
void TestDetectorUnit::monitorStopsOnAStuckDetector()
{
    // The margin is shared by every wait in the program, so its value is kept here and put back
    // once the run has stopped.
    const int margin = WaitGuard::MarginMs;
    WaitGuard::MarginMs = 300;
    UnitsBench bench;
    QVERIFY(bench.start({detector(2, 64)}));
    SetUpSFluo panel;
    AUnitSFluo &u = *panel.SFluo();
    identify(u, "S021", "SSD", "ssd", "");
    u.setSSDChs(2);
    u.Initialize(bench.stars.get());
    u.Enable = true;
    const QString tips[2][2] = {{"a", "b"}, {"c", "d"}};
    panel.setupPanel(bench.stars.get(), tips);
    QTRY_COMPARE(u.dLinkState(), AUnitSFluo::Connected);
    QVERIFY(bench.settle());
    QStringList locks, log;
    connect(&panel, &SetUpSFluo::addAnUsingUnit, this, [&](const QString &id) { locks << "+" + id; });
    connect(&panel, &SetUpSFluo::removeUsingUnits, this, [&](const QString &id) { locks << "-" + id; });
    connect(&panel, &SetUpSFluo::LogMsg, this, [&](const QString &m) { log << m; });
    // Sent and settled before the run starts, so the detector is silent from the run's first
    // command on.
    bench.stars->SendCMD("Bench", "ssd", "SimStuck", "1");
    QVERIFY(bench.settle());
    panel.MCAStart->click();
    QVERIFY(panel.isMCARunning());
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isMCARunning(), 10000);
    WaitGuard::MarginMs = margin;
    QCOMPARE(locks, QStringList({"+MCA Monitor", "-MCA Monitor"}));
    // The stop is logged once, though the run has several waits it could end in.
    QCOMPARE(log.filter("the MCA monitor is stopped").size(), 1);
    QVERIFY2(log.filter("the MCA monitor is stopped").first().contains("S021"), qPrintable(log.join('\n')));
    // The unanswered wait is ended with the run, and no fault stays behind, so the unit can be
    // used again as soon as the detector answers.
    QVERIFY(!u.IsBusy2);
    QVERIFY(!u.Fault.isSet());
    bench.stars->SendCMD("Bench", "ssd", "SimStuck", "0");
}

// The panels are widgets and the links need an event loop, so the tests run with a full
// application object.
QTEST_MAIN(TestDetectorUnit)
#include "tst_detectorunit.moc"
