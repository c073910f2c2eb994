// The single and multi-channel picoammeter drivers against the simulated
// instruments: set-up, integration time, range and reads.
#include "BeamlineModel.h"
#include "SimPAMChannel.h"
#include "SimPMChannel.h"
#include "units/AUnitPAM.h"
#include "units/AUnitPAM2.h"
#include "units/MUnits.h"
#include "units/Units.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The step of the THETA axis in degrees. init() divides an angle by it to get an axis position, so
// 1 degree is 10000 steps.
constexpr double Upp = 0.0001;

// "pam" has a numbered channel, while "lone" has an empty one and so answers at the bare node
// address. The two "pam2" rows are channels of one node, which lets one "Read" answer for both.
QList<SimUnitDef> defs()
{
    return {{"PM", "pm", "0", {"0"}, "THETA", Upp},
            {"PAM", "pam", "0", {}, "I0", 0},
            {"PAM", "lone", "", {}, "I1", 0},
            {"PAM2", "pam2", "0", {}, "I0", 0},
            {"PAM2", "pam2", "1", {}, "I1", 0}};
}

// Must run before Initialize(), because the uid and address set here appear in the lines sent from
// then on: "S010" on "pam" and "0" gives "Velmar.S010>pam.0 IsBusy".
void identify(AUnit0 &u, const QString &type, const QString &uid, const QString &drv,
              const QString &ch)
{
    u.Type = type;
    u.Uid = uid;
    u.Name = "name-" + uid;
    u.setDev(drv);
    u.setCh(ch);
}

SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

} // namespace

// Each test function and data row runs on a fresh bench. The common pattern is to build a unit,
// let its initialisation be answered with settle(), drop the lines so far with takeSent(), then
// make a call and compare the lines it sent, the busy-2 mark it set and the state in which the
// simulated channel ended.
class TestPicoammeters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialisation_data();
    void initialisation();
    void setUp_data();
    void setUp();
    void integrationTime_data();
    void integrationTime();
    void range_data();
    void range();
    void readSingle_data();
    void readSingle();
    void readAllChannelsThroughTheLeader();
    void readAnswers_data();
    void readAnswers();

private:
    QStringList takeSent();
    bool answered(AUnit0 &u);
    // A picoammeter unit of the given kind on one of the simulated ones.
    std::unique_ptr<AUnitPAM> make(const QString &type, const QString &ch = "1");
    // Takes "node.channel", or the bare node name for a channel without a name. The cast gives
    // null if the object found is not a SimPAMChannel, so callers must pass the address of a
    // picoammeter.
    SimPAMChannel *sim(const QString &address)
    {
        return qobject_cast<SimPAMChannel *>(bench->channel(address));
    }

    // Created in init() and deleted in cleanup(). The tests keep their units in locals, which are
    // gone before cleanup() deletes the bench whose connection they were given.
    UnitsBench *bench = nullptr;
};

void TestPicoammeters::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start(defs()));
    bench->beamline->setTimeScale(50);
    Units units;
    // The position counts steps, so the angle found for 9.5 is divided by the step and cut to a
    // whole number.
    qobject_cast<SimPMChannel *>(bench->channel("pm.0"))
        ->setPosition(std::trunc(units.toDeg(1, 9.5) / Upp));
    // The fixed seed gives the noise the same starting point in every test; the read tests still
    // compare within limits.
    bench->beamline->model()->setSeed(11);
}

void TestPicoammeters::cleanup()
{
    delete bench;
    bench = nullptr;
}

// Hands over the lines sent since the last call and empties the list, so the next comparison sees
// the lines of its own step and none from the initialisation.
QStringList TestPicoammeters::takeSent()
{
    const QStringList s = bench->sent;
    bench->sent.clear();
    return s;
}

// Waits at most 1000 times 5 ms, about 5 s, for the busy-2 mark to go. qWait() runs the event
// loop, without which the answer could not be handled. False means the mark was still set at the
// end.
bool TestPicoammeters::answered(AUnit0 &u)
{
    for (int i = 0; i < 1000 && u.IsBusy2; i++)
        QTest::qWait(5);
    return !u.IsBusy2;
}

// "PAM" ignores ch and sits on "pam.0" as S010; any other type gives an AUnitPAM2 on "pam2" whose
// uid ends in the channel, so "1" gives S021. The initialisation lines are already in bench->sent
// on return, and callers settle() before they go on.
std::unique_ptr<AUnitPAM> TestPicoammeters::make(const QString &type, const QString &ch)
{
    std::unique_ptr<AUnitPAM> u;
    if (type == "PAM") {
        u = std::make_unique<AUnitPAM>();
        identify(*u, type, "S010", "pam", "0");
    } else {
        u = std::make_unique<AUnitPAM2>();
        identify(*u, type, "S02" + ch, "pam2", ch);
    }
    u->Initialize(bench->stars.get());
    return u;
}

// The two kinds differ in the last line: the single-channel unit asks its channel "pam.0" whether
// it is busy, the multi-channel unit asks the node "pam2".
void TestPicoammeters::initialisation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("PAM") << "PAM"
                         << QStringList {"Velmar.S010>System flgon pam",
                                         "Velmar.S010>System flgon pam.0",
                                         "Velmar.S010>pam.0 IsBusy"};
    QTest::newRow("PAM2") << "PAM2"
                          << QStringList {"Velmar.S021>System flgon pam2",
                                          "Velmar.S021>System flgon pam2.1",
                                          "Velmar.S021>pam2 IsBusy"};
}

void TestPicoammeters::initialisation()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    auto u = make(type);
    QCOMPARE(takeSent(), lines);
    // A current is a value as it is, whatever the dwell time.
    QVERIFY(!u->MIFlag);
    // Dividing by the dwell time of 4 would give 3.75e-10 here; valuePerTime() must return 1.5e-9
    // unchanged.
    u->DwellTime = 4;
    u->Value = "1.5E-9";
    QCOMPARE(u->valuePerTime(), 1.5e-9);
    QVERIFY(u->canSetRange());
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy2);
    QVERIFY(!u->IsBusy);
}

// results holds one return value of InitSensor() per expected line: true while more steps follow,
// false with the last command. Without auto range that step is left out altogether, so both lists
// are one shorter. In the multi-channel command, "0 1" is channel 0 switched on.
void TestPicoammeters::setUp_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<bool>>("results");
    QTest::newRow("PAM, auto range")
        << "PAM" << true
        << QStringList {"Velmar.S010>pam Reset", "Velmar.S010>pam SetAutoRangeEnable 1",
                        "Velmar.S010>pam SetDataFormatElements READ",
                        "Velmar.S010>pam SetZeroCheckEnable 0"}
        << QList<bool> {true, true, true, false};
    QTest::newRow("PAM, no auto range")
        << "PAM" << false
        << QStringList {"Velmar.S010>pam Reset", "Velmar.S010>pam SetDataFormatElements READ",
                        "Velmar.S010>pam SetZeroCheckEnable 0"}
        << QList<bool> {true, true, false};
    QTest::newRow("PAM2, auto range")
        << "PAM2" << true
        << QStringList {"Velmar.S020>pam2 Reset", "Velmar.S020>pam2 SetAutoRangeEnable 0 1",
                        "Velmar.S020>pam2 SetDataFormatElements CURR1,CURR2"}
        << QList<bool> {true, true, false};
    QTest::newRow("PAM2, no auto range")
        << "PAM2" << false
        << QStringList {"Velmar.S020>pam2 Reset",
                        "Velmar.S020>pam2 SetDataFormatElements CURR1,CURR2"}
        << QList<bool> {true, false};
}

// The whole set-up goes to the driver node, one command per call.
void TestPicoammeters::setUp()
{
    QFETCH(QString, type);
    QFETCH(bool, autoRange);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, results);
    auto u = make(type, "0");
    QVERIFY(bench->settle());
    takeSent();
    SimPAMChannel *ch = sim(type == "PAM" ? "pam.0" : "pam2.0");
    QString answer;
    QVERIFY(ch->command("SetRange", {"2E-4"}, answer)); // fixed, until the reset

    u->setAutoRangeEnable(autoRange);
    // InitSensor() takes its next step from Stage, so zero starts the sequence at the reset.
    u->Stage = 0;
    QList<bool> got;
    for (int i = 0; i < results.size(); i++) {
        // The answer is awaited after each step, so the commands reach the instrument one at a
        // time; a timeout prints the reason of the open mark.
        got << u->InitSensor();
        QVERIFY2(answered(*u), qPrintable(u->Busy2Reason));
    }
    QCOMPARE(got, results);
    // One call past the end must return false again and send nothing: a further command would show
    // up in the comparison of lines below.
    QVERIFY(!u->InitSensor());
    QCOMPARE(takeSent(), lines);
    QCOMPARE(u->Busy2Count, 0);
    // The reset leaves the instrument on its own auto range.
    QVERIFY(ch->autoRange());
    QCOMPARE(ch->dataFormat(), QString(type == "PAM" ? "READ" : "CURR1,CURR2"));
    if (type == "PAM")
        QVERIFY(!ch->zeroCheck());
}

// The cycles are the time multiplied by 60 and held between 1 and 40; used is the cycles divided
// by 60. 0.125 s gives 7.5, so fractions are kept. 10 s gives 600, cut to 40 and thus 0.667 s.
// 0.001 s gives 0.06, which is raised to 1, as is a negative time.
void TestPicoammeters::integrationTime_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("cycles");
    QTest::addColumn<double>("used");
    for (const QString &type : {"PAM", "PAM2"}) {
        const char *t = type == "PAM" ? "PAM" : "PAM2";
        QTest::addRow("%s 0.1 s", t) << type << 0.1 << "6" << 0.1;
        QTest::addRow("%s 0.5 s", t) << type << 0.5 << "30" << 0.5;
        QTest::addRow("%s below one cycle", t) << type << 0.001 << "1" << 1 / 60.0;
        QTest::addRow("%s 1 s", t) << type << 1.0 << "40" << 40 / 60.0;
        QTest::addRow("%s 10 s", t) << type << 10.0 << "40" << 40 / 60.0;
        QTest::addRow("%s 0.125 s", t) << type << 0.125 << "7.5" << 0.125;
        QTest::addRow("%s negative", t) << type << -1.0 << "1" << 1 / 60.0;
    }
}

void TestPicoammeters::integrationTime()
{
    QFETCH(QString, type);
    QFETCH(double, asked);
    QFETCH(QString, cycles);
    QFETCH(double, used);
    auto u = make(type);
    QVERIFY(bench->settle());
    takeSent();

    // SetTime() returns the time it really uses, not the one asked for, and keeps it in DwellTime.
    // The tolerance leaves room for rounding in values such as 40 / 60.
    const double got = u->SetTime(asked);
    QVERIFY(std::abs(got - used) < 1e-12);
    QCOMPARE(u->DwellTime, got);
    QCOMPARE(u->Busy2Reason, QString("SetTime"));
    QVERIFY(answered(*u));
    QCOMPARE(takeSent(),
             QStringList {type == "PAM" ? "Velmar.S010>pam.0 SetNPLCycles " + cycles
                                        : "Velmar.S021>pam2 SetNPLCycles 1 " + cycles});
    QCOMPARE(sim(type == "PAM" ? "pam.0" : "pam2.1")->nplCycles(), cycles.toDouble());
}

// The range is a power of ten, and the command carries twice that power: -6 becomes "2E-6".
void TestPicoammeters::range_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("line");
    QTest::newRow("PAM") << "PAM" << -6 << "Velmar.S010>pam.0 SetRange 2E-6";
    QTest::newRow("PAM2") << "PAM2" << -7 << "Velmar.S021>pam2 SetRange 1 2E-7";
}

void TestPicoammeters::range()
{
    QFETCH(QString, type);
    QFETCH(int, range);
    QFETCH(QString, line);
    auto u = make(type);
    QVERIFY(bench->settle());
    takeSent();
    u->SetRange(range);
    QCOMPARE(u->Range, range);
    QCOMPARE(u->Busy2Reason, QString("SetRange"));
    QVERIFY(answered(*u));
    QCOMPARE(takeSent(), QStringList {line});
    SimPAMChannel *ch = sim(type == "PAM" ? "pam.0" : "pam2.1");
    // A fixed range also ends the auto range of the instrument. The simulation gives the range
    // back as the exponent.
    QVERIFY(!ch->autoRange());
    QCOMPARE(ch->range(), range);
}

void TestPicoammeters::readSingle_data()
{
    QTest::addColumn<QString>("drv");
    QTest::addColumn<QString>("ch");
    QTest::newRow("on a channel") << "pam"
                                  << "0";
    QTest::newRow("at the node's address") << "lone"
                                           << "";
}

// A single-channel reading is the current its role sees, with the noise of
// its integration time.
void TestPicoammeters::readSingle()
{
    QFETCH(QString, drv);
    QFETCH(QString, ch);
    AUnitPAM u;
    identify(u, "PAM", "S010", drv, ch);
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    u.SetTime(0.5);
    QVERIFY(answered(u));
    takeSent();
    QSignalSpy value(&u, &AUnit0::NewValue);
    // False means that this one call completes the reading, with no further step. The mark is
    // named "GetValue" although the command sent is "Read".
    QVERIFY(!u.GetValue());
    QCOMPARE(u.Busy2Reason, QString("GetValue"));
    QVERIFY(answered(u));
    const QString addr = ch.isEmpty() ? drv : drv + "." + ch;
    QCOMPARE(takeSent(), QStringList {"Velmar.S010>" + addr + " Read"});
    QCOMPARE(value.count(), 1);

    const double expected = sim(addr)->expectedAmps();
    // Keeps the relative comparison below away from a division by almost nothing.
    QVERIFY(expected > 1e-10);
    // 30 cycles of 1/60 s: the counts behind the current are many.
    const double counts = expected / SimPAMChannel::AmpsPerCount * 0.5;
    // The relative noise of N counts is 1 / sqrt(N), so the limit is six standard deviations; a
    // million counts would allow 0.006.
    QVERIFY2(std::abs(u.Value.toDouble() / expected - 1) < 6 / std::sqrt(counts),
             qPrintable(u.Value));
}

// The leader's one "Read" answers for every channel of the instrument.
void TestPicoammeters::readAllChannelsThroughTheLeader()
{
    AUnitPAM2 c0, c1;
    identify(c0, "PAM2", "S020", "pam2", "0");
    identify(c1, "PAM2", "S021", "pam2", "1");
    // Both units name c0 as their parent, the leader being its own, so that the set can treat them
    // as one instrument.
    for (AUnitPAM2 *u : {&c0, &c1}) {
        u->HasParent = true;
        u->ParentUnit = &c0;
        u->PUid = "S020";
        u->Initialize(bench->stars.get());
    }
    QVERIFY(bench->settle());
    takeSent();
    MUnits set;
    set.addUnit(&c0);
    set.addUnit(&c1);
    set.setDwellTimes(0.5);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QTRY_VERIFY(!set.isBusy());
    // 0.5 s makes 30 cycles. One line goes out, from the leader and for channel 0; the unit of
    // channel 1 sends nothing.
    QCOMPARE(takeSent(), QStringList {"Velmar.S020>pam2 SetNPLCycles 0 30"});

    QSignalSpy v0(&c0, &AUnit0::NewValue), v1(&c1, &AUnit0::NewValue);
    set.clearStage();
    // getValue() returns true while another step is due, and each step must be finished before the
    // next call. The call that returns false may leave its command open, hence the second wait
    // after the loop.
    while (set.getValue())
        QTRY_VERIFY(!set.isBusy());
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(takeSent(), QStringList {"Velmar.S020>pam2 Read"});
    QCOMPARE(v0.count(), 1);
    QCOMPARE(v1.count(), 1);
    QCOMPARE(c0.Values.size(), 2);
    QCOMPARE(c1.Values, c0.Values);
    QCOMPARE(c0.Value, c0.Values.at(0));
    QCOMPARE(c1.Value, c0.Values.at(1));

    // Channel 1 sees the beam behind the sample.
    BeamlineModel *m = bench->beamline->model();
    // The sample lets through exp(-muT) of the beam, so a muT of 1 would give a ratio of 0.37. The
    // ratio of the two currents may differ from it by 5 percent, which leaves room for noise.
    const double expected = std::exp(-m->muT(m->energyKeV()));
    QVERIFY(std::abs(c1.Value.toDouble() / c0.Value.toDouble() / expected - 1) < 0.05);
}

// An answer can be taken and still leave Value empty, when the line has no part for the channel,
// as with channel 2 and two parts. A line that is not taken leaves "old" in both fields.
void TestPicoammeters::readAnswers_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("values");
    const QString two = "pam2>Velmar.S020 @Read 1.5E-9,2.5E-9";
    QTest::newRow("channel 0") << "0" << two << true << "1.5E-9"
                               << QStringList {"1.5E-9", "2.5E-9"};
    QTest::newRow("channel 1") << "1" << two << true << "2.5E-9"
                               << QStringList {"1.5E-9", "2.5E-9"};
    QTest::newRow("fewer parts than the channel needs")
        << "2" << two << true << "" << QStringList {"1.5E-9", "2.5E-9"};
    // The empty part keeps its place in the list, so the parts after it do not slip to a lower
    // channel.
    QTest::newRow("an empty part") << "1"
                                   << "pam2>Velmar.S020 @Read 1.5E-9,,3E-9" << true << ""
                                   << QStringList {"1.5E-9", "", "3E-9"};
    QTest::newRow("a channel name that is no number")
        << "x" << two << true << "1.5E-9" << QStringList {"1.5E-9", "2.5E-9"};
    QTest::newRow("another driver")
        << "1"
        << "pam>Velmar.S020 @Read 1.5E-9,2.5E-9" << false << "old" << QStringList {"old"};
    QTest::newRow("another answer")
        << "1"
        << "pam2>Velmar.S020 @GetValue 1.5E-9,2.5E-9" << false << "old" << QStringList {"old"};
}

void TestPicoammeters::readAnswers()
{
    QFETCH(QString, ch);
    QFETCH(QString, line);
    QFETCH(bool, taken);
    QFETCH(QString, value);
    QFETCH(QStringList, values);
    AUnitPAM2 u;
    identify(u, "PAM2", "S020", "pam2", ch);
    u.Value = "old";
    u.Values = QStringList {"old"};
    // The unit is not initialised and has sent nothing, so the mark is set by hand; without it
    // there would be nothing for the answer to take back.
    u.IsBusy2On(u.Driver, "GetValue");
    QSignalSpy newValue(&u, &AUnit0::NewValue);
    u.RcvAnsGetValueOfDriver(parse(line));
    QCOMPARE(u.Value, value);
    QCOMPARE(u.Values, values);
    QCOMPARE(newValue.count(), taken ? 1 : 0);
    QCOMPARE(u.IsBusy2, !taken);
    QCOMPARE(u.Busy2Count, taken ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestPicoammeters)
#include "tst_picoammeters.moc"
