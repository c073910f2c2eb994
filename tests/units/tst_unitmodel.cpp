// The unit base, motors and sensors against simulated driver nodes.
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UnitsBench.h"

#include <QtTest>

namespace {

// A range device that reports a full scale of 20 uA.
class RangeChannel : public SimChannel
{
public:
    explicit RangeChannel(const QString &name)
        : SimChannel("PAM", name)
    {
    }
    // Answers the range question itself and leaves other words to the base channel; returning true
    // marks the command as answered.
    bool command(const QString &word, const QStringList &args, QString &answer) override
    {
        if (word == "GetRange") {
            answer = "2.0E-5";
            return true;
        }
        return SimChannel::command(word, args, answer);
    }
};

// Builds a message from its text form, for tests that call a unit's slot directly instead of
// waiting for traffic.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

// The entry with an empty channel is the driver's own address "cnt", which tests need beside the
// channels c0 and c1. The PAM entry makes the node "amp" exist, so that the range channel can be
// added to it.
QList<SimUnitDef> beamlineDefs()
{
    return {{"CNT", "cnt", "c0", {}},
            {"CNT", "cnt", "c1", {}},
            {"CNT", "cnt", "", {}},
            {"PM", "pm", "m0", {}},
            {"PAM", "amp", "r9", {}}};
}

// Gives a unit its address. The name equals the id, which is why fault texts below read "S000
// [S000]" unless a test renames the unit.
void identify(AUnit0 &u, const QString &uid, const QString &drv, const QString &ch)
{
    u.Uid = uid;
    u.Name = uid;
    u.setDev(drv);
    u.setCh(ch);
}

} // namespace

// Two kinds of test share this class. Some send real commands over the bench and call settle()
// before looking, which matters most where nothing is supposed to have changed. Others feed single
// parsed messages to a slot. IsBusy is the state of the device; IsBusy2 with Busy2Count is the
// unit's own wait for answers.
class TestUnitModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void devCh_data();
    void devCh();
    void subscriptions_data();
    void subscriptions();
    void initialisationOrder_data();
    void initialisationOrder();
    void busyFromEvents();
    void busyValue_data();
    void busyValue();
    void busy2Counting();
    void errorAnswersEndWaits();
    void valueMessages_data();
    void valueMessages();
    void reinitialisedUnitsConnectOnce();
    void setEnable();
    void answersEndTheirOwnWaitOnly_data();
    void answersEndTheirOwnWaitOnly();
    void failedWaitsAreNoted();
    void lostUnits_data();
    void lostUnits();

private:
    UnitsBench *bench = nullptr;
};

// A new bench per data row gives an empty list of sent lines, so tests can compare bench->sent as
// a whole.
void TestUnitModel::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start(beamlineDefs()));
    // Added after the start because the node has to exist first.
    bench->beamline->node("amp")->addChannel(new RangeChannel("r0"));
}

void TestUnitModel::cleanup()
{
    delete bench;
    bench = nullptr;
}

void TestUnitModel::devCh_data()
{
    QTest::addColumn<QString>("drv");
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QString>("devCh");
    QTest::newRow("driver and channel") << "cnt"
                                        << "c0"
                                        << "cnt.c0";
    QTest::newRow("driver alone") << "cnt"
                                  << ""
                                  << "cnt";
    // Without a driver the address is empty even when a channel is given; ".c0" would name no
    // node.
    QTest::newRow("no driver") << ""
                               << "c0"
                               << "";
}

void TestUnitModel::devCh()
{
    QFETCH(QString, drv);
    QFETCH(QString, ch);
    QFETCH(QString, devCh);
    // The static function and the setters of both devices have to agree on the same address.
    QCOMPARE(AUnit0::MakeDevCh(drv, ch), devCh);
    AUnit0 u;
    u.setDev(drv);
    u.setCh(ch);
    QCOMPARE(u.DevCh, devCh);
    u.setDev2(drv);
    u.setCh2(ch);
    QCOMPARE(u.DevCh2, devCh);
}

void TestUnitModel::subscriptions_data()
{
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<QString>("leader"); // "self", "other" or "missing"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("driver");
    // Subscribing to the node and to the channel takes two lines, as the server keeps them as
    // separate names.
    const QStringList both {"Velmar.S000>System flgon cnt", "Velmar.S000>System flgon cnt.c0"};
    QTest::newRow("no group") << false << "missing" << both << "cnt";
    QTest::newRow("own leader") << true << "self" << both << "cnt";
    QTest::newRow("member of another's group") << true << "other" << QStringList() << "cnt";
    // A unit marked as a group member whose leader is null does not subscribe on its own behalf.
    QTest::newRow("leader never found") << true << "missing" << QStringList() << "cnt";
    // The server refuses "flgon" without a node.
    QTest::newRow("no driver node") << false << "missing" << QStringList() << "";
}

void TestUnitModel::subscriptions()
{
    QFETCH(bool, hasParent);
    QFETCH(QString, leader);
    QFETCH(QStringList, lines);
    QFETCH(QString, driver);
    ASensor other, u;
    identify(other, "S009", "cnt", "c1");
    identify(u, "S000", driver, driver.isEmpty() ? "" : "c0");
    u.HasParent = hasParent;
    // A null leader stands for one that was never found.
    u.ParentUnit = leader == "self" ? &u : leader == "other" ? &other : nullptr;
    u.Initialize(bench->stars.get());
    QCOMPARE(bench->sent, lines);
    // The unit without a driver counts as its own leader although it sent nothing, so the number
    // of lines alone does not decide IsParent.
    QCOMPARE(u.IsParent, lines.size() == 2 || driver.isEmpty());

    // A subscribed unit hears its channel's events; a member relies on
    // its leader's subscription.
    QVERIFY(bench->settle());
    bench->channel("cnt.c0")->setValue("42");
    QVERIFY(bench->settle());
    // In the member row the leader is never initialised, so nobody subscribed to the channel and
    // the value stays empty. With both subscriptions the event brings "42".
    QCOMPARE(u.Value, QString(lines.isEmpty() ? "" : "42"));
}

void TestUnitModel::initialisationOrder_data()
{
    QTest::addColumn<bool>("motor");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("rangeDev");
    QTest::addColumn<QStringList>("lines");
    // A motor asks for its position right after subscribing, since an event would come only with
    // the next change.
    const QStringList m {"Velmar.M000>System flgon pm", "Velmar.M000>System flgon pm.m0",
                         "Velmar.M000>pm.m0 GetValue"};
    const QStringList s {"Velmar.S001>System flgon cnt", "Velmar.S001>System flgon cnt.c1"};
    QTest::newRow("motor") << true << "DTH1" << false << m;
    // The unit with this ID asks for its value twice, and both answers must be accounted for
    // before its wait count is zero again.
    QTest::newRow("monochromator angle")
        << true << "THETA" << false << m + QStringList {"Velmar.M000>pm.m0 GetValue"};
    QTest::newRow("sensor") << false << "I0" << false << s;
    // The range device is subscribed by its full address alone, and asked for its range after
    // that.
    QTest::newRow("sensor with a range device")
        << false << "I0" << true
        << s + QStringList {"Velmar.S001>System flgon amp.r0", "Velmar.S001>amp.r0 GetRange"};
    // Sensors do not read a value at set-up, except the one with this ID.
    QTest::newRow("angle encoder")
        << false << "ENCTH" << false << s + QStringList {"Velmar.S001>cnt.c1 GetValue"};
}

void TestUnitModel::initialisationOrder()
{
    QFETCH(bool, motor);
    QFETCH(QString, id);
    QFETCH(bool, rangeDev);
    QFETCH(QStringList, lines);
    // Set before the unit subscribes, so the value can reach it only as the answer to its own
    // question.
    bench->channel(motor ? "pm.m0" : "cnt.c1")->setValue("1234");

    std::unique_ptr<AUnit0> u;
    if (motor) {
        u = std::make_unique<AMotor>();
        identify(*u, "M000", "pm", "m0");
    } else {
        // The plain pointer is kept to reach the sensor's range fields; the unique pointer owns
        // the object.
        auto *sn = new ASensor;
        u.reset(sn);
        identify(*u, "S001", "cnt", "c1");
        sn->HasRangeDev = rangeDev;
        sn->RangeDev = "amp.r0";
        sn->RangeU = -2;
        sn->RangeL = -9;
    }
    // The ID has to be in place before Initialize, which chooses the extra questions by it.
    u->ID = id;
    QSignalSpy count(u.get(), &AUnit0::ChangedBusy2Count);
    u->Initialize(bench->stars.get());
    QCOMPARE(bench->sent, lines);
    // The status panel hears the state at the end of the initialisation.
    QVERIFY(count.count() >= 1);
    // This signal carries the driver's name, not the address with the channel.
    QCOMPARE(count.last().at(0).toString(), u->Driver);

    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy2);
    // Each question sent at set-up was answered, the double one included.
    QCOMPARE(u->Busy2Count, 0);
    if (motor || id == "ENCTH")
        QCOMPARE(u->Value, QString("1234"));
    // The full scale 2.0E-5 gives -4, inside the limits -9 and -2.
    if (rangeDev)
        QCOMPARE(static_cast<ASensor *>(u.get())->Range, -4);
}

void TestUnitModel::busyFromEvents()
{
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QSignalSpy changed(&u, &AUnit0::ChangedIsBusy1);

    SimChannel *ch = bench->channel("cnt.c0");
    // Long enough not to run out during the test, so the change back to idle comes from setBusy.
    ch->busyFor(600000);
    QTRY_VERIFY(u.IsBusy);
    QCOMPARE(u.BusyReason, QString("SetIsBusyByMsg"));
    // This signal names the full address, while the one for the second busy flag names the driver.
    QCOMPARE(changed.last().at(0).toString(), QString("cnt.c0"));
    ch->setBusy(false);
    QTRY_VERIFY(!u.IsBusy);
    QCOMPARE(u.BusyReason, QString());

    // The driver's own address and a neighbour channel are not this unit.
    bench->channel("cnt")->setBusy(true);
    bench->channel("cnt.c1")->setBusy(true);
    QVERIFY(bench->settle());
    // Checked after settling, as a wrongly accepted event would arrive late.
    QVERIFY(!u.IsBusy);

    // The answer to a busy question counts as well.
    ch->setBusy(true);
    QTRY_VERIFY(u.IsBusy);
    // Clears the unit's flag but not the channel's. The channel is still busy and sends no new
    // event, so only the answer to the question can set the flag again.
    u.SetIsBusy(false);
    u.sendCmd(u.DevCh, "IsBusy");
    QTRY_VERIFY(u.IsBusy);

    // A busy spell of simulated time ends by itself.
    bench->beamline->setTimeScale(1000);
    // At a time scale of 1000 the spell is over almost at once; the event at its end frees the
    // unit.
    ch->busyFor(100);
    QTRY_VERIFY(!u.IsBusy);
}

void TestUnitModel::busyValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("busy");
    QTest::newRow("event 1") << "cnt.c0>Velmar.S000 _ChangedIsBusy 1" << true;
    // Exactly 1 means busy. Other numbers and words count as idle, so a strange report cannot hold
    // a unit.
    QTest::newRow("event 2") << "cnt.c0>Velmar.S000 _ChangedIsBusy 2" << false;
    QTest::newRow("event 0") << "cnt.c0>Velmar.S000 _ChangedIsBusy 0" << false;
    QTest::newRow("event word") << "cnt.c0>Velmar.S000 _ChangedIsBusy yes" << false;
    QTest::newRow("answer 1") << "cnt.c0>Velmar.S000 @IsBusy 1" << true;
    QTest::newRow("answer 0") << "cnt.c0>Velmar.S000 @IsBusy 0" << false;
}

// Starting busy, so that "not busy" shows as a change.
void TestUnitModel::busyValue()
{
    QFETCH(QString, line);
    QFETCH(bool, busy);
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.SetIsBusy(!busy);
    u.SetIsBusyByMsg(parse(line));
    QCOMPARE(u.IsBusy, busy);
    // The reason goes with the state: set by the busy report, emptied by the idle one.
    QCOMPARE(u.BusyReason, QString(busy ? "SetIsBusyByMsg" : ""));

    // Other kinds of message with the same value leave it.
    u.SetIsBusyByMsg(parse(QString("cnt.c0>Velmar.S000 @GetValue %1").arg(busy ? 0 : 1)));
    // The value sent is the opposite of the present state, so a message wrongly read as a busy
    // report would flip it.
    u.SetIsBusyByMsg(parse(QString("cnt.c0>Velmar.S000 _ChangedValue %1").arg(busy ? 0 : 1)));
    QCOMPARE(u.IsBusy, busy);
}

void TestUnitModel::busy2Counting()
{
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());

    QList<QPair<bool, int>> seen;
    // Connected after the set-up has settled, to leave its signals out of the list. Flag and count
    // are noted together at each signal.
    connect(&u, &AUnit0::ChangedBusy2Count, this,
            [&] { seen << qMakePair(u.IsBusy2, u.Busy2Count); });
    u.GetValue();
    u.GetValue();
    QCOMPARE(u.Busy2Reason, QString("GetValue"));
    QVERIFY(bench->settle());
    // The first answer ends the wait; the count only counts.
    const QList<QPair<bool, int>> expected {{true, 1}, {true, 2}, {false, 1}, {false, 0}};
    QCOMPARE(seen, expected);
    // One release too many must not take the count below zero, or the next wait would start from a
    // wrong number.
    u.IsBusy2Off(u.Driver);
    QCOMPARE(u.Busy2Count, 0);
    QVERIFY(!u.IsBusy2);
}

void TestUnitModel::errorAnswersEndWaits()
{
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    // The second device is given before Initialize, like the first.
    u.HasDev2 = true;
    u.setDev2("amp");
    u.setCh2("r0");
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QSignalSpy busy2(&u, &AUnit0::ChangedIsBusy2);

    // "Er:" from the channel, from the driver's own address, and from the
    // second device each end one wait.
    const QStringList targets {"cnt.c0", "cnt", "amp.r0"};
    for (const QString &to : targets) {
        busy2.clear();
        // The wait is marked on the driver's name even when the command goes to a channel.
        u.IsBusy2On(to.startsWith("amp") ? "amp" : "cnt", "NoSuchWord");
        QVERIFY(u.sendCmd(to, "NoSuchWord"));
        QVERIFY(bench->settle());
        QVERIFY2(!u.IsBusy2, qPrintable(to));
        QCOMPARE(u.Busy2Count, 0);
        // The signal names the driver whose answer ended the wait, so that the right row of a
        // status display can follow.
        QCOMPARE(busy2.last().at(0).toString(),
                 to.startsWith("amp") ? QString("amp") : QString("cnt"));
    }

    // An error of another node ends nothing.
    u.IsBusy2On("cnt", "GetValue");
    // The error does come back to this unit, but from a node that is neither of its two devices.
    // The wait on "cnt" must outlive it.
    u.sendCmd("pm.m0", "NoSuchWord");
    QVERIFY(bench->settle());
    QVERIFY(u.IsBusy2);
}

void TestUnitModel::valueMessages_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("taken");
    QTest::newRow("two numbers") << "cnt.c0>Velmar.S000 @GetValue 12 34" << QStringList {"12", "34"}
                                 << true;
    // An empty answer still gives a list of one empty string, so reading the first value stays
    // valid.
    QTest::newRow("no value") << "cnt.c0>Velmar.S000 @GetValue" << QStringList {""} << true;
    // The event is addressed to another unit and is taken all the same: for values the sender
    // decides.
    QTest::newRow("event") << "cnt.c0>Velmar.M000 _ChangedValue 5" << QStringList {"5"} << true;
    QTest::newRow("read") << "cnt.c0>Velmar.S000 @Read 7" << QStringList {"7"} << true;
    QTest::newRow("other channel")
        << "cnt.c1>Velmar.S000 @GetValue 9" << QStringList {"old"} << false;
    QTest::newRow("driver address")
        << "cnt>Velmar.S000 @GetValue 9" << QStringList {"old"} << false;
    // The word has to match as a whole; sharing its beginning with GetValue is not enough.
    QTest::newRow("other word") << "cnt.c0>Velmar.S000 @GetValues 9" << QStringList {"old"}
                                << false;
}

void TestUnitModel::valueMessages()
{
    QFETCH(QString, line);
    QFETCH(QStringList, values);
    QFETCH(bool, taken);
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.Value = "old";
    u.Values = QStringList {"old"};
    u.IsBusy2On("cnt", "GetValue");
    QSignalSpy newValue(&u, &AUnit0::NewValue);
    u.SetCurPos(parse(line));
    QCOMPARE(u.Values, values);
    QCOMPARE(u.Value, values.at(0));
    QCOMPARE(newValue.count(), taken ? 1 : 0);
    // A message that is taken ends the wait, and one that is ignored leaves it running.
    QCOMPARE(u.IsBusy2, !taken);
}

// A new log-in ends the server's subscriptions; initialising again renews
// them without doubling any connection.
void TestUnitModel::reinitialisedUnitsConnectOnce()
{
    AMotor m;
    identify(m, "M000", "pm", "m0");
    ASensor sn;
    identify(sn, "S000", "cnt", "c0");
    m.Initialize(bench->stars.get());
    sn.Initialize(bench->stars.get());
    QVERIFY(bench->settle());

    Stars *s = bench->stars.get();
    QSignalSpy in(s, &Stars::ConnectionIsReady);
    // Drops the connection and logs in again; the spy is set up before that so the ready signal
    // cannot be missed.
    s->ReConnect();
    s->MakeConnection();
    QVERIFY(in.wait(10000));
    m.Initialize(s);
    sn.Initialize(s);
    QVERIFY(bench->settle());

    for (AUnit0 *u : {static_cast<AUnit0 *>(&m), static_cast<AUnit0 *>(&sn)}) {
        QSignalSpy newValue(u, &AUnit0::NewValue);
        bench->channel(u->DevCh)->setValue("77");
        QVERIFY(bench->settle());
        // The value is set once. A connection made twice would handle the event twice and give two
        // signals.
        QCOMPARE(newValue.count(), 1);
        u->GetValue();
        QVERIFY(bench->settle());
        // Now two in total, one for the event and one for the answer, which shows that answers are
        // not doubled either.
        QCOMPARE(newValue.count(), 2);

        QSignalSpy busy(u, &AUnit0::ChangedIsBusy1);
        bench->channel(u->DevCh)->setBusy(true);
        QVERIFY(bench->settle());
        QCOMPARE(busy.count(), 1);
        QVERIFY(u->IsBusy);
    }
}

void TestUnitModel::setEnable()
{
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.SetIsBusy(true);
    u.BusyReason = "CountStart";
    u.IsBusy2On("cnt", "GetValue");
    QSignalSpy enabled(&u, &AUnit0::Enabled);
    // Disabling ends both kinds of busy state, because a node that is gone will not report their
    // end.
    u.setEnable(false);
    QVERIFY(!u.Enable);
    QVERIFY(!u.IsBusy);
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.BusyReason, QString());
    // One signal, with the driver's name and the new state.
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toString(), QString("cnt"));
    QCOMPARE(enabled.at(0).at(1).toBool(), false);
}

// Two channels of one counter: what answers one unit's command ends that
// unit's wait, never its neighbour's; values of the device reach both.
void TestUnitModel::answersEndTheirOwnWaitOnly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("firstWaits");
    QTest::addColumn<bool>("secondWaits");
    // The answer comes from the driver's address, which both units share. The unit id in the
    // receiver tells whose command it answers.
    QTest::newRow("driver's answer to the first")
        << "cnt>Velmar.S000 @CounterReset Ok:" << false << true;
    QTest::newRow("driver's answer to the second")
        << "cnt>Velmar.S001 @SetTimerPreset Ok:" << true << false;
    QTest::newRow("error of the driver to the first") << "cnt>Velmar.S000 @CountStart Er:" << false
                                                      << true;
    // The first unit takes the value 7 as well, but goes on waiting for its own answer.
    QTest::newRow("value of the shared channel for the second")
        << "cnt.c0>Velmar.S001 @GetValue 7" << true << false;
    // Without a unit id the answer cannot be told apart, so it ends the waits of both.
    QTest::newRow("answer to the bare node") << "cnt>Velmar @Stop Ok:" << false << false;
    // An event belongs to the device, whichever unit it names, and also ends both waits.
    QTest::newRow("event of the channel") << "cnt.c0>Velmar.S000 _ChangedValue 8" << false
                                          << false;
}

void TestUnitModel::answersEndTheirOwnWaitOnly()
{
    QFETCH(QString, line);
    QFETCH(bool, firstWaits);
    QFETCH(bool, secondWaits);
    ASensor a, b;
    identify(a, "S000", "cnt", "c0");
    identify(b, "S001", "cnt", "c0");
    for (ASensor *u : {&a, &b})
        u->IsBusy2On("cnt", "Count");
    const SMsg m = parse(line);
    // Both units see the same message in both slots, so a wait ended by either slot for the wrong
    // unit shows up.
    for (ASensor *u : {&a, &b}) {
        u->ClrBusy(m);
        u->SetCurPos(m);
    }
    QCOMPARE(a.IsBusy2, firstWaits);
    QCOMPARE(b.IsBusy2, secondWaits);
    if (m.Cmd == "@GetValue" || m.Cmd == "_ChangedValue") {
        QCOMPARE(a.Value, m.Vals.at(0));
        QCOMPARE(b.Value, m.Vals.at(0));
    }
}

// An "Er:" answer to a unit that waits is its failure, whether the driver
// or the server (for a node that is not there) gives it; the wait ends and
// the unit and command are named. Not waiting, an error is nobody's.
void TestUnitModel::failedWaitsAreNoted()
{
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.Name = "I0";
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());

    u.IsBusy2On("cnt", "NoSuchWord");
    QVERIFY(u.sendCmd(u.DevCh, "NoSuchWord", "1"));
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Fault.kind, UnitFault::ErrorAnswer);
    // The last command keeps address and arguments, whereas the fault text quotes the word alone.
    QCOMPARE(u.LastCmd, QString("cnt.c0 NoSuchWord 1"));
    QCOMPARE(u.Fault.text(true), QString("I0 [S000] answered \"Er:\" to \"NoSuchWord\""));

    // The first failure is kept until it is taken.
    u.IsBusy2On("cnt", "GetValue");
    // No node of this name is logged in, so the server itself answers with the error. The wait
    // marked on "cnt" ends even so.
    u.sendCmd("gone.0", "GetValue");
    QTRY_VERIFY(!u.IsBusy2);
    // The second failure ended its wait but did not replace the first one; clearFault makes room
    // for the next.
    QCOMPARE(u.Fault.cmd, QString("NoSuchWord"));
    u.clearFault();
    u.IsBusy2On("cnt", "GetValue");
    u.sendCmd("gone.0", "GetValue");
    QTRY_VERIFY(!u.IsBusy2);
    QCOMPARE(u.Fault.text(true),
             QString("I0 [S000] answered \"Er: gone.0 is down.\" to \"GetValue\""));

    u.clearFault();
    // No wait was marked before this command, so its error answer leaves the fault unset.
    u.sendCmd(u.DevCh, "NoSuchWord");
    QVERIFY(bench->settle());
    QVERIFY(!u.Fault.isSet());
    // A value answer that is an error is no value.
    u.Value = "12";
    u.IsBusy2On("cnt", "GetValue");
    // The text after "@GetValue" must not become a reading: the old 12 stays, while the wait still
    // ends.
    u.SetCurPos(parse("cnt.c0>Velmar.S000 @GetValue Er: overflow"));
    QCOMPARE(u.Value, QString("12"));
    QVERIFY(!u.IsBusy2);
}

void TestUnitModel::lostUnits_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("busy2");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("failed");
    QTest::newRow("counting") << true << false << false << true;
    QTest::newRow("waiting for an answer") << false << true << false << true;
    // Being held is enough for a failure, even with no command under way, since the holder counts
    // on the unit.
    QTest::newRow("held by a run, idle") << false << false << true << true;
    // A unit that nobody uses may lose its node without a fault.
    QTest::newRow("idle and free") << false << false << false << false;
}

// A unit whose node leaves while it waits, or while a process holds it,
// fails; releaseWait ends every wait and step by hand.
void TestUnitModel::lostUnits()
{
    QFETCH(bool, busy);
    QFETCH(bool, busy2);
    QFETCH(bool, held);
    QFETCH(bool, failed);
    ASensor u;
    identify(u, "S000", "cnt", "c0");
    u.Enable = true;
    u.IsBusy = busy;
    u.InUse = held;
    // Set by hand because nothing is sent here; the fault text quotes it as what was being waited
    // for.
    u.LastCmd = "cnt CountStart";
    if (busy2) {
        // Marked twice to have a count above one when the unit is lost.
        u.IsBusy2On("cnt", "GetValue");
        u.IsBusy2On("cnt", "GetValue");
    }
    u.setEnable(false);
    QCOMPARE(u.Fault.isSet(), failed);
    if (failed)
        QCOMPARE(u.Fault.text(true),
                 QString("S000 [S000] was lost (its node cnt left) while waiting for \"cnt CountStart\""));
    // Puts the unit back into every kind of wait at once: device busy, two answers outstanding and
    // a half-done stage.
    u.IsBusy = true;
    u.IsBusy2On("cnt", "GetValue");
    u.IsBusy2On("cnt", "GetValue");
    u.Stage = 2;
    u.releaseWait();
    QVERIFY(!u.IsBusy && !u.IsBusy2);
    // The count goes from 2 to 0 in one call. A remainder would spoil the counting of the next
    // wait.
    QCOMPARE(u.Busy2Count, 0);
    // Stage 0 lets the next stepwise command begin from its first step instead of the middle.
    QCOMPARE(u.Stage, 0);
}

QTEST_GUILESS_MAIN(TestUnitModel)
#include "tst_unitmodel.moc"
