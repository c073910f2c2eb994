// The other actuators (second motor controller, piezo, on/off device,
// high voltage, gas flow, analog output) and the analog input against
// their simulated driver nodes.
#include "SimAIODriverChannel.h"
#include "SimGasFlowChannel.h"
#include "SimSCChannel.h"
#include "units/AUnitAIOi.h"
#include "units/AUnitAIOo.h"
#include "units/AUnitGasFlow.h"
#include "units/AUnitHV.h"
#include "units/AUnitOnOff.h"
#include "units/AUnitPZ.h"
#include "units/AUnitSC.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <functional>

namespace {

// Runs the actuator units and the analog input against simulated driver nodes behind a local
// message server, checking first the command lines and then what answers and events do to the
// units. init() gives every test function and data row a new bench; start() initialises a unit,
// lets the answers in and forgets the lines, so that later comparisons see only what the test
// caused. Two busy states run through the tests: IsBusy follows the driver's reports, while
// IsBusy2 with its count and reason covers commands still waiting for an answer. Some tests skip
// the traffic and feed parsed lines straight to the handlers.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

// Call it before Initialize(): the uid, device and channel set here make up the sender and the
// addresses of the lines sent from then on. The type is left alone, so a test that needs one sets
// it itself.
void identify(AUnit0 &u, const QString &uid, const QString &drv, const QString &ch)
{
    u.Uid = uid;
    u.Name = uid;
    u.setDev(drv);
    u.setCh(ch);
}

// Every busy state the unit took, in order.
// The lines of an initialisation after the two subscriptions.
QStringList afterSubscriptions(const QStringList &sent)
{
    // mid() beyond the end gives an empty list, so a unit that sent too little fails the
    // comparison instead of reading out of range.
    return sent.mid(2);
}

} // namespace

class TestActuators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialisation_data();
    void initialisation();
    void scCommands();
    void scValues();
    void scMotion();
    void pzSendsNoTarget();
    void onOffTarget_data();
    void onOffTarget();
    void onOffValue_data();
    void onOffValue();
    void shutterOpensAndCloses_data();
    void shutterOpensAndCloses();
    void hv();
    void gasFlowTarget_data();
    void gasFlowTarget();
    void gasFlow();
    void aiooTuning_data();
    void aiooTuning();
    void aiooShutterOff();
    void analogBusyFromDriver_data();
    void analogBusyFromDriver();
    void aioiReads();

private:
    // Not a slot, so QtTest does not run it as a test. settle() comes before the clearing because
    // the answers of the initialisation must not arrive during the test proper and change Value or
    // the busy states there.
    void start(AUnit0 &u)
    {
        u.Initialize(bench->stars.get());
        QVERIFY(bench->settle());
        bench->sent.clear();
    }

    UnitsBench *bench = nullptr;
};

void TestActuators::init()
{
    bench = new UnitsBench;
    // The starting values are those the initialisation rows expect to read back, for example 40
    // for sc.x1 and 800 for hv.h0. The analog output and input are two channels of the same node,
    // aio.
    QVERIFY(bench->start({{"SC", "sc", "x1", {"pos=40"}},
                          {"PZ", "pz", "p0", {"value=1.25"}},
                          {"ONOFF", "sh", "s0", {"value=0"}},
                          {"HV", "hv", "h0", {"value=800"}},
                          {"GASFLOW", "gf", "g0", {"value=0.5", "gas=He"}},
                          {"AIOo", "aio", "o0", {"value=2.5"}},
                          {"AIOi", "aio", "i0", {"value=0.75"}}}));
    bench->beamline->setTimeScale(50);
}

void TestActuators::cleanup()
{
    // The units are locals of the test functions, so they are already gone when the client they
    // were initialised with is deleted.
    delete bench;
    bench = nullptr;
}

void TestActuators::initialisation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("value");
    // The motor controller answers the busy question on its own channel; the analog units further
    // down ask the node instead.
    QTest::newRow("SC") << "SC"
                        << QStringList {"Velmar.U000>sc.x1 GetValue", "Velmar.U000>sc.x1 IsBusy"}
                        << "40";
    QTest::newRow("PZ") << "PZ"
                        << QStringList {"Velmar.U000>pz.p0 GetValue", "Velmar.U000>pz.p0 Init"}
                        << "1.25";
    QTest::newRow("ONOFF") << "ONOFF" << QStringList {"Velmar.U000>sh.s0 GetValue"} << "0";
    // The value comes from the own answer, not from "@GetValue".
    QTest::newRow("HV") << "HV"
                        << QStringList {"Velmar.U000>hv.h0 GetValue", "Velmar.U000>hv.h0 GetV"}
                        << "800";
    QTest::newRow("GASFLOW")
        << "GASFLOW" << QStringList {"Velmar.U000>gf.g0 GetValue", "Velmar.U000>gf.g0 GetNowGas"}
        << "0.5";
    QTest::newRow("AIOo") << "AIOo"
                          << QStringList {"Velmar.U000>aio.o0 GetValue",
                                          "Velmar.U000>aio.o0 Init", "Velmar.U000>aio IsBusy"}
                          << "2.5";
    // The analog input asks for no value while it initialises, so Value is still empty after all
    // answers are in.
    QTest::newRow("AIOi") << "AIOi" << QStringList {"Velmar.U000>aio IsBusy"} << "";
}

void TestActuators::initialisation()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    QFETCH(QString, value);
    std::unique_ptr<AUnit0> u;
    QString drv, ch;
    if (type == "SC") {
        u = std::make_unique<AUnitSC>();
        drv = "sc", ch = "x1";
    } else if (type == "PZ") {
        u = std::make_unique<AUnitPZ>();
        drv = "pz", ch = "p0";
    } else if (type == "ONOFF") {
        // Held by its own type first, because OnValue is set on the on/off unit; reset() then
        // hands the ownership over. With an on value of 100, the device's 0 reads as off.
        auto *o = new AUnitOnOff;
        o->OnValue = 100;
        u.reset(o);
        drv = "sh", ch = "s0";
    } else if (type == "HV") {
        u = std::make_unique<AUnitHV>();
        drv = "hv", ch = "h0";
    } else if (type == "GASFLOW") {
        u = std::make_unique<AUnitGasFlow>();
        drv = "gf", ch = "g0";
    } else if (type == "AIOo") {
        u = std::make_unique<AUnitAIOo>();
        drv = "aio", ch = "o0";
    } else {
        u = std::make_unique<AUnitAIOi>();
        drv = "aio", ch = "i0";
    }
    identify(*u, "U000", drv, ch);
    u->Type = type;
    u->Initialize(bench->stars.get());
    // Compared before settle(), so these are the lines sent by Initialize() itself. The node and
    // its channel are subscribed to separately, and later events reach the unit by these
    // subscriptions.
    QCOMPARE(bench->sent.mid(0, 2), QStringList({"Velmar.U000>System flgon " + drv,
                                                 "Velmar.U000>System flgon " + drv + "." + ch}));
    QCOMPARE(afterSubscriptions(bench->sent), lines);
    QVERIFY(bench->settle());
    QCOMPARE(u->Value, value);
    QVERIFY(!u->IsBusy);
    QVERIFY(!u->IsBusy2);
}

void TestActuators::scCommands()
{
    AUnitSC u;
    identify(u, "M010", "sc", "x1");
    start(u);
    // The fraction is cut off, not rounded: 250.8 goes out as 250.
    u.SetValue(250.8);
    QCOMPARE(u.SetPoint, 250);
    // Sending a target does not make the unit busy by itself; that waits for the driver's report.
    QVERIFY(!u.IsBusy);
    u.Stop();
    u.AskIsBusy();
    QVERIFY(u.GetValue() == false);
    // Four commands went out, but only GetValue is counted as waiting for an answer. settle()
    // brings that answer and the count returns to 0.
    QCOMPARE(u.Busy2Count, 1);
    QCOMPARE(u.Busy2Reason, QString("GetValue"));
    QCOMPARE(bench->sent, QStringList({"Velmar.M010>sc.x1 SetValue 250 1 0 0 0 0",
                                       "Velmar.M010>sc.x1 Stop", "Velmar.M010>sc.x1 IsBusy",
                                       "Velmar.M010>sc.x1 GetValue 0"}));
    QVERIFY(bench->settle());
    QCOMPARE(u.Busy2Count, 0);
}

void TestActuators::scValues()
{
    AUnitSC u;
    identify(u, "M010", "sc", "x1");
    u.Values = QStringList {"keep"};
    QSignalSpy nv(&u, &AUnit0::NewValue);
    // An event's text is taken whole, "12 34", while the answer to GetValue below gives only its
    // first word, "56".
    u.SetCurPos(parse("sc.x1>System _ChangedValue 12 34"));
    QCOMPARE(u.Value, QString("12 34"));
    u.SetCurPos(parse("sc.x1>Velmar.M010 @GetValue 56 78"));
    QCOMPARE(u.Value, QString("56"));
    u.SetCurPos(parse("sc.x1>Velmar.M010 @Read"));
    QCOMPARE(u.Value, QString("56"));
    QCOMPARE(u.Values, QStringList {"keep"});
    // Another channel of the same controller must not touch this unit's value.
    u.SetCurPos(parse("sc.x2>Velmar.M010 @GetValue 9"));
    QCOMPARE(u.Value, QString("56"));
    // Value changed twice, yet there are three signals: NewValue can come without a change.
    QCOMPARE(nv.count(), 3);
}

void TestActuators::scMotion()
{
    AUnitSC u;
    identify(u, "M010", "sc", "x1");
    start(u);
    QList<bool> states;
    // Connected before the target is sent, so the start of the motion cannot be missed.
    connect(&u, &AUnit0::ChangedIsBusy1, this, [&] { states << u.IsBusy; });
    u.SetValue(-900);
    // Both halves are needed: right after SetValue() the unit is not busy yet, and waiting for
    // !IsBusy alone would end before the motion began.
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(true) && !u.IsBusy, 10000);
    QCOMPARE(u.Value, QString("-900"));
    QCOMPARE(qobject_cast<SimSCChannel *>(bench->channel("sc.x1"))->position(), -900.0);
}

void TestActuators::pzSendsNoTarget()
{
    AUnitPZ u;
    identify(u, "M011", "pz", "p0");
    start(u);
    u.SetValue(3.5);
    // The piezo unit ignores the target: no line goes out and neither busy state is set.
    QVERIFY(bench->sent.isEmpty());
    QVERIFY(!u.IsBusy);
    QVERIFY(!u.IsBusy2);
    // The piezo's value follows its events.
    bench->channel("pz.p0")->setValue("2.75");
    QTRY_COMPARE_WITH_TIMEOUT(u.Value, QString("2.75"), 10000);
}

void TestActuators::onOffTarget_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("line");
    // The argument is a request, not a device number: 1 is translated to the on value 100000,
    // while 0 and -3 both become the off value 0.
    QTest::newRow("on") << 1.0 << "Velmar.M012>sh.s0 SetValue 100000";
    QTest::newRow("zero is off") << 0.0 << "Velmar.M012>sh.s0 SetValue 0";
    QTest::newRow("negative is off") << -3.0 << "Velmar.M012>sh.s0 SetValue 0";
}

void TestActuators::onOffTarget()
{
    QFETCH(double, x);
    QFETCH(QString, line);
    AUnitOnOff u;
    identify(u, "M012", "sh", "s0");
    u.setOnValue("100000");
    u.setOffValue("0");
    start(u);
    QSignalSpy busy(&u, &AUnit0::ChangedIsBusy1);
    u.SetValue(x);
    QCOMPARE(bench->sent, QStringList {line});
    // SetPoint holds the number sent to the device, not the request: 100000 for a request of 1.
    QCOMPARE(u.SetPoint, line.section(' ', -1).toInt());
    // The busy signal is emitted once, with the unit's address, although IsBusy stays false.
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.at(0).at(0).toString(), QString("sh.s0"));
    QVERIFY(!u.IsBusy);
}

void TestActuators::onOffValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    // The reading is matched to the nearer of the on value 100000 and the off value 0: 99999 is 1
    // away from on, and 20 is 20 away from off.
    QTest::newRow("near on") << "sh.s0>Velmar.M012 @GetValue 99999" << "1";
    QTest::newRow("near off") << "sh.s0>Velmar.M012 @GetValue 20" << "0";
    // 50000 is equally far from both values, and a tie counts as off.
    QTest::newRow("equally near") << "sh.s0>Velmar.M012 @GetValue 50000" << "0";
    QTest::newRow("no value word") << "sh.s0>Velmar.M012 @GetValue" << "0";
    QTest::newRow("event") << "sh.s0>System _ChangedValue 100000" << "1";
    // A word that is no number ends as off here, like a missing one.
    QTest::newRow("no number") << "sh.s0>Velmar.M012 @GetValue closed" << "0";
}

void TestActuators::onOffValue()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    AUnitOnOff u;
    identify(u, "M012", "sh", "s0");
    u.setOnValue("100000");
    // Text that is no number leaves an off value of 0, which the rows rely on.
    u.setOffValue("nothing");
    QCOMPARE(u.OffValue, 0.0);
    // A value the unit would not produce, so that a result of "0" is also seen to have been
    // written.
    u.Value = "x";
    // Puts the unit into the waiting state by hand; each row's line, the event included, must end
    // it.
    u.IsBusy2On("sh", "GetValue");
    QSignalSpy nv(&u, &AUnit0::NewValue);
    u.SetCurPos(parse(line));
    QCOMPARE(u.Value, value);
    QCOMPARE(nv.count(), 1);
    QVERIFY(!u.IsBusy2);
    // Another device's report changes nothing.
    u.SetCurPos(parse("sh.s1>Velmar.M012 @GetValue 100000"));
    QCOMPARE(u.Value, value);
}

// The shutter's on value is its closed position: an open request must drive
// it to the off value, whichever number the device uses for it.
void TestActuators::shutterOpensAndCloses_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");
    QTest::newRow("on 1, off 0") << "1" << "0";
    QTest::newRow("on 0, off 1") << "0" << "1";
    // A negative off value checks that the position is found by nearness and not by sign or by
    // comparison with zero.
    QTest::newRow("on 100000, off -5") << "100000" << "-5";
}

void TestActuators::shutterOpensAndCloses()
{
    QFETCH(QString, on);
    QFETCH(QString, off);
    AUnitOnOff u;
    identify(u, "M012", "sh", "s0");
    u.ID = "SHUTTER";
    u.setOnValue(on);
    u.setOffValue(off);
    start(u);
    SimChannel *dev = bench->channel("sh.s0");

    // Closing comes first, so that the opening below has a real change to make on the device,
    // whatever value it started with.
    u.ShutterClose();
    QTRY_COMPARE_WITH_TIMEOUT(dev->value(), on, 10000);
    // Value is the state, not the device's number: in the row with on 0 and off 1, the closed
    // device holds 0 while the unit shows "1".
    QTRY_COMPARE_WITH_TIMEOUT(u.Value, QString("1"), 10000);

    u.ShutterOpen();
    QCOMPARE(bench->sent.last(), "Velmar.M012>sh.s0 SetValue " + off);
    QTRY_COMPARE_WITH_TIMEOUT(dev->value(), off, 10000);
    // "0": the main window shows the shutter opened.
    QTRY_COMPARE_WITH_TIMEOUT(u.Value, QString("0"), 10000);
    // Asking explicitly must give the same state as the event did.
    u.GetValue();
    QVERIFY(bench->settle());
    QCOMPARE(u.Value, QString("0"));
}

void TestActuators::hv()
{
    AUnitHV u;
    identify(u, "M013", "hv", "h0");
    start(u);
    QCOMPARE(u.Value, QString("800"));
    QSignalSpy busy(&u, &AUnit0::ChangedIsBusy1);
    // The target is cut to a whole number, 1499, and travels as SetV, not SetValue.
    u.SetValue(1499.6);
    QCOMPARE(bench->sent, QStringList {"Velmar.M013>hv.h0 SetV 1499"});
    QCOMPARE(u.SetPoint, 1499);
    QCOMPARE(busy.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(u.Value, QString("1499"), 10000);

    // An answer without a value word keeps the value but ends the wait.
    u.IsBusy2On("hv", "GetV");
    QSignalSpy nv(&u, &AUnit0::NewValue);
    u.SetCurPos(parse("hv.h0>Velmar.M013 @GetV"));
    QCOMPARE(u.Value, QString("1499"));
    QCOMPARE(nv.count(), 1);
    QVERIFY(!u.IsBusy2);
    // Values keeps every word of the answer, while Value takes only the first, 1500.
    u.SetCurPos(parse("hv.h0>Velmar.M013 @GetV 1500 V"));
    QCOMPARE(u.Values, QStringList({"1500", "V"}));
    // An answer to GetValue is passed over, so the 7 does not replace the 1500 read by GetV.
    u.SetCurPos(parse("hv.h0>Velmar.M013 @GetValue 7"));
    QCOMPARE(u.Value, QString("1500"));
}

void TestActuators::gasFlowTarget_data()
{
    QTest::addColumn<double>("flow");
    QTest::addColumn<QString>("line");
    QTest::newRow("small") << 0.25 << "Velmar.M014>gf.g0 SetNewGas He 0.25";
    // The flow is written with up to six significant digits, in exponent form when very large or
    // very small: 2500000 becomes 2.5e+06 and 0.00001 becomes 1e-05.
    QTest::newRow("large") << 2.5e6 << "Velmar.M014>gf.g0 SetNewGas He 2.5e+06";
    QTest::newRow("tiny") << 0.00001 << "Velmar.M014>gf.g0 SetNewGas He 1e-05";
}

void TestActuators::gasFlowTarget()
{
    QFETCH(double, flow);
    QFETCH(QString, line);
    AUnitGasFlow u;
    identify(u, "M014", "gf", "g0");
    // Set before the target, because the command names the gas together with the flow.
    u.Gas = "He";
    start(u);
    u.SetValue(flow);
    QCOMPARE(bench->sent, QStringList {line});
    QVERIFY(bench->settle());
    // Value comes back in the same text form as it was sent, so the last word of the line serves
    // as the expected value.
    QCOMPARE(u.Value, line.section(' ', -1));
}

void TestActuators::gasFlow()
{
    AUnitGasFlow u;
    identify(u, "M014", "gf", "g0");
    u.Gas = "N2";
    start(u);
    QCOMPARE(u.Value, QString("0.5"));
    u.SetValue(12.75);
    // SetPoint is a whole number and keeps 12, but the device gets the full 12.75, as the value
    // read back shows.
    QCOMPARE(u.SetPoint, 12);
    QVERIFY(bench->settle());
    // The simulated device started with He, so N2 here can only have come with the command.
    QCOMPARE(qobject_cast<SimGasFlowChannel *>(bench->channel("gf.g0"))->gas(), QString("N2"));
    QCOMPARE(u.Value, QString("12.75"));
    u.Values = QStringList {"keep"};
    // The answer gives the flow first and then the gas. Only the flow is used, and Values is left
    // untouched.
    u.SetCurPos(parse("gf.g0>Velmar.M014 @GetNowGas 3 N2"));
    QCOMPARE(u.Value, QString("3"));
    QCOMPARE(u.Values, QStringList {"keep"});
}

void TestActuators::aiooTuning_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("absolute") << 0 << "Velmar.M015>aio GoMaxAbs 0 -1.5 1.5 30" << "GoMaxAbs";
    // The timed forms send 1 instead of 0 as the first word and add the time at the end. All four
    // go to the node without a channel.
    QTest::newRow("absolute timed")
        << 1 << "Velmar.M015>aio GoMaxAbs 1 -1.5 1.5 30 0.2" << "GoMaxAbsQ";
    QTest::newRow("relative") << 2 << "Velmar.M015>aio GoMaxRel 0 0.5 20" << "GoMaxRel";
    QTest::newRow("relative timed") << 3 << "Velmar.M015>aio GoMaxRel 1 0.5 20 2" << "GoMaxRelQ";
}

void TestActuators::aiooTuning()
{
    QFETCH(int, op);
    QFETCH(QString, line);
    QFETCH(QString, reason);
    AUnitAIOo u;
    identify(u, "M015", "aio", "o0");
    start(u);
    QVERIFY(u.isAIOo());
    // The op column indexes this array, so its order must match the rows: absolute, absolute
    // timed, relative, relative timed.
    const std::function<void()> ops[] = {
        [&u] { u.GoMaxAbs(-1.5, 1.5, 30); },
        [&u] { u.GoMaxAbsQ(-1.5, 1.5, 30, 0.2); },
        [&u] { u.GoMaxRel(0.5, 20); },
        [&u] { u.GoMaxRelQ(0.5, 20, 2); },
    };
    QSignalSpy busy(&u, &AUnit0::ChangedIsBusy1);
    QList<bool> states;
    // Connected before the command, to catch both changes; the expected list {true, false} allows
    // no extra signal in between.
    connect(&u, &AUnit0::ChangedIsBusy1, this, [&] { states << u.IsBusy; });
    ops[op]();
    QCOMPARE(bench->sent, QStringList {line});
    QCOMPARE(u.Busy2Reason, reason);
    QCOMPARE(u.Busy2Count, 1);
    // The answer ends the wait; the driver node reports itself busy while
    // it tunes, and idle again at the end.
    QTRY_COMPARE_WITH_TIMEOUT(states, QList<bool>({true, false}), 10000);
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Busy2Count, 0);
    // The signal names the node, aio, and not the output's own address aio.o0.
    QCOMPARE(busy.last().at(0).toString(), QString("aio"));
}

void TestActuators::aiooShutterOff()
{
    AUnitAIOo u;
    identify(u, "M015", "aio", "o0");
    start(u);
    u.ShutterOff(true);
    u.ShutterOff(false);
    QCOMPARE(bench->sent, QStringList({"Velmar.M015>aio ShutterOff 1",
                                       "Velmar.M015>aio ShutterOff 0"}));
    // Checked before any answer can arrive: this command does not make the unit wait.
    QVERIFY(!u.IsBusy2);
    QVERIFY(bench->settle());
    QVERIFY(!qobject_cast<SimAIODriverChannel *>(bench->channel("aio"))->shutterOff());
    // A piezo or analog output sends no target.
    u.SetValue(1.0);
    // Still the two lines from above: SetValue() added none, and settle() takes its probe lines
    // out of the list again.
    QCOMPARE(bench->sent.size(), 2);
}

void TestActuators::analogBusyFromDriver_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("AIOo") << true;
    QTest::newRow("AIOi") << false;
}

void TestActuators::analogBusyFromDriver()
{
    QFETCH(bool, output);
    std::unique_ptr<AUnit0> u;
    if (output)
        u = std::make_unique<AUnitAIOo>();
    else
        u = std::make_unique<AUnitAIOi>();
    identify(*u, "U001", "aio", output ? "o0" : "i0");
    const QString ch = output ? "aio.o0" : "aio.i0";
    QSignalSpy busy(u.get(), &AUnit0::ChangedIsBusy1);
    // A busy report under the channel's address is ignored; only the node's own address, used
    // below, counts for the analog units.
    u->SetIsBusyByMsg(parse(ch + ">Velmar.U001 @IsBusy 1"));
    QVERIFY(!u->IsBusy);
    QCOMPARE(busy.count(), 0);
    u->SetIsBusyByMsg(parse("aio>Velmar.U001 @IsBusy 1"));
    QVERIFY(u->IsBusy);
    QCOMPARE(u->BusyReason, QString("SetIsBusyByMsg"));
    QCOMPARE(busy.last().at(0).toString(), QString("aio"));
    // A word that is no number counts as not busy, which also clears the reason.
    u->SetIsBusyByMsg(parse("aio>System _ChangedIsBusy busy"));
    QVERIFY(!u->IsBusy);
    QCOMPARE(u->BusyReason, QString());
    u->SetIsBusyByMsg(parse("aio>System _ChangedIsBusy 1"));
    QVERIFY(u->IsBusy);
    // The 0 in an answer to another command must not be taken for a busy state.
    u->SetIsBusyByMsg(parse("aio>Velmar.U001 @GetValue 0"));
    QVERIFY(u->IsBusy);
}

void TestActuators::aioiReads()
{
    AUnitAIOi u;
    identify(u, "S020", "aio", "i0");
    start(u);
    // The time is only stored in the unit and returned; the driver is sent nothing.
    QCOMPARE(u.SetTime(2.5), 2.5);
    QCOMPARE(u.DwellTime, 2.5);
    QVERIFY(bench->sent.isEmpty());
    u.GetValue();
    QCOMPARE(bench->sent, QStringList {"Velmar.S020>aio.i0 GetValue"});
    // Unlike setting the time, a reading waits for its answer, which settle() then lets in.
    QVERIFY(u.IsBusy2);
    QVERIFY(bench->settle());
    QCOMPARE(u.Value, QString("0.75"));
    QVERIFY(!u.IsBusy2);
}

// Runs without a GUI application, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TestActuators)
#include "tst_actuators.moc"
