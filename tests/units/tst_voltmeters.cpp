// Voltmeter drivers against simulated meters: set-up, dwell times, counting,
// the quick mode and the trigger commands.
#include "SimDVChannel.h"
#include "SimNode.h"
#include "units/AUnitDV.h"
#include "units/AUnitDV2.h"
#include "units/AUnitDV3.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <memory>

using namespace sensortest;

namespace {

// Driver names and channels must agree with those in meter(), because together they form the
// address: "dv" with "0" is dv.0, "dv3b" with "c1" is dv3b.c1, and "dv3" with no channel is plain
// dv3.
QList<SimUnitDef> meters()
{
    return {thetaAxis(),
            {"DV", "dv", "0", {}, "I0"},
            {"DV2", "dv2", "0", {}, "I0"},
            {"DV3", "dv3", "", {}, "I1"},
            {"DV3", "dv3b", "c1", {}, "I1"}};
}

// The unit of a row: "DV", "DV2", "DV3" (on the node's own address) or
// "DV3ch" (on a channel of its node).
std::unique_ptr<AUnitDV> meter(const QString &kind)
{
    // Held through the base class, so the tests call one interface and get the behaviour of the
    // derived meter. The ids given here return in the expected lines, as S010 does in
    // "Velmar.S010>".
    std::unique_ptr<AUnitDV> u;
    if (kind == "DV") {
        u = std::make_unique<AUnitDV>();
        identify(*u, "S010", "DV", "dv", "0");
    } else if (kind == "DV2") {
        u = std::make_unique<AUnitDV2>();
        identify(*u, "S011", "DV2", "dv2", "0");
    } else if (kind == "DV3") {
        u = std::make_unique<AUnitDV3>();
        identify(*u, "S012", "DV3", "dv3", "");
    } else {
        // Any kind not named above ends here, so a misspelt row silently tests the channel meter.
        u = std::make_unique<AUnitDV3>();
        identify(*u, "S013", "DV3", "dv3b", "c1");
    }
    return u;
}

} // namespace

// Most tests follow one pattern: make a unit with meter(), bring it up with ready(), call a
// method, compare the lines sent, then let the simulated node answer with settle(). Between
// command and answer the unit is in its second wait, seen in IsBusy2, Busy2Reason and Busy2Count.
// What a test expects of that wait has to be read before settle(), since the answer clears it.
class TestVoltmeters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initialisation_data();
    void initialisation();
    void dwellTimes_data();
    void dwellTimes();
    void setUpSteps();
    void quickMode_data();
    void quickMode();
    void quickDataSenders_data();
    void quickDataSenders();
    void errorAnswerIsNoData();
    void countingMeter_data();
    void countingMeter();
    void countingMeterMessages_data();
    void countingMeterMessages();
    void triggerCommands_data();
    void triggerCommands();

private:
    // Owned by the fixture: made in init() and deleted in cleanup() for every data row, so sent
    // lines and channel states never reach the next row.
    UnitsBench *bench = nullptr;
};

void TestVoltmeters::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start(meters()));
    bench->beamline->setTimeScale(50);
    QVERIFY(setEnergy(*bench, 9.0));
}

void TestVoltmeters::cleanup()
{
    delete bench;
    // No dangling pointer remains between two rows.
    bench = nullptr;
}

void TestVoltmeters::initialisation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("scale");
    QTest::newRow("DV") << "DV"
                        << QStringList {"Velmar.S010>System flgon dv",
                                        "Velmar.S010>System flgon dv.0"}
                        << 1e6;
    QTest::newRow("DV2") << "DV2"
                         << QStringList {"Velmar.S011>System flgon dv2",
                                         "Velmar.S011>System flgon dv2.0"}
                         << 1e6;
    // Without a channel the meter's address is the node's own, so the same subscription goes out
    // twice. The other two subscribe to the node and then to its channel.
    QTest::newRow("DV3") << "DV3"
                         << QStringList {"Velmar.S012>System flgon dv3",
                                         "Velmar.S012>System flgon dv3"}
                         << 1.0;
}

// The set-up sends only the subscriptions; none of the meters integrates.
void TestVoltmeters::initialisation()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lines);
    QFETCH(double, scale);
    auto u = meter(kind);
    u->Initialize(bench->stars.get());
    QCOMPARE(bench->sent, lines);
    QCOMPARE(u->Type2, QString("TYPE2-DV-family"));
    QVERIFY(!u->MIFlag);
    QCOMPARE(u->displayScale(), scale);
    u->Value = "0.25";
    u->DwellTime = 0.5;
    // The value is not divided by the dwell time: 0.25 read over 0.5 s stays 0.25 and does not
    // become 0.5.
    QCOMPARE(u->valuePerTime(), 0.25);
    // The argument does not enter the expected result.
    QCOMPARE(u->GetDark(4), u->DarkValue);
}

// With no limit given, DV and DV2 keep the time between 0.0001 s and 1 s. DV only stores it, so it
// sends no line and opens no wait, while DV2 sends the limited time as its aperture.
void TestVoltmeters::dwellTimes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("maxInt"); // 0: none given
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("used");
    QTest::addColumn<QStringList>("lines");
    const QStringList none;
    QTest::newRow("DV within the limit") << "DV" << 0.0 << 0.5 << 0.5 << none;
    QTest::newRow("DV above 1 s") << "DV" << 0.0 << 2.0 << 1.0 << none;
    QTest::newRow("DV zero") << "DV" << 0.0 << 0.0 << 0.0001 << none;
    QTest::newRow("DV too short") << "DV" << 0.0 << 0.00001 << 0.0001 << none;
    // The unit's own limit replaces the 1 s: 1.0 asked gives 0.13.
    QTest::newRow("DV own limit") << "DV" << 0.13 << 1.0 << 0.13 << none;
    QTest::newRow("DV2 aperture")
        << "DV2" << 0.0 << 0.1 << 0.1 << QStringList {"Velmar.S011>dv2.0 SetAperture 0.1"};
    QTest::newRow("DV2 above 1 s")
        << "DV2" << 0.0 << 5.0 << 1.0 << QStringList {"Velmar.S011>dv2.0 SetAperture 1"};
    QTest::newRow("DV2 too short")
        << "DV2" << 0.0 << 0.00001 << 0.0001
        << QStringList {"Velmar.S011>dv2.0 SetAperture 0.0001"};
    // The preset is the time multiplied by 1000000 and sent as a whole number.
    QTest::newRow("DV3 preset") << "DV3" << 10.0 << 1.0 << 1.0
                                << QStringList {"Velmar.S012>dv3 SetTimerPreset 1000000"};
    // 0.0000015 s makes 1.5, which is cut to 1 in the command, while the dwell time keeps the
    // value asked for.
    QTest::newRow("DV3 truncated")
        << "DV3" << 10.0 << 0.0000015 << 0.0000015
        << QStringList {"Velmar.S012>dv3 SetTimerPreset 1"};
    // 3000 s would need 3000000000, more than a signed 32-bit number holds, so the preset stops at
    // 2147483647 and the time at 2147.483647 s. The MaxIntTime of 10 does not cap it.
    QTest::newRow("DV3 beyond 32 bits")
        << "DV3" << 10.0 << 3000.0 << 2147.483647
        << QStringList {"Velmar.S012>dv3 SetTimerPreset 2147483647"};
}

void TestVoltmeters::dwellTimes()
{
    QFETCH(QString, kind);
    QFETCH(double, maxInt);
    QFETCH(double, asked);
    QFETCH(double, used);
    QFETCH(QStringList, lines);
    auto u = meter(kind);
    // A maxInt of 0 leaves both fields as the unit was made.
    if (maxInt > 0) {
        u->HasMaxIntTime = true;
        u->MaxIntTime = maxInt;
    }
    QVERIFY(ready(*bench, *u));
    // SetTime() returns the time really used, not the one asked for, and stores the same in
    // DwellTime.
    QCOMPARE(u->SetTime(asked), used);
    QCOMPARE(u->DwellTime, used);
    QCOMPARE(bench->sent, lines);
    // A wait is open exactly when a command was sent; a wait without a command would have no
    // answer to end it.
    QCOMPARE(u->IsBusy2, !lines.isEmpty());
    // The meter's answer ends the wait.
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy2);
    // Every wait opened must be closed once, so the count comes back to 0.
    QCOMPARE(u->Busy2Count, 0);
    // Looks into the simulated channel to see that the aperture was really set and not just that
    // the command was answered.
    if (kind == "DV2")
        QCOMPARE(static_cast<SimDVChannel *>(bench->channel("dv2.0"))->aperture(), used);
}

// DV2 resets and then switches auto-zero off, one step per call; the
// others reset on every call.
void TestVoltmeters::setUpSteps()
{
    auto dv2 = meter("DV2");
    QVERIFY(ready(*bench, *dv2));
    const QStringList expected {"Velmar.S011>dv2.0 Reset", "Velmar.S011>dv2.0 SetAutoZero OFF"};
    QStringList lines;
    QList<bool> more;
    // Starts the sequence. Call 1 sends Reset and returns true because a step is left, call 2
    // sends SetAutoZero and returns false, and call 3 sends nothing and returns false.
    dv2->Stage = 0;
    for (int i = 0; i < 3; i++) {
        more << dv2->InitSensor();
        QVERIFY(bench->settle());
        QVERIFY(!dv2->IsBusy2);
        // taken() hands over the lines sent since the last call and empties the record, so the
        // three calls add up without repeats.
        lines << taken(*bench);
    }
    QCOMPARE(lines, expected);
    QCOMPARE(more, (QList<bool> {true, false, false}));
    QVERIFY(!static_cast<SimDVChannel *>(bench->channel("dv2.0"))->autoZero());

    auto dv = meter("DV");
    QVERIFY(ready(*bench, *dv));
    // The second call comes before the first is answered, so two Resets are under way at once.
    // Both answers have to arrive before the count is 0 again.
    QVERIFY(!dv->InitSensor());
    QVERIFY(!dv->InitSensor());
    QCOMPARE(dv->Busy2Reason, QString("InitSensor-c0"));
    QCOMPARE(taken(*bench), QStringList(2, "Velmar.S010>dv.0 Reset"));
    QVERIFY(bench->settle());
    QVERIFY(!dv->IsBusy2);
    QCOMPARE(dv->Busy2Count, 0);
}

void TestVoltmeters::quickMode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("address");
    QTest::newRow("DV") << "DV"
                        << "Velmar.S010>dv.0";
    // A step-reading meter used in the quick mode leaves no wait behind.
    QTest::newRow("DV2") << "DV2"
                         << "Velmar.S011>dv2.0";
    QTest::newRow("DV3") << "DV3"
                         << "Velmar.S012>dv3";
}

void TestVoltmeters::quickMode()
{
    QFETCH(QString, kind);
    QFETCH(QString, address);
    auto u = meter(kind);
    // This limit turns the 1 s asked for below into 0.13 s, the time qInitialize has to carry.
    u->HasMaxIntTime = true;
    u->MaxIntTime = 0.13;
    QVERIFY(ready(*bench, *u));
    if (kind != "DV3") {
        QCOMPARE(u->SetTime(1), 0.13);
        QVERIFY(bench->settle());
        // Drops the SetAperture line of DV2, so that the first step finds only its own command.
        taken(*bench);
    } else {
        // SetTime() on a DV3 does not apply MaxIntTime, so the time is set by hand.
        u->DwellTime = 0.13;
    }
    QSignalSpy data(u.get(), &AUnit0::NewQData);
    // Pairs the command expected on the line with the word its wait is marked with; the word also
    // selects the method called in the loop.
    const QList<QPair<QString, QString>> steps {
        {"qInitialize 0.13", "Start"}, {"qGetData", "Read"}, {"qFinalize", "End"}};
    for (const auto &step : steps) {
        if (step.second == "Start")
            QVERIFY(!u->QStart());
        else if (step.second == "Read")
            QVERIFY(!u->QRead());
        else
            QVERIFY(!u->QEnd());
        // Has to come before settle(), while the wait is still open.
        QCOMPARE(u->Busy2Reason, step.second);
        QCOMPARE(taken(*bench), QStringList {address + " " + step.first});
        QVERIFY(bench->settle());
        QVERIFY2(!u->IsBusy2, qPrintable(step.first));
        QCOMPARE(u->Busy2Count, 0);
    }
    // No sweep ran: the series is empty.
    QCOMPARE(data.count(), 1);
    // The first entry is the number of points, so an empty series is a single "0". Only the read
    // announces data; start and end do not.
    QCOMPARE(u->Values, QStringList {"0"});
}

// Data are taken when the sender is the unit's driver or its own channel, the word is one of the
// three data words, and the message is an answer ("@") rather than an event ("_"). Each refused
// row breaks just one of these conditions.
void TestVoltmeters::quickDataSenders_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::newRow("from the channel") << "dv.0>Velmar.S010 @qGetData 3 0.1 0.2 0.3" << true;
    QTest::newRow("from the driver") << "dv>Velmar.S010 @qGetData 3 0.1 0.2 0.3" << true;
    QTest::newRow("data points") << "dv>Velmar.S010 @GetDataPoints 3 0.1 0.2 0.3" << true;
    QTest::newRow("data") << "dv.0>Velmar.S010 @GetData 3 0.1 0.2 0.3" << true;
    QTest::newRow("another node") << "dv2.0>Velmar.S010 @qGetData 3 0.1 0.2 0.3" << false;
    QTest::newRow("another channel") << "dv.1>Velmar.S010 @qGetData 3 0.1 0.2 0.3" << false;
    QTest::newRow("another word") << "dv.0>Velmar.S010 @GetValue 3 0.1 0.2 0.3" << false;
    QTest::newRow("an event") << "dv.0>Velmar.S010 _qGetData 3 0.1 0.2 0.3" << false;
}

void TestVoltmeters::quickDataSenders()
{
    QFETCH(QString, line);
    // Hides the helper taken() inside this function.
    QFETCH(bool, taken);
    auto u = meter("DV");
    u->Values = QStringList {"old"};
    // Opens the wait by hand, as no command is sent here. It then shows whether the message was
    // accepted: accepted data close it, and a refused message leaves it open.
    u->IsBusy2On("dv", "Read");
    QSignalSpy data(u.get(), &AUnit0::NewQData);
    u->RcvQGetData(parse(line));
    // The whole argument list is stored, with the leading count 3 kept in front of the three
    // points.
    QCOMPARE(u->Values, taken ? (QStringList {"3", "0.1", "0.2", "0.3"}) : QStringList {"old"});
    QCOMPARE(data.count(), taken ? 1 : 0);
    QCOMPARE(u->IsBusy2, !taken);
}

// A meter that refuses the fetch ends the wait and keeps its old data.
void TestVoltmeters::errorAnswerIsNoData()
{
    AUnitDV u;
    // The read goes to dv.9, while the bench has only dv.0, so the node answers with an error.
    identify(u, "S010", "DV", "dv", "9"); // a channel the node does not have
    QVERIFY(ready(*bench, u));
    u.Values = QStringList {"old"};
    QSignalSpy data(&u, &AUnit0::NewQData);
    u.QRead();
    QVERIFY(bench->settle());
    // The error has to end the wait although it brings no data, or the unit would stay busy for
    // good.
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Values, QStringList {"old"});
    QCOMPARE(data.count(), 0);
}

// The two rows tell the driver's address from the meter's. On dv3 they are the same, so only the
// dv3b row shows a command or answer going to the wrong one.
void TestVoltmeters::countingMeter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("devCh");
    QTest::newRow("on the node's address") << "DV3"
                                           << "dv3"
                                           << "dv3";
    QTest::newRow("on a channel") << "DV3ch"
                                  << "dv3b"
                                  << "dv3b.c1";
}

// Counting through the measuring-unit set: the preset, reset and start go
// to the driver, the end of counting is the driver's busy event, and the
// count read from the meter's address becomes a value per second.
void TestVoltmeters::countingMeter()
{
    QFETCH(QString, kind);
    QFETCH(QString, driver);
    QFETCH(QString, devCh);
    auto u = meter(kind);
    // Makes the unit leader and member of its own group, which is why the preset appears twice in
    // the lines expected below.
    u->HasParent = true;
    u->ParentUnit = u.get();
    u->PUid = u->Uid;
    QVERIFY(ready(*bench, *u));
    const QString me = "Velmar." + u->Uid + ">";

    // Its own group leader: the set times it as the leader and as a member.
    MUnits set;
    set.addUnit(u.get());
    set.setDwellTimes(0.5);
    QString leaderMsg, memberMsg;
    set.setDwellTime(leaderMsg, memberMsg);
    QCOMPARE(leaderMsg, QString());
    QCOMPARE(memberMsg, QString());
    // Runs the event loop until the answers are in. Each stage has to finish before the next is
    // asked for.
    QTRY_VERIFY(!set.isBusy());

    // Puts the set back to its first step; without it a new sequence would go on from where the
    // last one ended.
    set.clearStage();
    // True means that a step is left: this call sends CounterReset, and the next sends CountStart
    // and returns false.
    QVERIFY(set.getValue0(7));
    QTRY_VERIFY(!set.isBusy());
    QVERIFY(!set.getValue0(7));
    QCOMPARE(u->MeasId, 7);
    // IsBusy stands for the counting itself and is apart from IsBusy2, the wait for an answer. It
    // is already on when CountStart is sent, so the set cannot look idle before the driver reports
    // busy.
    QVERIFY(u->IsBusy);
    QCOMPARE(u->BusyReason, QString("GetValue0c1"));
    QVERIFY(!set.getValue0(7)); // counting has begun: nothing more is sent
    QTRY_VERIFY(!set.isBusy());

    set.clearStage();
    QVERIFY(!set.getValue());
    QTRY_VERIFY(!set.isBusy());
    // The full record in order: 0.5 s gives the preset 500000, the first three kinds of command go
    // to the driver, and only GetValue goes to the meter's address.
    QCOMPARE(taken(*bench),
             (QStringList {me + driver + " SetTimerPreset 500000",
                           me + driver + " SetTimerPreset 500000", me + driver + " CounterReset",
                           me + driver + " CountStart", me + devCh + " GetValue"}));

    auto *ch = static_cast<SimDVChannel *>(bench->channel(devCh));
    // A count of 0 would make the division below prove nothing.
    QVERIFY(ch->lastCount() > 0);
    // Count per second with six significant digits: a count of 5000 in 0.5 s would read "10000".
    QCOMPARE(u->Value, QString::number(ch->lastCount() / 0.5, 'g', 6));
    QCOMPARE(u->Busy2Count, 0);
}

// Busy messages count only from the driver dv3b and values only from the channel dv3b.c1. A value
// must also be a GetValue answer addressed to this unit.
void TestVoltmeters::countingMeterMessages_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("value"); // "old" when the answer is not taken
    QTest::newRow("busy from the driver") << "dv3b>Velmar.S013 @IsBusy 1" << true << "old";
    QTest::newRow("busy event from the driver")
        << "dv3b>Velmar.S013 _ChangedIsBusy 1" << true << "old";
    QTest::newRow("busy from the channel") << "dv3b.c1>Velmar.S013 @IsBusy 1" << false << "old";
    // The test sets a dwell time of 2 s, so 5000 becomes 2500 per second.
    QTest::newRow("count") << "dv3b.c1>Velmar.S013 @GetValue 5000" << false << "2500";
    // An answer with no number is still taken: it reads as 0 and ends the wait.
    QTest::newRow("count without a value") << "dv3b.c1>Velmar.S013 @GetValue" << false << "0";
    QTest::newRow("count of another unit")
        << "dv3b.c1>Velmar.S099 @GetValue 5000" << false << "old";
    QTest::newRow("count from another node")
        << "dv.0>Velmar.S013 @GetValue 5000" << false << "old";
    QTest::newRow("count from the driver") << "dv3b>Velmar.S013 @GetValue 5000" << false << "old";
    QTest::newRow("value event") << "dv3b.c1>Velmar.S013 _ChangedValue 5000" << false << "old";
    QTest::newRow("read answer") << "dv3b.c1>Velmar.S013 @Read 5000" << false << "old";
}

void TestVoltmeters::countingMeterMessages()
{
    QFETCH(QString, line);
    QFETCH(bool, busy);
    QFETCH(QString, value);
    auto u = meter("DV3ch");
    u->DwellTime = 2;
    u->Value = "old";
    u->Values = QStringList {"v"};
    u->IsBusy2On("dv3b", "GetValue");
    QSignalSpy newValue(u.get(), &AUnit0::NewValue);
    const SMsg m = parse(line);
    // Both handlers get every message, so a row also shows that the handler it is not meant for
    // leaves it alone.
    u->SetIsBusyByMsg(m);
    u->SetCurPos(m);
    QCOMPARE(u->IsBusy, busy);
    QCOMPARE(u->BusyReason, QString(busy ? "SetIsBusyByMsg" : ""));
    QCOMPARE(u->Value, value);
    // Values belongs to the quick mode, and a counted value must not touch it.
    QCOMPARE(u->Values, QStringList {"v"});
    QCOMPARE(newValue.count(), value == "old" ? 0 : 1);
    // Only an accepted count ends the GetValue wait; a busy message leaves it open.
    QCOMPARE(u->IsBusy2, value == "old");
}

// The op numbers match the cases of the switch in triggerCommands(), so a new row needs a new case
// as well.
void TestVoltmeters::triggerCommands_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("line");
    // The delay is written with six significant digits: 0.0012345678 goes out as 0.00123457.
    QTest::newRow("delay") << 0 << "SetTriggerDelay 0.00123457";
    QTest::newRow("sampling source") << 1 << "SetSamplingSource IMM";
    QTest::newRow("trigger source") << 2 << "SetTriggerSource EXT";
    // A count of 0 is sent as INF, and other counts as the number itself, like the 10 in the next
    // row.
    QTest::newRow("endless counts") << 3 << "SetTriggerCounts INF";
    QTest::newRow("ten counts") << 4 << "SetTriggerCounts 10";
    QTest::newRow("slope") << 5 << "SetTriggerSlope NEG";
    QTest::newRow("points") << 6 << "GetDataPoints";
    QTest::newRow("read points") << 7 << "ReadDataPoints 5";
    QTest::newRow("abort") << 8 << "Abort";
}

// Each marks its wait under its own word, and the meter's answer ends it.
void TestVoltmeters::triggerCommands()
{
    QFETCH(int, op);
    QFETCH(QString, line);
    auto u = meter("DV2");
    QVERIFY(ready(*bench, *u));
    switch (op) {
    case 0:
        u->SetTriggerDelay(0.0012345678);
        break;
    case 1:
        u->SetSamplingSource("IMM");
        break;
    case 2:
        u->SetTriggerSource("EXT");
        break;
    case 3:
        u->SetTriggerCounts(0);
        break;
    case 4:
        u->SetTriggerCounts(10);
        break;
    case 5:
        u->SetTriggerSlope("NEG");
        break;
    case 6:
        u->GetDataPoints();
        break;
    case 7:
        u->ReadDataPoints(5);
        break;
    // Takes op 8, and also any number that has no case of its own.
    default:
        u->Abort();
    }
    QCOMPARE(taken(*bench), QStringList {"Velmar.S011>dv2.0 " + line});
    // The word of the wait is the command without its arguments, so "ReadDataPoints 5" waits as
    // "ReadDataPoints".
    QCOMPARE(u->Busy2Reason, line.section(' ', 0, 0));
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy2);
    QCOMPARE(u->Busy2Count, 0);
}

// Creates the application object first; the waits above need its event loop.
QTEST_MAIN(TestVoltmeters)
#include "tst_voltmeters.moc"
