// The CNT and OTC counter families against the simulated counters: the
// command lines, busy handling, the group rule, presets, continuous
// counting and the picoammeter as second device.
#include "BeamlineModel.h"
#include "SimCNTChannel.h"
#include "SimOTCChannel.h"
#include "SimPAMChannel.h"
#include "SimPMChannel.h"
#include "units/AUnitCNT.h"
#include "units/AUnitCNT2.h"
#include "units/AUnitOTC.h"
#include "units/AUnitOTC2.h"
#include "units/AUnitPAM.h"
#include "units/AUnitPAM2.h"
#include "units/MUnits.h"
#include "units/Units.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Together with ScanKeV this fixes the mirror position in init: the angle for 9.5 keV divided by
// Upp is the pulse count given to pm.0. A pulse being 0.0001 degrees, cutting off the fraction
// shifts the angle by less than that.
constexpr double Upp = 0.0001; // degrees per pulse of the monochromator
constexpr double ScanKeV = 9.5;

// The simulated nodes, one entry per channel: type word, driver, channel, start values, role, and
// a step size that only the motor uses. Tests depend on the order of the roles: cnt.0 to cnt.2 are
// I0, I1 and A1, otc.0 and otc.1 are I0 and I1. The node gen.0 has no role and answers with
// whatever text a test gives it.
QList<SimUnitDef> defs()
{
    return {{"PM", "pm", "0", {"0"}, "THETA", Upp}, {"CNT", "cnt", "0", {}, "I0", 0},
            {"CNT", "cnt", "1", {}, "I1", 0},       {"CNT", "cnt", "2", {}, "A1", 0},
            {"CNT2", "cnt", "3", {}, "I0", 0},      {"OTC", "otc", "0", {}, "I0", 0},
            {"OTC2", "otc", "1", {}, "I1", 0},      {"PAM", "pam", "", {}, "I0", 0},
            {"PAM2", "pam2", "0", {}, "I0", 0},     {"PAM2", "pam2", "1", {}, "I1", 0},
            {"NONE", "gen", "0", {}, "", 0}};
}

// Gives a unit the identity it needs before Initialize, since the lines sent there already carry
// it: uid S000 with driver cnt and channel 3 yields "Velmar.S000>System flgon cnt.3". An empty
// channel, as for "PAM", leaves the bare driver name as the address.
void identify(AUnit0 &u, const QString &type, const QString &uid, const QString &drv,
              const QString &ch)
{
    u.Type = type;
    u.Uid = uid;
    u.Name = "name-" + uid;
    u.setDev(drv);
    u.setCh(ch);
}

// Makes the unit a member of the leader's group. A leader is entered as its own parent, so passing
// the same unit twice is the normal way to mark one. The leader is kept as a plain pointer and is
// not owned here.
void joinGroup(AUnit0 &u, AUnit0 &leader)
{
    u.HasParent = true;
    u.ParentUnit = &leader;
    u.PUid = leader.Uid;
}

// Links a counter channel to its amplifier as the definition reader does.
void link2nd(ASensor &u, AUnit0 *amp)
{
    // The limits are powers of ten: a range read back is held between -9 and -2, as the rows of
    // rangeAnswers show. With a null amplifier the unit still claims to have a second device,
    // which is the state secondDevMissingOrUnknown needs.
    u.HasDev2 = true;
    u.RangeSelectable = true;
    u.RangeU = -2;
    u.RangeL = -9;
    u.The2ndDev = amp;
    if (amp) {
        // Uid, driver and channel are copied at this moment, so the amplifier must have been
        // through identify before it is linked; init sees to that for pam and pam2.
        u.Uid2 = amp->Uid;
        u.setDev2(amp->Driver);
        u.setCh2(amp->Ch);
    }
}

// Turns a line such as "pam>Velmar.S003 @GetRange 2.1E-5" into a message, so that a test can hand
// an answer straight to a unit's handler without any node having sent it.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

// The unit's busy state at every change it reports.
QList<bool> *watchBusy(AUnit0 &u)
{
    // The list is allocated here and belongs to the caller, who has to delete it;
    // groupCountsPhysics does so with qDeleteAll. Since the state is stored at each signal, short
    // busy phases are seen that polling could miss.
    auto *states = new QList<bool>;
    QObject::connect(&u, &AUnit0::ChangedIsBusy1, &u, [states, &u] { *states << u.IsBusy; });
    return states;
}

} // namespace

// The counter unit of a type word.
static std::unique_ptr<ASensor> makeCounter(const QString &type)
{
    if (type == "CNT")
        return std::make_unique<AUnitCNT>();
    if (type == "CNT2")
        return std::make_unique<AUnitCNT2>();
    if (type == "OTC")
        return std::make_unique<AUnitOTC>();
    // Any word other than the three above ends up here, so the data rows must spell the types
    // exactly.
    return std::make_unique<AUnitOTC2>();
}

// Each test works on units it creates itself, while the simulated beamline and the two amplifier
// units are shared through the members and rebuilt around each data row. The usual course is:
// identify, link or group the unit, Initialize, settle the bench, drop the lines sent so far with
// takeSent, then act and compare. Without the settling, late answers of the initialisation would
// mix with the busy marks under test.
class TestCounters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each data row, not just once per test function.
    void init();
    void cleanup();

    void initialisation_data();
    void initialisation();
    void cntPreset_data();
    void cntPreset();
    void otcPreset_data();
    void otcPreset();
    void countStartSteps_data();
    void countStartSteps();
    void groupCountsPhysics_data();
    void groupCountsPhysics();
    void busyOnlyFromTheDriver_data();
    void busyOnlyFromTheDriver();
    void continuousCounting();
    void gate();
    void measuredTime_data();
    void measuredTime();
    void quickRolesSeeTheBeamOfTheirStepRoles();

    void secondDevSetUp_data();
    void secondDevSetUp();
    void secondDevMissingOrUnknown_data();
    void secondDevMissingOrUnknown();
    void rangeSetAndReadBack_data();
    void rangeSetAndReadBack();
    void autoRangeReadBack();
    void rangeAnswers_data();
    void rangeAnswers();

private:
    // The lines the client sent since the last call.
    QStringList takeSent();
    // Waits until the unit waits for no answer.
    bool answered(AUnit0 &u);
    SimCounterChannel *counterOf(const QString &node);
    BeamlineModel *model() { return bench->beamline->model(); }

    UnitsBench *bench = nullptr;
    // These two are identified but not initialised. They merely tell a counter unit the type and
    // address of its amplifier; the commands to the amplifier are sent by the counter unit under
    // its own uid.
    std::unique_ptr<AUnitPAM> pam;
    std::unique_ptr<AUnitPAM2> pam2;
};

void TestCounters::init()
{
    // A fresh bench for each row keeps counter modes, presets, amplifier ranges and recorded lines
    // from carrying over to the next one.
    bench = new UnitsBench;
    QVERIFY(bench->start(defs()));
    // Simulated time runs 50 times faster than the clock: a count of 0.5 s is over after 10 ms,
    // and a real wait of 100 ms is 5 s for the counter.
    bench->beamline->setTimeScale(50);
    auto *theta = qobject_cast<SimPMChannel *>(bench->channel("pm.0"));
    QVERIFY(theta);
    Units units;
    // The motor position is in whole pulses, hence the division by Upp and the truncation. The
    // small energy error this leaves is covered by the 0.001 keV allowed in groupCountsPhysics.
    theta->setPosition(std::trunc(units.toDeg(1, ScanKeV) / Upp));
    // A fixed seed gives the model's random numbers the same start for each row, so that the
    // statistical checks do not depend on a random start.
    model()->setSeed(7);

    pam = std::make_unique<AUnitPAM>();
    identify(*pam, "PAM", "S006", "pam", "");
    pam2 = std::make_unique<AUnitPAM2>();
    // Channel 1 and not 0, so that a command with the channel left out or fixed at 0 would show up
    // in the expected lines.
    identify(*pam2, "PAM2", "S007", "pam2", "1");
}

void TestCounters::cleanup()
{
    pam.reset();
    pam2.reset();
    delete bench;
    bench = nullptr;
}

// Returns the recorded lines and empties the record in one go. Calls that ignore the result are
// there to discard lines, mostly those of the initialisation, before an exact comparison.
QStringList TestCounters::takeSent()
{
    const QStringList s = bench->sent;
    bench->sent.clear();
    return s;
}

bool TestCounters::answered(AUnit0 &u)
{
    // At most 1000 turns of 5 ms, so about 5 s before giving up. The wait runs the event loop,
    // without which no answer could arrive; if nothing is pending the function returns at once
    // without running it.
    for (int i = 0; i < 1000 && u.IsBusy2; i++)
        QTest::qWait(5);
    return !u.IsBusy2;
}

SimCounterChannel *TestCounters::counterOf(const QString &node)
{
    // The channel that answers at the driver's own address, for instance "cnt" and not "cnt.0".
    // The cast gives null for a node of another kind, and the callers use the result unchecked, so
    // pass counter drivers only.
    return qobject_cast<SimCounterChannel *>(bench->beamline->node(node)->ownAddressChannel());
}

void TestCounters::initialisation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    // The order counts, because the lists are compared as a whole. CNT and CNT2 share one list,
    // and so do OTC and OTC2: linking an amplifier must not add any line to the initialisation,
    // its set-up being left to InitSensor.
    const QStringList cnt {"Velmar.S000>System flgon cnt", "Velmar.S000>System flgon cnt.3",
                           "Velmar.S000>cnt Stop", "Velmar.S000>cnt SetStopMode T",
                           "Velmar.S000>cnt IsBusy"};
    const QStringList otc {"Velmar.S000>System flgon otc", "Velmar.S000>System flgon otc.1",
                           "Velmar.S000>otc IsBusy", "Velmar.S000>otc Reset",
                           "Velmar.S000>otc SetMode 0"};
    QTest::newRow("CNT") << "CNT" << cnt;
    QTest::newRow("CNT2") << "CNT2" << cnt;
    QTest::newRow("OTC") << "OTC" << otc;
    QTest::newRow("OTC2") << "OTC2" << otc;
}

void TestCounters::initialisation()
{
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    std::unique_ptr<ASensor> u = makeCounter(type);
    const bool cnt = type.startsWith("CNT");
    identify(*u, type, "S000", cnt ? "cnt" : "otc", cnt ? "3" : "1");
    if (type.endsWith('2'))
        link2nd(*u, pam.get());
    // The timer of the simulated counter starts in the other mode.
    if (cnt) {
        // Without this change the final timerStops check could pass although SetStopMode T had no
        // effect. The command is given to the channel directly, bypassing the client, so it does
        // not appear among the lines compared below.
        QString answer;
        QVERIFY(counterOf("cnt")->command("SetStopMode", {"N"}, answer));
        QVERIFY(!counterOf("cnt")->timerStops());
    }

    u->Initialize(bench->stars.get());
    // Compared before the event loop runs: all the lines leave within Initialize itself, none
    // waits for an answer to an earlier one.
    QCOMPARE(takeSent(), lines);
    QCOMPARE(u->Type2, QString(cnt ? "TYPE2-CNT" : ""));
    QVERIFY(u->MIFlag);
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy);
    QVERIFY(!u->IsBusy2);
    // Each mark set while initialising must have been taken back by its answer. A count left above
    // zero would keep the unit waiting.
    QCOMPARE(u->Busy2Count, 0);
    if (cnt)
        QVERIFY(counterOf("cnt")->timerStops());
    else
        QCOMPARE(qobject_cast<SimOTCChannel *>(counterOf("otc"))->mode(), 0);
}

void TestCounters::cntPreset_data()
{
    // Seconds asked for, the argument sent in microseconds, and the seconds that SetTime returns
    // and stores in DwellTime.
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<double>("used");
    QTest::newRow("1 s") << 1.0 << "1000000" << 1.0;
    QTest::newRow("0.1 s") << 0.1 << "100000" << 0.1;
    // The argument is cut to whole microseconds, 1.5 becoming 1, but the dwell time keeps the
    // value asked for. That is why the counter's preset is compared with the argument and not with
    // this column.
    QTest::newRow("1.5 us, truncated") << 0.0000015 << "1" << 0.0000015;
    QTest::newRow("the longest preset") << 2147.483647 << "2147483647" << 2147.483647;
    // 5000 s would be 5000000000 us, more than a signed 32-bit number holds. The argument stops at
    // 2147483647, and the dwell time is lowered with it to 2147.483647 s, so that rates are not
    // computed with a time that was never counted.
    QTest::newRow("beyond 32 bits") << 5000.0 << "2147483647" << 2147.483647;
    QTest::newRow("far beyond 32 bits") << 1e12 << "2147483647" << 2147.483647;
    QTest::newRow("negative") << -1.0 << "0" << 0.0;
}

void TestCounters::cntPreset()
{
    QFETCH(double, asked);
    QFETCH(QString, arg);
    QFETCH(double, used);
    AUnitCNT u;
    identify(u, "CNT", "S000", "cnt", "0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();

    QCOMPARE(u.SetTime(asked), used);
    QCOMPARE(u.DwellTime, used);
    QCOMPARE(takeSent(), QStringList {"Velmar.S000>cnt SetTimerPreset " + arg});
    QCOMPARE(u.Busy2Reason, QString("SetTime"));
    // The line is recorded when sent, but the simulated counter handles it in the event loop, so
    // its preset may be looked at only after the answer.
    QVERIFY(answered(u));
    // The counter took it.
    QCOMPARE(counterOf("cnt")->presetSeconds(), arg.toLongLong() / 1e6);
}

void TestCounters::otcPreset_data()
{
    // The argument is a pair "m,e" meaning m times 10 to the power e - 1, in seconds: "3,0" is 0.3
    // s, "2,2" is 20 s. As m is a whole number and is rounded up, the time used is often longer
    // than the one asked for.
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<double>("used");
    QTest::newRow("1 s") << 1.0 << "1,1" << 1.0;
    QTest::newRow("2.5 s rounded up") << 2.5 << "3,1" << 3.0;
    // 15 s is 1.5 times 10, the 1.5 is rounded up to 2, and the result is 20 s. Rounding up means
    // a count is not shorter than requested within the range the counter can express.
    QTest::newRow("15 s") << 15.0 << "2,2" << 20.0;
    QTest::newRow("0.3 s") << 0.3 << "3,0" << 0.3;
    QTest::newRow("below 0.1 s") << 0.05 << "1,0" << 0.1;
    // 9.99 rounds up to 10 within its own decade and stays "10,1"; it is not rewritten as "1,2",
    // which would be the same time. An exact 100 s in the next row does start a new decade.
    QTest::newRow("top of a decade") << 9.99 << "10,1" << 10.0;
    QTest::newRow("100 s") << 100.0 << "1,3" << 100.0;
    // Anything that has no usable logarithm, such as zero, a negative time or NaN, falls back to
    // the shortest preset of 0.1 s. At the other end 1e12 s is held at "1,10", which is 1e9 s.
    QTest::newRow("zero") << 0.0 << "1,0" << 0.1;
    QTest::newRow("negative") << -2.0 << "1,0" << 0.1;
    QTest::newRow("no number") << std::nan("") << "1,0" << 0.1;
    QTest::newRow("beyond the longest") << 1e12 << "1,10" << 1e9;
}

void TestCounters::otcPreset()
{
    QFETCH(double, asked);
    QFETCH(QString, arg);
    QFETCH(double, used);
    AUnitOTC u;
    identify(u, "OTC", "S004", "otc", "0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();

    const double got = u.SetTime(asked);
    // A relative tolerance, since a product like 3 times 0.1 need not be exactly 0.3 in binary.
    // DwellTime, however, must equal the returned value to the last bit.
    QVERIFY2(std::abs(got - used) <= 1e-9 * used, qPrintable(QString::number(got, 'g', 17)));
    QCOMPARE(u.DwellTime, got);
    QCOMPARE(takeSent(), QStringList {"Velmar.S004>otc SetCountPreset " + arg});
    QCOMPARE(u.Busy2Reason, QString("SetTime"));
    QVERIFY(answered(u));
    QVERIFY(qFuzzyCompare(counterOf("otc")->presetSeconds(), got));
}

// The two steps of a count start: CNT marks only on the group leader, OTC
// on every unit; calls beyond the last send nothing.
void TestCounters::countStartSteps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("leader");
    // The number of open waits after each of three calls. No answer can arrive in between, so a
    // marking unit goes 1, 2 and stays at 2, because the third call sends nothing.
    QTest::addColumn<QList<int>>("busy2Counts");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("lines");
    const QStringList cnt {"Velmar.S001>cnt CounterReset", "Velmar.S001>cnt CountStart"};
    const QStringList otc {"Velmar.S001>otc CounterReset", "Velmar.S001>otc Run"};
    QTest::newRow("CNT leader") << "CNT" << true << QList<int> {1, 2, 2} << true << cnt;
    // A CNT member called directly sends the same two lines as a leader but marks neither a wait
    // nor a busy state. Keeping a group to one start is therefore up to the caller, as
    // groupCountsPhysics shows with MUnits.
    QTest::newRow("CNT member") << "CNT" << false << QList<int> {0, 0, 0} << false << cnt;
    QTest::newRow("OTC leader") << "OTC" << true << QList<int> {1, 2, 2} << true << otc;
    QTest::newRow("OTC member") << "OTC" << false << QList<int> {1, 2, 2} << true << otc;
}

void TestCounters::countStartSteps()
{
    QFETCH(QString, type);
    QFETCH(bool, leader);
    QFETCH(QList<int>, busy2Counts);
    QFETCH(bool, busy);
    QFETCH(QStringList, lines);
    // The second unit serves purely as the foreign leader in the member rows. It is identified but
    // not initialised, so it adds no lines of its own.
    std::unique_ptr<ASensor> u, other;
    if (type == "CNT") {
        u = std::make_unique<AUnitCNT>();
        other = std::make_unique<AUnitCNT>();
    } else {
        u = std::make_unique<AUnitOTC>();
        other = std::make_unique<AUnitOTC>();
    }
    const QString drv = type.toLower();
    identify(*u, type, "S001", drv, "1");
    identify(*other, type, "S009", drv, "0");
    joinGroup(*u, leader ? *u : *other);
    u->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();

    QList<bool> results;
    QList<int> counts;
    for (int i = 0; i < 3; i++) {
        // True means that another step follows. The ids 11, 12 and 13 differ so that MeasId shows
        // which call stored it last: it is 13, although that third call sends nothing and leaves
        // Stage at 2.
        results << u->GetValue0(11 + i);
        counts << u->Busy2Count;
    }
    // Calls without an event loop between them: only the unit's own marks.
    QCOMPARE(results, QList<bool>({true, false, false}));
    QCOMPARE(counts, busy2Counts);
    QCOMPARE(takeSent(), lines);
    QCOMPARE(u->MeasId, 13);
    QCOMPARE(u->IsBusy, busy);
    QCOMPARE(u->BusyReason, QString("GetValue0c1"));
    QCOMPARE(u->Stage, 2);
    QVERIFY(bench->settle());
}

// A group of three channels: one count start, from the leader; every
// channel then follows the counter's busy state and is read at its own
// address, and the counts are the beam each role sees.
void TestCounters::groupCountsPhysics_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("CNT") << "CNT";
    QTest::newRow("OTC") << "OTC";
}

void TestCounters::groupCountsPhysics()
{
    QFETCH(QString, type);
    const bool cnt = type == "CNT";
    const QString drv = cnt ? "cnt" : "otc";
    // The OTC group has two channels because the simulated beamline defines just otc.0 and otc.1.
    // The roles below are matched to the channels by index, so both lists have to follow the order
    // in defs.
    const QStringList chs = cnt ? QStringList {"0", "1", "2"} : QStringList {"0", "1"};
    const QStringList roles {"I0", "I1", "A1"};
    std::vector<std::unique_ptr<ASensor>> units;
    for (int i = 0; i < chs.size(); i++) {
        if (cnt)
            units.push_back(std::make_unique<AUnitCNT>());
        else
            units.push_back(std::make_unique<AUnitOTC>());
        identify(*units.back(), type, QString("S00%1").arg(i), drv, chs.at(i));
    }
    MUnits set;
    for (auto &u : units) {
        // The first unit becomes its own leader and the others join it, which is what makes
        // parentCount 1.
        joinGroup(*u, *units.front());
        u->Initialize(bench->stars.get());
        set.addUnit(u.get());
    }
    QVERIFY(bench->settle());
    takeSent();
    QCOMPARE(set.parentCount(), 1);

    set.clearStage();
    // The pattern for all stepped group calls: clear the stages, then call until false, waiting
    // for the group to become idle after each true. The call that returns false may still have
    // sent something, hence the extra wait after some of these loops.
    while (set.init())
        QTRY_VERIFY(!set.isBusy());
    // The first call gives the units their time, the second sends it to the device. The two
    // strings collect messages and have to stay empty.
    set.setDwellTimes(0.5);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QCOMPARE(lm + mm, QString());
    QTRY_VERIFY(!set.isBusy());
    takeSent();

    // Every channel sees the counter busy until the preset time has passed,
    // never idle in between.
    SimCounterChannel *counter = counterOf(drv);
    QList<QList<bool> *> busy;
    // Filled at the moment a unit turns idle with whether the counter is still counting then. A
    // single true would mean a unit reported the end of the count too early. The connections must
    // be in place before the count starts.
    QList<bool> countingWhenIdle;
    for (auto &u : units) {
        busy << watchBusy(*u);
        ASensor *p = u.get();
        connect(p, &AUnit0::ChangedIsBusy1, this, [&countingWhenIdle, p, counter] {
            if (!p->IsBusy)
                countingWhenIdle << counter->isCounting();
        });
    }
    set.clearStage();
    while (set.getValue0(5))
        QTRY_VERIFY(!set.isBusy());
    // Checked before the event loop runs again, so this is the mark the leader sets itself when it
    // sends the start. Without it the group could look idle before the counter's first busy event
    // arrives.
    QVERIFY(units.front()->IsBusy);
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(takeSent(),
             QStringList({QString("Velmar.S000>%1 CounterReset").arg(drv),
                          QString("Velmar.S000>%1 %2").arg(drv, cnt ? "CountStart" : "Run")}));
    for (int i = 0; i < int(units.size()); i++) {
        QVERIFY2(busy.at(i)->contains(true), qPrintable(units.at(i)->Uid));
        QCOMPARE(busy.at(i)->last(), false);
        // Exactly one change to idle: a second one would mean that the unit dropped out and became
        // busy again during the count.
        QCOMPARE(busy.at(i)->count(false), 1);
    }
    QVERIFY(!countingWhenIdle.contains(true));
    QCOMPARE(counter->countedSeconds(), 0.5);
    qDeleteAll(busy);

    // The stages still stand at the end of the count start; without clearing them the reading
    // steps would not begin at the first one.
    set.clearStage();
    while (set.getValue())
        QTRY_VERIFY(!set.isBusy());
    QTRY_VERIFY(!set.isBusy());
    QStringList reads;
    for (const QString &ch : chs)
        reads << QString("Velmar.S00%1>%2.%3 GetValue").arg(chs.indexOf(ch)).arg(drv, ch);
    QCOMPARE(takeSent(), reads);

    QVector<double> v, cps;
    set.readValues(v, cps, false);
    const double keV = model()->energyKeV();
    QVERIFY(std::abs(keV - ScanKeV) < 0.001);
    for (int i = 0; i < int(units.size()); i++) {
        // The expected count is the noise-free rate of the role times the 0.5 s counted.
        const double mean = model()->rateFor(roles.at(i), keV) * 0.5;
        // Counts scatter by about the square root of their mean, so six times that is allowed,
        // plus one for rounding. For a mean of 10000 the limit is 601 counts.
        QVERIFY2(std::abs(v.at(i) - mean) < 6 * std::sqrt(mean) + 1,
                 qPrintable(QString("%1: %2 counts, %3 expected").arg(i).arg(v.at(i)).arg(mean)));
        QCOMPARE(cps.at(i), v.at(i) / 0.5);
        // A CNT answer holds the count and the measured time, hence two values. An OTC answer is
        // the count alone, and its measuredTime has to come from the dwell time, which here is
        // also 0.5 s.
        QCOMPARE(units.at(i)->hasMeasuredTime(), cnt);
        QCOMPARE(units.at(i)->Values.size(), cnt ? 2 : 1);
        QCOMPARE(units.at(i)->measuredTime(), 0.5);
    }
    // Behind the sample fewer counts, as exp(-mu t) says.
    const double ratio = v.at(1) / v.at(0);
    QVERIFY(std::abs(ratio - std::exp(-model()->muT(keV))) < 0.02);
}

void TestCounters::busyOnlyFromTheDriver_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("CNT") << "CNT";
    QTest::newRow("OTC") << "OTC";
}

// Busy answers and events count only from the driver node: the channel's
// own address is not heard.
void TestCounters::busyOnlyFromTheDriver()
{
    QFETCH(QString, type);
    std::unique_ptr<ASensor> u = makeCounter(type);
    const QString drv = type.toLower();
    identify(*u, type, "S000", drv, "0");
    u->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QSignalSpy changed(u.get(), &AUnit0::ChangedIsBusy1);

    // First the channel itself is made busy and asked, then the same message is handed in
    // directly. Neither may change the state or emit the signal, so the sender alone decides.
    SimChannel *ch = bench->channel(drv + ".0");
    ch->setBusy(true);
    u->sendCmd(u->DevCh, "IsBusy"); // answered 1 by the channel
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy);
    QCOMPARE(changed.count(), 0);
    u->SetIsBusyByMsg(parse(drv + ".0>Velmar.S000 @IsBusy 1"));
    QVERIFY(!u->IsBusy);

    counterOf(drv)->setBusy(true);
    QTRY_VERIFY(u->IsBusy);
    QCOMPARE(u->BusyReason, QString("SetIsBusyByMsg"));
    QCOMPARE(changed.last().at(0).toString(), drv);
    counterOf(drv)->setBusy(false);
    QTRY_VERIFY(!u->IsBusy);
    QCOMPARE(u->BusyReason, QString());
    u->SetIsBusyByMsg(parse(drv + ">Velmar.S000 @IsBusy 1"));
    QVERIFY(u->IsBusy);
    // Just "1" means busy: an answer of "2" from the driver clears the state set in the line
    // before.
    u->SetIsBusyByMsg(parse(drv + ">Velmar.S000 @IsBusy 2"));
    QVERIFY(!u->IsBusy);
    u->SetIsBusyByMsg(parse(drv + ">Velmar.S000 @GetValue 1"));
    QVERIFY(!u->IsBusy);

    // Asking for the busy state goes to the channel, without a mark.
    takeSent();
    u->AskIsBusy();
    QCOMPARE(takeSent(), QStringList {QString("Velmar.S000>%1.0 IsBusy").arg(drv)});
    QVERIFY(!u->IsBusy2);
}

// Continuous counting: free-running mode, one start, the counter counts
// (and stays busy) until it is stopped and set back to timer stop.
void TestCounters::continuousCounting()
{
    AUnitCNT u;
    identify(u, "CNT", "S000", "cnt", "0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();
    SimCounterChannel *counter = counterOf("cnt");

    // GetValue01 and Close advance by Stage, so it has to be 0 before each sequence. Leaving it as
    // it was would skip steps.
    u.Stage = 0;
    QVERIFY(u.GetValue01());
    QCOMPARE(u.Busy2Reason, QString("GetValue0c0"));
    QVERIFY(answered(u));
    QVERIFY(!counter->timerStops());
    QVERIFY(!u.GetValue01());
    QCOMPARE(u.Busy2Reason, QString("GetValue0c1"));
    QVERIFY(answered(u));
    QVERIFY(!u.GetValue01());
    QCOMPARE(takeSent(),
             QStringList({"Velmar.S000>cnt SetStopMode N", "Velmar.S000>cnt CounterReset"}));

    // The start is a separate call, so that reset and mode are already confirmed when counting
    // begins. It sets two things at once: IsBusy for the count, and IsBusy2 for the answer to the
    // command, which ends much sooner.
    u.GetValue02();
    QCOMPARE(takeSent(), QStringList {"Velmar.S000>cnt CountStart"});
    QVERIFY(u.IsBusy);
    QCOMPARE(u.BusyReason, QString("GetValue0c1"));
    QCOMPARE(u.Busy2Reason, QString("GetValue0c2"));
    QVERIFY(answered(u));
    // Well past the preset time (1 s of simulated time) it still counts.
    QTest::qWait(100);
    // In timer-stop mode the count would have ended by now; the free-running mode set by the first
    // step keeps it going.
    QVERIFY(counter->isCounting());
    QVERIFY(u.IsBusy);

    u.Stage = 0;
    QVERIFY(u.Close());
    QVERIFY(answered(u));
    // The answer to Stop and the driver's idle event are separate messages, so the end of the wait
    // above does not yet prove that the unit is idle.
    QTRY_VERIFY(!u.IsBusy);
    QVERIFY(!counter->isCounting());
    QVERIFY(!u.Close());
    QVERIFY(answered(u));
    QVERIFY(!u.Close());
    QCOMPARE(takeSent(), QStringList({"Velmar.S000>cnt Stop", "Velmar.S000>cnt SetStopMode T"}));
    QVERIFY(counter->timerStops());

    u.GetValue();
    QVERIFY(answered(u));
    // The 100 ms waited above are 5 s at the time scale of 50. The time has to come from the
    // counter's answer, as the dwell time says nothing about how long a free-running count lasted.
    QVERIFY(u.measuredTime() >= 5.0);
    QVERIFY(std::abs(u.measuredTime() / counter->countedSeconds() - 1) < 1e-5);
    const double mean = model()->rateFor("I0", model()->energyKeV()) * u.measuredTime();
    QVERIFY(std::abs(u.Value.toDouble() - mean) < 6 * std::sqrt(mean));
}

// A quick-XAFS I0 or I1 of the simulated beamline counts what I0 or I1 does.
void TestCounters::quickRolesSeeTheBeamOfTheirStepRoles()
{
    // The rates can be compared exactly because rateFor gives the expected rate, with no counting
    // noise in it.
    for (double keV : {8.5, 8.99, 9.5}) {
        QCOMPARE(model()->rateFor("QXAFS-I0", keV), model()->rateFor("I0", keV));
        QCOMPARE(model()->rateFor("QXAFS-I1", keV), model()->rateFor("I1", keV));
    }
    QVERIFY(model()->rateFor("QXAFS-I1", 9.5) < model()->rateFor("QXAFS-I0", 9.5));
}

void TestCounters::gate()
{
    AUnitCNT u;
    identify(u, "CNT", "S000", "cnt", "1");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();
    auto *ch = qobject_cast<SimCNTChannel *>(bench->channel("cnt.1"));
    // The gate belongs to a single channel, so the command goes to cnt.1 and not to the driver as
    // the count commands do.
    u.GateEnable(true);
    QVERIFY(bench->settle());
    QVERIFY(ch->gateEnabled());
    u.GateEnable(false);
    QVERIFY(bench->settle());
    QVERIFY(!ch->gateEnabled());
    QCOMPARE(takeSent(),
             QStringList({"Velmar.S000>cnt.1 GateEnable 1", "Velmar.S000>cnt.1 GateEnable 0"}));
    QCOMPARE(u.Busy2Count, 0);

    // The OTC family has no gate.
    AUnitOTC o;
    identify(o, "OTC", "S004", "otc", "0");
    o.GateEnable(true);
    QVERIFY(takeSent().isEmpty());
}

void TestCounters::measuredTime_data()
{
    // The answer is split at the blank: "12345 1.002" gives the value 12345 and a time of 1.002 s.
    // With no second field measuredTime falls back to DwellTime, set to 0.7 s in the test.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("time");
    QTest::newRow("count and time") << "12345 1.002" << 1.002;
    QTest::newRow("count alone") << "12345" << 0.7;
}

void TestCounters::measuredTime()
{
    QFETCH(QString, answer);
    QFETCH(double, time);
    AUnitCNT u;
    // A CNT unit is put on the plain node gen.0, since its answer can be set to any text, which a
    // counting channel would not allow.
    identify(u, "CNT", "S000", "gen", "0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    u.DwellTime = 0.7;
    bench->channel("gen.0")->setValue(answer);
    QVERIFY(bench->settle());
    // Setting the value may already have reached the unit as an event. Emptying Values makes sure
    // that what is checked comes from the GetValue below.
    u.Values.clear();
    u.GetValue();
    QVERIFY(answered(u));
    QCOMPARE(u.Value, QString("12345"));
    QCOMPARE(u.measuredTime(), time);
}

// The amplifier set-up, one command per call: "PAM" at its own address,
// "PAM2" at its driver with the channel after the word.
void TestCounters::secondDevSetUp_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amp");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<QStringList>("lines");
    // One result per step, true while more steps follow. The number of results is also how often
    // the test calls InitSensor before it checks that a further call does nothing.
    QTest::addColumn<QList<bool>>("results");
    for (const QString &type : {"CNT2", "OTC2"}) {
        const QString u = type == "CNT2" ? "S003" : "S005";
        const QString pre = "Velmar." + u + ">";
        QTest::addRow("%s, PAM, auto range", qPrintable(type))
            << type << "PAM" << true
            << QStringList {pre + "pam Reset", pre + "pam SetAutoRangeEnable 1",
                            pre + "pam SetZeroCheckEnable 0"}
            << QList<bool> {true, true, false};
        // A fixed range adds a step. The range number is a power of ten and is sent as twice that
        // power, so the Range of -6 set in the test becomes "2E-6".
        QTest::addRow("%s, PAM, fixed range", qPrintable(type))
            << type << "PAM" << false
            << QStringList {pre + "pam Reset", pre + "pam SetAutoRangeEnable 0",
                            pre + "pam SetRange 2E-6", pre + "pam SetZeroCheckEnable 0"}
            << QList<bool> {true, true, true, false};
        // "PAM2" uses two forms side by side: Reset and the zero check go to pam2.1, whereas auto
        // range and range go to pam2 with the channel 1 as first argument.
        QTest::addRow("%s, PAM2, auto range", qPrintable(type))
            << type << "PAM2" << true
            << QStringList {pre + "pam2.1 Reset", pre + "pam2 SetAutoRangeEnable 1 1",
                            pre + "pam2.1 SetZeroCheckEnable 0"}
            << QList<bool> {true, true, false};
        QTest::addRow("%s, PAM2, fixed range", qPrintable(type))
            << type << "PAM2" << false
            << QStringList {pre + "pam2.1 Reset", pre + "pam2 SetAutoRangeEnable 1 0",
                            pre + "pam2 SetRange 1 2E-6"}
            << QList<bool> {true, true, false};
    }
}

void TestCounters::secondDevSetUp()
{
    QFETCH(QString, type);
    QFETCH(QString, amp);
    QFETCH(bool, autoRange);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, results);
    std::unique_ptr<ASensor> u = makeCounter(type);
    if (type == "CNT2")
        identify(*u, type, "S003", "cnt", "3");
    else
        identify(*u, type, "S005", "otc", "1");
    // The cast is needed because the two branches are pointers to different classes, and the
    // conditional operator finds no common type by itself.
    AUnit0 *dev = amp == "PAM" ? static_cast<AUnit0 *>(pam.get()) : pam2.get();
    link2nd(*u, dev);
    u->AutoRange = autoRange;
    u->Range = -6;
    u->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();
    QVERIFY(u->canSetRange());

    u->Stage = 0;
    QList<bool> got;
    for (int i = 0; i < results.size(); i++) {
        got << u->InitSensor();
        // Each step is sent only after the previous one has been answered; on a timeout the
        // message names the step that got no answer.
        QVERIFY2(answered(*u), qPrintable(u->Busy2Reason));
    }
    QCOMPARE(got, results);
    QVERIFY(!u->InitSensor());
    QCOMPARE(takeSent(), lines);
    QCOMPARE(u->Busy2Count, 0);

    auto *sim = qobject_cast<SimPAMChannel *>(bench->channel(amp == "PAM" ? "pam" : "pam2.1"));
    QCOMPARE(sim->autoRange(), autoRange);
    // With auto range the amplifier picks its own range, so comparing it with -6 would make sense
    // for the fixed one only.
    if (!autoRange)
        QCOMPARE(sim->range(), -6);
    if (amp == "PAM")
        QVERIFY(!sim->zeroCheck());
}

void TestCounters::secondDevMissingOrUnknown_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("CNT2 without") << "CNT2" << false;
    QTest::newRow("OTC2 without") << "OTC2" << false;
    QTest::newRow("CNT2 with an unknown type") << "CNT2" << true;
    QTest::newRow("OTC2 with an unknown type") << "OTC2" << true;
}

// Without a second device, or with one of a type that would never answer
// the range steps, nothing is sent and nothing waits for ever.
void TestCounters::secondDevMissingOrUnknown()
{
    QFETCH(QString, type);
    QFETCH(bool, unknown);
    std::unique_ptr<ASensor> u = makeCounter(type);
    identify(*u, type, "S003", type == "CNT2" ? "cnt" : "otc", "3");
    // The object is an AUnitPAM, but its Type says "DV". The refusal must therefore depend on the
    // type word and not on the class.
    AUnitPAM dv;
    identify(dv, "DV", "S010", "gen", "0");
    link2nd(*u, unknown ? &dv : nullptr);
    u->Range = -4;
    u->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();
    QSignalSpy log(u.get(), &AUnit0::LogMsg);

    const bool cnt = type == "CNT2";
    // Qt Test fails the test if an announced message does not appear, so these calls also check
    // the text. They have to come before the call that prints it, and the wording differs between
    // the two families.
    if (!unknown)
        QTest::ignoreMessage(QtDebugMsg,
                             cnt ? "InitSensor: the 2nd Dev is not defined for S003 name-S003"
                                 : "InitSensor:: The2ndDev is not initialized S003 name-S003");
    u->Stage = 0;
    QVERIFY(!u->InitSensor());
    if (unknown) {
        QCOMPARE(log.count(), 1);
        QCOMPARE(log.at(0).at(0).toString(),
                 QString("The second device [S010] of name-S003 [S003] is of the type [DV], "
                         "neither PAM nor PAM2: its set-up is refused."));
        // A repeated call is refused again without a second log entry, so a caller that keeps
        // stepping does not flood the log.
        QVERIFY(!u->InitSensor());
        QCOMPARE(log.count(), 1);
    }
    if (unknown)
        QTest::ignoreMessage(QtDebugMsg,
                             "SetRange: the 2nd Dev is of an unknown type S003 name-S003");
    else
        QTest::ignoreMessage(QtDebugMsg,
                             cnt ? "SetRange: the 2nd Dev is not defined for S003 name-S003"
                                 : "SetRange : The2ndDev is not initialized S003 name-S003");
    // A refused range must leave Range at -4; otherwise the unit would show a range that no
    // amplifier was given.
    u->SetRange(-7);
    QCOMPARE(u->Range, -4);
    u->GetRange();
    QVERIFY(takeSent().isEmpty());
    QVERIFY(!u->IsBusy2);
    QCOMPARE(u->Busy2Count, 0);
}

void TestCounters::rangeSetAndReadBack_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amp");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("lines");
    for (const QString &type : {"CNT2", "OTC2"}) {
        const QString pre = type == "CNT2" ? "Velmar.S003>" : "Velmar.S005>";
        QTest::addRow("%s, PAM", qPrintable(type))
            << type << "PAM" << -5 << QStringList {pre + "pam SetRange 2E-5", pre + "pam GetRange"};
        QTest::addRow("%s, PAM2", qPrintable(type))
            << type << "PAM2" << -7
            << QStringList {pre + "pam2 SetRange 1 2E-7", pre + "pam2 GetRange 1"};
    }
}

// A range set through the amplifier reads back as the same range number.
void TestCounters::rangeSetAndReadBack()
{
    QFETCH(QString, type);
    QFETCH(QString, amp);
    QFETCH(int, range);
    QFETCH(QStringList, lines);
    std::unique_ptr<ASensor> u = makeCounter(type);
    if (type == "CNT2")
        identify(*u, type, "S003", "cnt", "3");
    else
        identify(*u, type, "S005", "otc", "1");
    link2nd(*u, amp == "PAM" ? static_cast<AUnit0 *>(pam.get()) : pam2.get());
    u->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    takeSent();
    QSignalSpy now(u.get(), &ASensor::AskedNowRange);

    // Range changes as soon as the command is sent. The range the amplifier reports arrives later
    // through AskedNowRange, and both must be the same number: -5 goes out as 2E-5 and has to come
    // back as -5.
    u->SetRange(range);
    QCOMPARE(u->Range, range);
    QCOMPARE(u->Busy2Reason, QString("SetRange"));
    QVERIFY(answered(*u));
    u->GetRange();
    QCOMPARE(u->Busy2Reason, QString("GetRange"));
    QVERIFY(answered(*u));
    QCOMPARE(takeSent(), lines);
    QCOMPARE(now.count(), 1);
    QCOMPARE(now.at(0).at(0).toInt(), range);
    QCOMPARE(u->Busy2Count, 0);
}

// With the amplifier's own auto range the range read back is the one the
// amplifier chose for the current it sees.
void TestCounters::autoRangeReadBack()
{
    AUnitCNT2 u;
    identify(u, "CNT2", "S003", "cnt", "3");
    link2nd(u, pam.get());
    u.AutoRange = true;
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    u.Stage = 0;
    // The step that returns false has also sent a command, so one more wait is needed after the
    // loop before the amplifier's state is read.
    while (u.InitSensor())
        QVERIFY(answered(u));
    QVERIFY(answered(u));

    auto *sim = qobject_cast<SimPAMChannel *>(bench->channel("pam"));
    QVERIFY(sim->autoRange());
    const int expected = sim->range();
    // The amplifier is expected in the smallest range that still holds the current. For 5E-7 A,
    // 2E-7 is too small and 2E-6 is enough, which gives -6.
    QVERIFY(2 * std::pow(10.0, expected) >= sim->expectedAmps());
    QVERIFY(2 * std::pow(10.0, expected - 1) < sim->expectedAmps());

    QSignalSpy now(&u, &ASensor::AskedNowRange);
    u.GetRange();
    QVERIFY(answered(u));
    QCOMPARE(now.count(), 1);
    QCOMPARE(now.at(0).at(0).toInt(), expected);

    // Less beam, a more sensitive range.
    model()->setFlux(model()->flux() / 10);
    u.GetRange();
    QVERIFY(answered(u));
    QCOMPARE(now.count(), 2);
    // A tenth of the flux gives a tenth of the current, and as the ranges are decades apart the
    // choice moves down by exactly one.
    QCOMPARE(now.at(1).at(0).toInt(), expected - 1);
}

void TestCounters::rangeAnswers_data()
{
    QTest::addColumn<QString>("amp");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("range"); // 99: nothing emitted, the wait goes on
    QTest::newRow("2.1E-5") << "PAM"
                            << "pam>Velmar.S003 @GetRange 2.1E-5" << -5;
    // 2.1E-1 would be range -1 and is held at RangeU, -2; in the next row 1E-12 is raised to
    // RangeL, -9.
    QTest::newRow("at the upper limit") << "PAM"
                                        << "pam>Velmar.S003 @GetRange 2.1E-1" << -2;
    QTest::newRow("below the lower limit") << "PAM"
                                           << "pam>Velmar.S003 @GetRange 1E-12" << -9;
    // 2.2E-5 is 2.1 times ten to the power of about -4.98. Cutting this toward zero gives -4,
    // while 2.1E-5 gives -5, so a slightly higher reading moves to the next range.
    QTest::newRow("truncated toward zero") << "PAM"
                                           << "pam>Velmar.S003 @GetRange 2.2E-5" << -4;
    QTest::newRow("zero") << "PAM"
                          << "pam>Velmar.S003 @GetRange 0" << -9;
    // Text that is no number is treated like zero, and both end at the lower limit, -9. The answer
    // still counts as received and ends the wait.
    QTest::newRow("no number") << "PAM"
                               << "pam>Velmar.S003 @GetRange x" << -9;
    // "PAM2" answers from its driver address for all its channels and puts the channel first, so
    // the unit has to compare that field with its own channel, 1, before it takes the value.
    QTest::newRow("PAM2, this channel") << "PAM2"
                                        << "pam2>Velmar.S003 @GetRange 1 2.1E-7" << -7;
    QTest::newRow("PAM2, another channel") << "PAM2"
                                           << "pam2>Velmar.S003 @GetRange 0 2.1E-7" << 99;
    QTest::newRow("another node") << "PAM"
                                  << "cnt>Velmar.S003 @GetRange 2.1E-5" << 99;
}

void TestCounters::rangeAnswers()
{
    QFETCH(QString, amp);
    QFETCH(QString, line);
    QFETCH(int, range);
    AUnitCNT2 u;
    identify(u, "CNT2", "S003", "cnt", "3");
    link2nd(u, amp == "PAM" ? static_cast<AUnit0 *>(pam.get()) : pam2.get());
    // None of the rows expects -3, so the last check of the test can tell that the answer did not
    // overwrite the range that was set.
    u.Range = -3;
    // Sets the wait by hand in place of a real GetRange. The parsed line can then be given to the
    // handler directly, with no Initialize and no answer from the simulated amplifier.
    u.IsBusy2On(u.Driver2, "GetRange");
    QSignalSpy now(&u, &ASensor::AskedNowRange);
    QSignalSpy dbg(&u, &AUnit0::dbgout0);
    u.ReactGetRange(parse(line));
    QStringList lines;
    for (const QList<QVariant> &a : std::as_const(dbg))
        lines << a.at(0).toString();
    // These debug texts show how far the handler got: it is entered in each row, and an answer for
    // another channel leaves before the closing text, whereas one from another node still reaches
    // it.
    QVERIFY(lines.contains("in ReactGetRange 0 of CNT name-S003"));
    // An answer of another channel ends the handling at once.
    QCOMPARE(lines.contains("out ReactGetRange 0 of CNT name-S003"),
             !(amp == "PAM2" && range == 99));
    // An answer that is not meant for this unit must leave the wait in place, so that the right
    // one can still end it.
    if (range == 99) {
        QCOMPARE(now.count(), 0);
        QVERIFY(u.IsBusy2);
    } else {
        QCOMPARE(now.count(), 1);
        QCOMPARE(now.at(0).at(0).toInt(), range);
        QVERIFY(!u.IsBusy2);
    }
    QCOMPARE(u.Range, -3); // the range shown, not the one set
}

// Runs the tests with an event loop but without a GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCounters)
#include "tst_counters.moc"
