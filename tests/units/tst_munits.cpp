// The measuring-unit set: groups, dwell times, counting, reading and the
// range-out check.
#include "SimNode.h"
#include "units/ASensor.h"
#include "units/MUnits.h"
#include "units/UnitsBench.h"

#include <QtTest>

namespace {

// A counter whose group leader starts counting at its own channel.
class TestCounter : public ASensor
{
public:
    // Lets the wait raised by GetValue0() fall when the answer to the count start comes in. The
    // unique connection keeps a repeated set-up from clearing twice for one answer.
    void InitDriver() override
    {
        connect(s, &Stars::AnsCountStart, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    double SetTime(double dt) override
    {
        DwellTime = dt;
        return dt;
    }
    // The wait is raised before the command goes out, so an answer cannot come ahead of it.
    // Returning false tells the set that no further step is needed; the end of the count is seen
    // from the busy state.
    bool GetValue0(int id) override
    {
        MeasId = id;
        IsBusy2On(Driver, "CountStart");
        sendCmd(DevCh, "CountStart", QString::number(DwellTime));
        return false;
    }
};

// Counts for a while, then every channel of its node holds a new count.
class CounterChannel : public SimChannel
{
public:
    explicit CounterChannel(const QString &name)
        : SimChannel("CNT", name)
    {
    }
    // Answers at once and finishes later: the channel stays busy for 50 ms of simulated time,
    // scaled by realMs(). Words other than CountStart go to the base channel.
    bool command(const QString &word, const QStringList &args, QString &answer) override
    {
        if (word != "CountStart")
            return SimChannel::command(word, args, answer);
        setBusy(true);
        QTimer::singleShot(realMs(50), this, [this] {
            // Numbering starts afresh with each count, so values are replaced and do not add up.
            // They follow the node's channel order: the first channel gets 100, the fourth 400.
            int n = 1;
            for (SimChannel *c : node()->channels())
                c->setValue(QString::number(100 * n++));
            // Falls only after every channel has its value, so whoever reads on seeing the channel
            // idle gets the new count.
            setBusy(false);
        });
        starts++;
        answer = "Ok:";
        return true;
    }
    int starts = 0;
};

// Records what the set asks of it and answers as told.
class Probe : public ASensor
{
    Q_OBJECT

public:
    Probe(const QString &uid, const QString &type = "CNT")
    {
        Uid = uid;
        // Differs from the Uid so that the messages show which of the two they quote.
        Name = "name-" + uid;
        Type = type;
    }
    // A leader that also belongs to its own group is passed to its own call, as in
    // lead.inGroupOf(&lead).
    void inGroupOf(ASensor *leader)
    {
        HasParent = true;
        ParentUnit = leader;
        PUid = leader->Uid;
    }
    // The comma operator logs the call and then yields the flag. The one flag answers for all the
    // steps, so a test sets it anew between the steps it wants to differ.
    bool InitSensor() override { return calls << "InitSensor", more; }
    double SetTime(double dt) override
    {
        calls << "SetTime";
        // Stores the time asked for even when another is handed back through given.
        DwellTime = dt;
        return given >= 0 ? given : dt;
    }
    bool GetValue0(int id) override { return calls << QString("GetValue0 %1").arg(id), more; }
    bool GetValue01() override { return calls << "GetValue01", more; }
    void GetValue02() override { calls << "GetValue02"; }
    bool GetValue() override { return calls << "GetValue", more; }
    bool Close() override { return calls << "Close", more; }
    bool QStart() override { return calls << "QStart", more; }
    bool QRead() override { return calls << "QRead", more; }
    bool QEnd() override { return calls << "QEnd", more; }
    bool isTwoD() override { return twoD; }

    QStringList calls;
    bool more = false;
    double given = -1; // the time SetTime hands back; the asked one when < 0
    bool twoD = false;
    QString fileName;
    int fileNamesSent = 0;

public slots:
    void setDataFileName(QString name) { fileName = name; }
    void SendFileName() { fileNamesSent++; }
};

// Builds the text expected of the set: dwellMsg(1, "name-S000", 0.3) reads "Dwell time was set [1]
// for [name-S000], though tried to be as [0.3]."
QString dwellMsg(double set, const QString &name, double tried)
{
    return QString("Dwell time was set [%1] for [%2], though tried to be as [%3].")
        .arg(set)
        .arg(name)
        .arg(tried);
}

} // namespace

// Checks which units the set calls, in which order, and what it makes of their answers. The first
// test counts on simulated nodes; the others use Probe objects, whose call logs and public fields
// stand for the hardware. The set holds plain pointers to units that the tests own.
class TestMUnits : public QObject
{
    Q_OBJECT

private slots:
    void groupCountsOnceAndEachChannelIsRead();
    void groupsAndLeaders();
    void pam2ChannelsGoThroughTheirLeader();
    void dwellTimeMessages_data();
    void dwellTimeMessages();
    void stepsAskAgainWhileAnyUnitNeedsIt();
    void checkMeasId_data();
    void checkMeasId();
    void rangeOut_data();
    void rangeOut();
    void rangeOutFlagsStayRaised();
    void maxActionOnRangeOut_data();
    void maxActionOnRangeOut();
    void quickReadOneByOne();
    void fileNamesGoToTwoDDetectors();
};

// Three channels of one counter and one counter of its own: the group is
// started once, by its leader, and every channel is read.
void TestMUnits::groupCountsOnceAndEachChannelIsRead()
{
    UnitsBench bench;
    QVERIFY(bench.start({{"CNT", "cnt", "c0", {}},
                         {"CNT", "cnt", "c1", {}},
                         {"CNT", "cnt", "c2", {}},
                         {"CNT", "cnt2", "c0", {}}}));
    auto *start0 = new CounterChannel("x0");
    auto *start1 = new CounterChannel("x0");
    // The counting channel joins after the bench has started and so comes last on its node: behind
    // c0, c1 and c2 it is the fourth and will hold 400.
    bench.beamline->node("cnt")->addChannel(start0);
    bench.beamline->node("cnt2")->addChannel(start1);

    TestCounter s0, s1, s2, s3;
    const QList<TestCounter *> all {&s0, &s1, &s2, &s3};
    const QStringList chs {"x0", "c1", "c2", "x0"};
    for (int i = 0; i < 4; i++) {
        TestCounter *u = all.at(i);
        u->Uid = QString("S00%1").arg(i);
        u->Name = u->Uid;
        u->setDev(i < 3 ? "cnt" : "cnt2");
        u->setCh(chs.at(i));
    }
    // The first unit leads the group and is a member of it too. The fourth unit gets no leader.
    for (TestCounter *u : {&s0, &s1, &s2}) {
        u->HasParent = true;
        u->ParentUnit = &s0;
        u->PUid = "S000";
    }
    QHash<QString, QStringList> received;
    // The name is captured by value because the loop variable ends with each turn, while the
    // connection lives on.
    for (const QString &a : {"cnt.x0", "cnt.c1", "cnt.c2", "cnt2.x0"})
        connect(bench.channel(a), &SimChannel::received, this,
                [&received, a](const QString &w) { received[a] << w; });
    for (TestCounter *u : all)
        u->Initialize(bench.stars.get());
    QVERIFY(bench.settle());
    // Drops the words sent during initialisation, so the lists below hold only what the set
    // causes.
    received.clear();

    MUnits set;
    for (TestCounter *u : all)
        set.addUnit(u);
    QCOMPARE(set.count(), 4);
    // Three members name the same leader, which is counted once.
    QCOMPARE(set.parentCount(), 1);
    set.clearStage();
    QVERIFY(!set.init());
    set.setDwellTimes(0.5);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QCOMPARE(lm + mm, QString());

    QVERIFY(!set.getValue0(7));
    // Busy at once, since the leader raises its wait inside the call. The values may be asked for
    // only after this has fallen.
    QVERIFY(set.isBusy());
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(s0.MeasId, 7);
    set.clearStage();
    QVERIFY(!set.getValue());
    QTRY_VERIFY(!set.isBusy());

    QCOMPARE(start0->starts, 1);
    QCOMPARE(start1->starts, 0); // no leader: read, never started
    QCOMPARE(received.value("cnt.x0"), QStringList({"CountStart", "GetValue"}));
    QCOMPARE(received.value("cnt.c1"), QStringList({"GetValue"}));
    QCOMPARE(received.value("cnt.c2"), QStringList({"GetValue"}));
    QCOMPARE(received.value("cnt2.x0"), QStringList({"GetValue"}));

    QVector<double> v, cps;
    set.readValues(v, cps, false);
    QCOMPARE(v.size(), 4);
    // The node's channels c0, c1, c2, x0 hold 100 to 400.
    QCOMPARE(v, QVector<double>({400, 200, 300, 0}));
    // Counts over the dwell time of 0.5 s: 400 becomes 800 per second. The last unit's node was
    // never started, so its count is still 0.
    QCOMPARE(cps, QVector<double>({800, 400, 600, 0}));
}

void TestMUnits::groupsAndLeaders()
{
    Probe lead("S000"), a("S001"), b("S002"), lone("S003"), orphan("S004");
    lead.inGroupOf(&lead);
    a.inGroupOf(&lead);
    b.inGroupOf(&lead);
    orphan.HasParent = true; // its leader was never found
    orphan.PUid = "S099";
    MUnits set;
    // The leader is added after one of its members; the order must not matter for finding it.
    for (Probe *p : {&a, &lead, &b, &lone, &orphan})
        set.addUnit(p);
    QCOMPARE(set.count(), 5);
    // The unit whose leader is missing adds none to the list, and the calls below must get past
    // it.
    QCOMPARE(set.parentCount(), 1);
    QCOMPARE(set.parentAt(0), &lead);

    set.setDwellTimes(2);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QVERIFY(set.init() == false);
    QVERIFY(!set.getValue0(3));
    QVERIFY(!set.getValue01());
    set.getValue02();
    QVERIFY(!set.close());
    // Leaders first, then every member; counting only on the leader.
    QCOMPARE(lead.calls,
             QStringList({"SetTime", "SetTime", "InitSensor", "InitSensor", "GetValue0 3",
                          "GetValue01", "GetValue02", "Close"}));
    // Members that do not lead are neither started nor closed through the set, not even those
    // without a leader.
    for (Probe *p : {&a, &b, &lone, &orphan})
        QCOMPARE(p->calls, QStringList({"SetTime", "InitSensor"}));

    lead.Stage = a.Stage = lone.Stage = 4;
    set.clearStage();
    QCOMPARE(lead.Stage + a.Stage + lone.Stage, 0);

    // Forgets the leaders along with the members. The probes are locals of this test, so the set
    // must not delete them.
    set.clearUnits();
    QCOMPARE(set.count(), 0);
    QCOMPARE(set.parentCount(), 0);
}

void TestMUnits::pam2ChannelsGoThroughTheirLeader()
{
    Probe lead("S010", "PAM2"), ch1("S011", "PAM2"), ch2("S012", "PAM2"), free("S013", "PAM2");
    lead.inGroupOf(&lead);
    ch1.inGroupOf(&lead);
    ch2.inGroupOf(&lead);
    MUnits set;
    // The leader itself is not added; the set reaches it through its channels.
    for (Probe *p : {&ch1, &ch2, &free})
        set.addUnit(p);
    set.setDwellTimes(1);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    set.init();
    set.getValue();
    // Two channels share this leader, yet each step reaches it once. Unlike the counters above,
    // PAM2 channels with a leader get no calls of their own, not even for the dwell time.
    QCOMPARE(lead.calls, QStringList({"SetTime", "InitSensor", "GetValue"}));
    QCOMPARE(ch1.calls, QStringList());
    QCOMPARE(ch2.calls, QStringList());
    // Without a leader a PAM2 channel is set up by itself, but read only
    // through a leader.
    QCOMPARE(free.calls, QStringList({"SetTime", "InitSensor"}));
}

void TestMUnits::dwellTimeMessages_data()
{
    QTest::addColumn<double>("leaderGives");
    QTest::addColumn<double>("aGives");
    QTest::addColumn<double>("bGives");
    QTest::addColumn<QString>("leaderMsg");
    QTest::addColumn<QString>("memberMsg");
    const double t = 0.3;
    QTest::newRow("all kept") << -1.0 << -1.0 << -1.0 << ""
                              << "";
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the comparison of times needs a tolerance or it
    // would report this as a change.
    QTest::newRow("differs in the last bits only") << -1.0 << 0.1 + 0.2 << -1.0 << ""
                                                   << "";
    QTest::newRow("member adjusted")
        << -1.0 << 0.5 << -1.0 << ""
        << "Dwell time was set [0.5] for [name-S001], though tried to be as [0.3].";
    // There is one text for all members, and a later one replaces an earlier one: the 0.5 of the
    // first member goes unmentioned.
    QTest::newRow("later member named")
        << -1.0 << 0.5 << 0.25 << "" << dwellMsg(0.25, "name-S002", t);
    // Leaders report through a text of their own, and the members keep 0.3, so theirs stays empty.
    QTest::newRow("leader adjusted") << 1.0 << -1.0 << -1.0 << dwellMsg(1, "name-S000", t) << "";
}

void TestMUnits::dwellTimeMessages()
{
    QFETCH(double, leaderGives);
    QFETCH(double, aGives);
    QFETCH(double, bGives);
    QFETCH(QString, leaderMsg);
    QFETCH(QString, memberMsg);
    Probe lead("S000"), a("S001"), b("S002");
    a.inGroupOf(&lead);
    b.inGroupOf(&lead);
    lead.given = leaderGives;
    a.given = aGives;
    b.given = bGives;
    MUnits set;
    set.addUnit(&a);
    set.addUnit(&b);
    set.setDwellTimes(0.3);
    // Both texts must be overwritten, with an empty string when there is nothing to report.
    QString lm = "stale", mm = "stale";
    set.setDwellTime(lm, mm);
    QCOMPARE(lm, leaderMsg);
    QCOMPARE(mm, memberMsg);
}

void TestMUnits::stepsAskAgainWhileAnyUnitNeedsIt()
{
    Probe lead("S000"), a("S001"), b("S002");
    lead.inGroupOf(&lead);
    a.inGroupOf(&lead);
    MUnits set;
    set.addUnit(&a);
    set.addUnit(&b);
    a.more = true;
    QVERIFY(set.init());
    QVERIFY(set.getValue());
    QVERIFY(set.QStart());
    // Every unit is visited even after one asked for another step.
    QCOMPARE(b.calls, QStringList({"InitSensor", "GetValue", "QStart"}));
    a.more = false;
    // Now only the leader wants more. The start asks leaders and so returns true; reading and
    // ending ask the members here, and this leader is not one of them.
    lead.more = true;
    QVERIFY(set.getValue0(1));
    QVERIFY(!set.getValue());
    QVERIFY(!set.QEnd());

    b.IsBusy2 = true;
    QVERIFY(set.isBusy());
    QVERIFY(set.isBusy2());
    b.IsBusy2 = false;
    // isBusy() covers the leaders as well as the members, while isBusy2() is not raised by a
    // leader's IsBusy.
    lead.IsBusy = true; // the leader is not a member here
    QVERIFY(set.isBusy());
    QVERIFY(!set.isBusy2());
}

void TestMUnits::checkMeasId_data()
{
    QTest::addColumn<bool>("withLeader");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<int>("received");
    QTest::addColumn<bool>("ok");
    // The member's id 1 differs from the expected 5 and still passes: ids are compared on leaders,
    // and there is none.
    QTest::newRow("no leaders") << false << true << 1 << true;
    QTest::newRow("leader echoes the id") << true << true << 5 << true;
    QTest::newRow("leader echoes another id") << true << true << 4 << false;
    QTest::newRow("leader does not check") << true << false << 4 << true;
}

void TestMUnits::checkMeasId()
{
    QFETCH(bool, withLeader);
    QFETCH(bool, checks);
    QFETCH(int, received);
    QFETCH(bool, ok);
    Probe lead("S000"), a("S001");
    if (withLeader)
        a.inGroupOf(&lead);
    // Set alike on both units, so that the result depends only on whether the member has a leader.
    lead.CheckMeasId = a.CheckMeasId = checks;
    lead.RcvMeasId = a.RcvMeasId = received;
    MUnits set;
    set.addUnit(&a);
    QCOMPARE(set.checkMeasId(5), ok);
}

void TestMUnits::rangeOut_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("miFlag");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("under");
    QTest::addColumn<QString>("msg");
    // Limits 100 to 1000 per second, dwell time 0.5 s, dark 20 per second.
    QTest::newRow("within") << true << "250" << true << false << 500.0 << false << false << "";
    // The limits apply to the rate, not to the count: 600 lies between 100 and 1000, but 600 / 0.5
    // s = 1200 does not.
    QTest::newRow("over") << true << "600" << true << false << 1200.0 << true << false
                          << "Range Over : I0[S005]\n";
    QTest::newRow("under") << true << "40" << true << false << 80.0 << false << true
                           << "Range Under : I0[S005]\n";
    // 55 / 0.5 s = 110 would be within the limits; less the dark of 20 it is 90 and falls under.
    QTest::newRow("under once the dark is taken off")
        << true << "55" << true << true << 90.0 << false << true << "Range Under : I0[S005]\n";
    // With MIFlag down the value is taken as a rate already and is not divided by the dwell time.
    QTest::newRow("a reading per time as it is")
        << true << "2000" << false << false << 2000.0 << true << false << "Range Over : I0[S005]\n";
    QTest::newRow("check off") << false << "600" << true << false << 1200.0 << false << false << "";
}

void TestMUnits::rangeOut()
{
    QFETCH(bool, check);
    QFETCH(QString, value);
    QFETCH(bool, miFlag);
    QFETCH(bool, dark);
    QFETCH(double, expected);
    QFETCH(bool, over);
    QFETCH(bool, under);
    QFETCH(QString, msg);
    // The first unit has no check set up. It puts the tested one at index 1 and must not appear in
    // the message.
    Probe first("S004"), u("S005");
    u.Name = "I0";
    first.Value = "1";
    u.Value = value;
    u.MIFlag = miFlag;
    u.DwellTime = 0.5;
    // A dark count of 10 in 0.5 s gives 20 per second; for a unit that reads rates, 20 is given
    // directly.
    u.setDark(miFlag ? 10 : 20, 0.5);
    u.setupCheckRangeOut(check, 1, 100, 1000);
    MUnits set;
    set.addUnit(&first);
    set.addUnit(&u);
    QVector<double> v, cps;
    set.readValues(v, cps, dark);
    QCOMPARE(cps.at(1), expected);
    QCOMPARE(v.at(0), 1.0);
    QCOMPARE(u.RangeOver, over);
    QCOMPARE(u.RangeUnder, under);
    QCOMPARE(set.isRangeOut(), over || under);
    QCOMPARE(set.rangeOutMsg(), msg);

    // A member left out of the check is not named, even with its flags up.
    u.setupCheckRangeOut(false, 1, 100, 1000);
    u.RangeOver = true;
    // The raised flag alone decides here, whereas the message also asks whether the check is on. A
    // set can thus be out of range with nothing to say about it.
    QVERIFY(set.isRangeOut());
    QCOMPARE(set.rangeOutMsg(), QString());
    set.clearRangeOutFlags();
    QVERIFY(!set.isRangeOut());
}

void TestMUnits::rangeOutFlagsStayRaised()
{
    Probe a("S001"), b("S002");
    a.Name = "I0";
    b.Name = "I1";
    for (Probe *p : {&a, &b}) {
        p->setupCheckRangeOut(true, 0, 10, 20);
        // Values count as rates, so they compare directly with the limits 10 and 20.
        p->MIFlag = false;
    }
    MUnits set;
    set.addUnit(&a);
    set.addUnit(&b);
    QVector<double> v(1), cps(1); // grown to the set's size
    a.Value = "30";
    b.Value = "15";
    set.readValues(v, cps, false);
    a.Value = "5";
    b.Value = "5";
    set.readValues(v, cps, false);
    // Reading raises flags but lowers none: the first unit went from 30 to 5 and is named for
    // both. Units come in the order of the set, over before under; only clearRangeOutFlags() takes
    // the flags down.
    QCOMPARE(set.rangeOutMsg(),
             QString("Range Over : I0[S001]\nRange Under : I0[S001]\nRange Under : I1[S002]\n"));
}

void TestMUnits::maxActionOnRangeOut_data()
{
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<int>("max");
    QTest::newRow("empty set") << QList<int>() << 0;
    // The search starts from 0, so negative actions never win and an empty set gives 0 as well.
    QTest::newRow("negative actions") << QList<int> {-1, -3} << 0;
    QTest::newRow("largest") << QList<int> {2, 5, 1} << 5;
}

void TestMUnits::maxActionOnRangeOut()
{
    QFETCH(QList<int>, actions);
    QFETCH(int, max);
    // The set keeps the bare pointers. Growing the vector moves only the owners, not the probes,
    // so pointers added earlier stay valid.
    std::vector<std::unique_ptr<Probe>> probes;
    MUnits set;
    for (int a : actions) {
        probes.push_back(std::make_unique<Probe>(QString("S%1").arg(probes.size())));
        probes.back()->ActionOnRangeOut = a;
        set.addUnit(probes.back().get());
    }
    QCOMPARE(set.maxActionOnRangeOut(), max);
}

void TestMUnits::quickReadOneByOne()
{
    Probe a("S001"), b("S002");
    b.more = true;
    MUnits set;
    set.addUnit(&a);
    set.addUnit(&b);
    set.OneByOne = true;
    // Marks every unit as not yet read; each call below then takes the next one and returns that
    // unit's own answer. The false after the first call therefore does not mean that the round is
    // over.
    set.clearDoneF();
    QVERIFY(!set.QRead()); // a
    QVERIFY(set.QRead()); // b
    // The second unit asked for more but still counts as done, so neither is called again.
    QVERIFY(!set.QRead()); // all done
    QCOMPARE(a.calls, QStringList({"QRead"}));
    QCOMPARE(b.calls, QStringList({"QRead"}));
    set.OneByOne = false;
    // Without the one-by-one mode a single call reads both units, which brings the total from two
    // calls to four.
    QVERIFY(set.QRead());
    QCOMPARE(a.calls.size() + b.calls.size(), 4);
}

void TestMUnits::fileNamesGoToTwoDDetectors()
{
    Probe det("S020", "2DD"), cnt("S021");
    det.twoD = true;
    MUnits set;
    set.addUnit(&cnt);
    set.addUnit(&det);
    set.setDataFileName("/data/run-01.dat");
    // The name reaches the units only where isTwoD() is true, whatever their place in the set: the
    // counter added first gets neither the name nor the request to send it.
    set.sendFileNames();
    QCOMPARE(det.fileName, QString("/data/run-01.dat"));
    QCOMPARE(det.fileNamesSent, 1);
    QCOMPARE(cnt.fileName, QString());
    QCOMPARE(cnt.fileNamesSent, 0);
}

QTEST_GUILESS_MAIN(TestMUnits)
#include "tst_munits.moc"
