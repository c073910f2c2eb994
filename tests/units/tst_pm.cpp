// The pulse-motor unit against a simulated pulse-motor controller.
#include "SimPMChannel.h"
#include "SimPMDriverChannel.h"
#include "units/AUnitPM.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

void identify(AUnit0 &u, const QString &uid, const QString &drv, const QString &ch)
{
    u.Uid = uid;
    u.Name = uid;
    u.setDev(drv);
    u.setCh(ch);
}

} // namespace

// The tests run AUnitPM against a simulated controller "pm" with two axes and check both ends:
// lines, marks and values at the unit, and position, speeds and timing output at the axis. IsBusy
// stands for a motion and falls when the controller reports its end, while Busy2Count counts
// commands whose answer is still due.
class TestPM : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialisation();
    void commandLines_data();
    void commandLines();
    void displayChannel_data();
    void displayChannel();
    void timingOutSequence();
    void selectAnswerOfAnotherAxis();
    void speedAnswers_data();
    void speedAnswers();
    void speedsFromController();
    void accRate();
    void motion();
    void zeroLengthMove();
    void stopDuringMotion();
    void motionAtSelectedSpeed();
    void timingPulses();

private:
    // An initialised unit on "pm.<ch>"; the initialisation is answered.
    AUnitPM *unit(const QString &uid, const QString &ch);
    // Null if the object at that address is not a SimPMChannel; callers use the result unchecked,
    // so ch must be one of the axes set up in init().
    SimPMChannel *axis(const QString &ch) const
    {
        return qobject_cast<SimPMChannel *>(bench->channel("pm." + ch));
    }

    UnitsBench *bench = nullptr;
    // Owns the units that unit() hands out as plain pointers. cleanup() clears it before the bench
    // goes, because the units were given the bench's connection.
    std::vector<std::unique_ptr<AUnitPM>> units;
};

void TestPM::init()
{
    bench = new UnitsBench;
    // Axis "m0" starts at 100, which initialisation() and zeroLengthMove() rely on.
    QVERIFY(bench->start({{"PM", "pm", "ch3", {}}, {"PM", "pm", "m0", {"pos=100"}}}));
    bench->beamline->setTimeScale(50);
}

void TestPM::cleanup()
{
    units.clear();
    delete bench;
    bench = nullptr;
}

// The pointer stays valid until cleanup(), also when later units are added, since a growing vector
// moves the owning pointers and not the units. The initialisation lines are cleared from
// bench->sent, so a test's comparison begins with its own first command.
AUnitPM *TestPM::unit(const QString &uid, const QString &ch)
{
    auto u = std::make_unique<AUnitPM>();
    identify(*u, uid, "pm", ch);
    u->Initialize(bench->stars.get());
    bench->settle();
    bench->sent.clear();
    units.push_back(std::move(u));
    return units.back().get();
}

void TestPM::initialisation()
{
    AUnitPM u;
    identify(u, "M000", "pm", "m0");
    u.Initialize(bench->stars.get());
    // There is no settle() before this, so the lines must go out in this order within Initialize()
    // itself. The "100" checked below is the answer to the GetValue among them.
    QCOMPARE(bench->sent,
             QStringList({"Velmar.M000>System flgon pm", "Velmar.M000>System flgon pm.m0",
                          "Velmar.M000>pm.m0 GetValue", "Velmar.M000>pm.m0 IsBusy"}));
    QVERIFY(bench->settle());
    QCOMPARE(u.Value, QString("100"));
    QVERIFY(!u.IsBusy);
    QVERIFY(!u.IsBusy2);

    // A second initialisation adds no second answer wiring.
    u.Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    // Had the second call connected the handlers again, the one answer would raise newHighS twice
    // and the count would be 2.
    QSignalSpy high(&u, &AUnitPM::newHighS);
    u.GetHighSpeed();
    QVERIFY(bench->settle());
    QCOMPARE(high.count(), 1);
}

// op is the index into the ops array of commandLines(), so a new row needs its entry at the same
// place there. The commands that set a speed or the timing output leave a mark each, with the
// reason of the latest; moves, stop, speed selection and the queries here leave none.
void TestPM::commandLines_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("busy2"); // Busy2Count right after the call
    QTest::addColumn<QString>("reason");
    const QString to = "Velmar.M000>pm.ch3 ";
    QTest::newRow("set value cut toward zero") << 0 << QStringList {to + "SetValue 1234"} << 0 << "";
    QTest::newRow("negative set value") << 1 << QStringList {to + "SetValue -12"} << 0 << "";
    QTest::newRow("stop") << 2 << QStringList {to + "Stop"} << 0 << "";
    // SetSpeed() takes 1 as middle and 2 as high; 0 and the out-of-range 5 both end up as low.
    QTest::newRow("speed 5 is low") << 3 << QStringList {to + "SpeedLow"} << 0 << "";
    QTest::newRow("speed 0 is low") << 4 << QStringList {to + "SpeedLow"} << 0 << "";
    QTest::newRow("speed 1") << 5 << QStringList {to + "SpeedMiddle"} << 0 << "";
    QTest::newRow("speed 2") << 6 << QStringList {to + "SpeedHigh"} << 0 << "";
    QTest::newRow("set high speed")
        << 7 << QStringList {to + "SetHighSpeed 4000"} << 1 << "SetHighSpeed";
    QTest::newRow("set middle speed")
        << 8 << QStringList {to + "SetMiddleSpeed 1500"} << 1 << "SetMiddleSpeed";
    QTest::newRow("set low speed") << 9 << QStringList {to + "SetLowSpeed 200"} << 1
                                   << "SetLowSpeed";
    QTest::newRow("get speeds") << 10
                                << QStringList {to + "GetHighSpeed", to + "GetMiddleSpeed",
                                                to + "GetLowSpeed"}
                                << 0 << "";
    QTest::newRow("ask busy") << 11 << QStringList {to + "IsBusy"} << 0 << "";
    QTest::newRow("clear timing output")
        << 12 << QStringList {to + "SetTimingOutMode 0", to + "SetTimingOutReady 0"} << 2
        << "SetTimingOutReady";
}

void TestPM::commandLines()
{
    QFETCH(int, op);
    QFETCH(QStringList, lines);
    QFETCH(int, busy2);
    QFETCH(QString, reason);
    AUnitPM *u = unit("M000", "ch3");
    const std::function<void()> ops[] = {
        [u] { u->SetValue(1234.9); },
        [u] { u->SetValue(-12.7); },
        [u] { u->Stop(); },
        [u] { u->SetSpeed(5); },
        [u] { u->SetSpeed(0); },
        [u] { u->SetSpeed(1); },
        [u] { u->SetSpeed(2); },
        [u] { u->SetHighSpeed(4000); },
        [u] { u->SetMiddleSpeed(1500); },
        [u] { u->SetLowSpeed(200); },
        [u] {
            u->GetHighSpeed();
            u->GetMiddleSpeed();
            u->GetLowSpeed();
        },
        [u] { u->AskIsBusy(); },
        [u] { u->ClearTimingOut(); },
    };
    ops[op]();
    QCOMPARE(bench->sent, lines);
    QCOMPARE(u->Busy2Count, busy2);
    QCOMPARE(u->Busy2Reason, reason);
    // A move marks the unit busy at once, before any answer is handled, so code that looks right
    // after SetValue() does not take the unit for idle. SetPoint holds the cut value: 1234.9 gives
    // 1234, and -12.7 gives -12, not -13.
    if (op <= 1) {
        QVERIFY(u->IsBusy);
        QCOMPARE(u->SetPoint, op == 0 ? 1234 : -12);
    }
    // Every mark is taken back by the controller's answers.
    QVERIFY(bench->settle());
    // settle() can return while the axis is still moving, so the end of the move gets its own wait
    // of up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(u->Busy2Count, 0);
    QVERIFY(!u->IsBusy2);
}

// n picks the letter, 0 being A and 2 being C. The number comes from the channel name without its
// letters, so "ch12" gives 12.
void TestPM::displayChannel_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("line");
    QTest::newRow("ch12") << "ch12" << 0 << "Velmar.M000>pm Select A 12";
    QTest::newRow("CH7") << "CH7" << 0 << "Velmar.M000>pm Select A 7";
    QTest::newRow("bare number") << "7" << 0 << "Velmar.M000>pm Select A 7";
    QTest::newRow("no number") << "ach0" << 0 << "Velmar.M000>pm Select A 0";
    QTest::newRow("third letter") << "ch3" << 2 << "Velmar.M000>pm Select C 3";
}

void TestPM::displayChannel()
{
    QFETCH(QString, ch);
    QFETCH(int, n);
    QFETCH(QString, line);
    AUnitPM *u = unit("M000", ch);
    u->AssignDispCh(n);
    // The bench has no axis "ch12", but that does not matter here: "Select" goes to the node "pm"
    // and is answered there.
    QCOMPARE(bench->sent, QStringList {line});
    QCOMPARE(u->Busy2Count, 1);
    QCOMPARE(u->Busy2Reason, QString("AssignDispCh"));
    QVERIFY(bench->settle());
    QCOMPARE(u->Busy2Count, 0);
    auto *drv = qobject_cast<SimPMDriverChannel *>(bench->channel("pm"));
    QVERIFY(drv);
    // Split at the spaces, the line's parts from index 2 on are the letter and the number, such as
    // "A 12".
    QCOMPARE(drv->selected(), line.section(' ', 2));
}

void TestPM::timingOutSequence()
{
    AUnitPM *u = unit("M000", "ch3");
    // This mark was there before the sequence and must outlive it. The six commands raise the
    // count from 1 to 7, and their six answers bring it back to 1, not to 0.
    u->IsBusy2On("pm", "earlier");
    u->SetTimingOut(100, 2000, 10);
    // The output is made ready last, once mode, start, end and interval are in place.
    QCOMPARE(bench->sent, QStringList({"Velmar.M000>pm Select A 3",
                                       "Velmar.M000>pm.ch3 SetTimingOutMode 3",
                                       "Velmar.M000>pm.ch3 SetTimingOutStart 100",
                                       "Velmar.M000>pm.ch3 SetTimingOutEnd 2000",
                                       "Velmar.M000>pm.ch3 SetTimingOutInterval 10",
                                       "Velmar.M000>pm.ch3 SetTimingOutReady 1"}));
    QCOMPARE(u->Busy2Count, 7);
    QVERIFY(bench->settle());
    QCOMPARE(u->Busy2Count, 1);
    SimPMChannel *ax = axis("ch3");
    QCOMPARE(ax->timingMode(), 3);
    QCOMPARE(ax->timingStart(), qint64(100));
    QCOMPARE(ax->timingEnd(), qint64(2000));
    QCOMPARE(ax->timingInterval(), qint64(10));
    QVERIFY(ax->timingArmed());

    u->ClearTimingOut();
    QVERIFY(bench->settle());
    QVERIFY(!ax->timingArmed());
}

// The answer to one axis's "Select" comes from the driver node, which is
// also the driver of every other axis of the controller.
void TestPM::selectAnswerOfAnotherAxis()
{
    AUnitPM *a = unit("M000", "ch3");
    AUnitPM *b = unit("M001", "m0");
    // The second unit waits with a mark of its own under the same driver name. If it took the
    // "Select" answer meant for the first unit as its own, its count would drop to 0.
    b->IsBusy2On("pm", "SetHighSpeed");
    a->AssignDispCh(0);
    QVERIFY(bench->settle());
    QCOMPARE(a->Busy2Count, 0);
    QVERIFY(b->IsBusy2);
    QCOMPARE(b->Busy2Count, 1);
}

// Before any answer a unit holds 3000, 1000 and 500 for high, middle and low. HSpeedOrig keeps the
// first speed that GetHighSpeed brought: 4000 stays when 5000 follows, and an answer to
// SetHighSpeed does not set it.
void TestPM::speedAnswers_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("orig");
    QTest::addColumn<bool>("origSet");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("taken"); // answers that ended a busy-2 mark
    const QString from = "pm.ch3>Velmar.M000 ";
    QTest::newRow("first high speed answer")
        << QStringList {from + "@GetHighSpeed 4000"} << 4000 << 4000 << true << 1000 << 500 << 1;
    QTest::newRow("later high speed answer")
        << QStringList {from + "@GetHighSpeed 4000", from + "@GetHighSpeed 5000"} << 5000 << 4000
        << true << 1000 << 500 << 2;
    QTest::newRow("set before get")
        << QStringList {from + "@SetHighSpeed 4500"} << 4500 << 3000 << false << 1000 << 500 << 1;
    // A word that is no number reads as 0 and still ends a mark, whereas the next row, with no
    // value word at all, changes nothing.
    QTest::newRow("low speed no number")
        << QStringList {from + "@GetLowSpeed fast"} << 3000 << 3000 << false << 1000 << 0 << 1;
    QTest::newRow("no value word")
        << QStringList {from + "@GetLowSpeed"} << 3000 << 3000 << false << 1000 << 500 << 0;
    QTest::newRow("other node's channel")
        << QStringList {"pm2.ch3>Velmar.M000 @GetMiddleSpeed 700"} << 3000 << 3000 << false
        << 1000 << 500 << 0;
    // The unit accepts answers from its node as well as from its channel: 700 is taken first and
    // 800 then replaces it, which makes two.
    QTest::newRow("the unit's driver node")
        << QStringList {"pm>Velmar.M000 @GetMiddleSpeed 700", from + "@SetMiddleSpeed 800"}
        << 3000 << 3000 << false << 800 << 500 << 2;
    QTest::newRow("other answer word")
        << QStringList {from + "@GetValue 700"} << 3000 << 3000 << false << 1000 << 500 << 0;
}

void TestPM::speedAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(int, high);
    QFETCH(int, orig);
    QFETCH(bool, origSet);
    QFETCH(int, middle);
    QFETCH(int, low);
    QFETCH(int, taken);
    AUnitPM u;
    identify(u, "M000", "pm", "ch3");
    QSignalSpy h(&u, &AUnitPM::newHighS);
    QSignalSpy m(&u, &AUnitPM::newMiddleS);
    QSignalSpy l(&u, &AUnitPM::newLowS);
    // Three marks are more than any row takes back, so the count cannot reach zero and hide an
    // answer taken too many.
    for (int i = 0; i < 3; i++)
        u.IsBusy2On("pm", "SetHighSpeed");
    for (const QString &a : answers)
        u.RcvSpeed(parse(a));
    QCOMPARE(u.HSpeed, high);
    QCOMPARE(u.HSpeedOrig, orig);
    QCOMPARE(u.HSpeedOrigSet, origSet);
    QCOMPARE(u.MSpeed, middle);
    QCOMPARE(u.LSpeed, low);
    QCOMPARE(h.count() + m.count() + l.count(), taken);
    if (!h.isEmpty())
        QCOMPARE(h.last().at(0).toInt(), high);
    if (!l.isEmpty())
        QCOMPARE(l.last().at(0).toInt(), low);
    QCOMPARE(u.Busy2Count, 3 - taken);
}

void TestPM::speedsFromController()
{
    AUnitPM *u = unit("M000", "ch3");
    QSignalSpy high(u, &AUnitPM::newHighS);
    u->SetHighSpeed(4200);
    u->SetLowSpeed(250);
    QVERIFY(bench->settle());
    // No Get command has been sent yet: the speeds come from the answers to the Set commands.
    QCOMPARE(u->HSpeed, 4200);
    QCOMPARE(u->LSpeed, 250);
    QCOMPARE(u->Busy2Count, 0);
    QCOMPARE(high.count(), 1);
    QCOMPARE(axis("ch3")->speed(SimPMChannel::High), 4200);

    u->GetHighSpeed();
    u->GetMiddleSpeed();
    QVERIFY(bench->settle());
    // The first GetHighSpeed comes after the change, so the original speed that is kept is the
    // changed 4200.
    QCOMPARE(u->HSpeedOrig, 4200);
    QVERIFY(u->HSpeedOrigSet);
    QCOMPARE(u->MSpeed, 1000);

    // A speed the controller refuses ends the mark by the error answer.
    u->SetHighSpeed(-5);
    QVERIFY(bench->settle());
    QCOMPARE(u->HSpeed, 4200);
    QCOMPARE(u->Busy2Count, 0);
}

void TestPM::accRate()
{
    AUnitPM *u = unit("M000", "ch3");
    // These are the values a new unit starts with. They are separate from DrvAccRate, which holds
    // what the controller reports: it becomes 100 below although accRate() is 300 by then.
    QCOMPARE(u->accRate(), 100.0);
    QCOMPARE(u->accRateNo(), 24);
    u->setAccRate(300);
    u->setAccRateNo(13);
    QCOMPARE(u->accRate(), 300.0);
    QCOMPARE(u->accRateNo(), 13);

    // The unit never asks, but takes the answer when it comes.
    QSignalSpy rate(u, &AUnitPM::newAccRate);
    // Sent in the unit's name, so that the answer is addressed to the unit and reaches its
    // handler.
    bench->stars->SendCMD("M000", "pm.ch3", "GetAccRate");
    QVERIFY(bench->settle());
    QCOMPARE(rate.count(), 1);
    QCOMPARE(u->DrvAccRate, 100.0);
    // A word that is no number gives 0 and still raises the signal. The answer of the other axis
    // after it is ignored, so the signal count ends at 2.
    u->RcvAccRate(parse("pm.ch3>Velmar.M000 @GetAccRate slow"));
    QCOMPARE(u->DrvAccRate, 0.0);
    u->RcvAccRate(parse("pm.m0>Velmar.M000 @GetAccRate 50"));
    QCOMPARE(u->DrvAccRate, 0.0);
    QCOMPARE(rate.count(), 2);
}

void TestPM::motion()
{
    AUnitPM *u = unit("M000", "ch3");
    QSignalSpy values(u, &AUnit0::NewValue);
    QSignalSpy busy(bench->stars.get(), &Stars::EvIsBusy);
    // A move of half a second, reports 25 ms apart: a busy machine that
    // holds the test back a while still sees some on the way.
    bench->beamline->setTimeScale(4);
    u->SetValue(6000);
    QVERIFY(u->IsBusy);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(u->Value, QString("6000"));
    QCOMPARE(axis("ch3")->position(), 6000.0);

    // Reports on the way, rising to the target, then the final one.
    QVERIFY(values.count() >= 3);
    int last = 0;
    for (const QList<QVariant> &v : std::as_const(values)) {
        const int p = v.at(0).toInt();
        // Equal neighbours pass, falling ones do not. The next check also rules out a report of
        // the start position 0 and any overshoot.
        QVERIFY(p >= last);
        QVERIFY(p > 0 && p <= 6000);
        last = p;
    }
    // A whole move gives two busy events, 1 at its start and 0 at its end, however many positions
    // are reported between them.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).value<SMsg>().Val, QString("1"));
    QCOMPARE(busy.at(1).at(0).value<SMsg>().Val, QString("0"));

    u->GetValue();
    QVERIFY(bench->settle());
    QCOMPARE(u->Value, QString("6000"));
    QVERIFY(!u->IsBusy2);
}

void TestPM::zeroLengthMove()
{
    AUnitPM *u = unit("M001", "m0");
    QSignalSpy events(bench->stars.get(), &Stars::AnyMsg);
    u->SetValue(100);
    QVERIFY(u->IsBusy);
    QVERIFY(bench->settle());
    QVERIFY(!u->IsBusy);
    QCOMPARE(u->Value, QString("100"));
    QStringList seen;
    for (const QList<QVariant> &e : std::as_const(events)) {
        const SMsg m = e.at(0).value<SMsg>();
        if (m.From == "pm.m0")
            seen << m.Cmd + " " + m.Val;
    }
    // Even a move of no length runs through the full cycle after the answer. SetValue() has
    // already marked the unit busy, so without the closing busy 0 it would stay that way.
    QCOMPARE(seen, QStringList({"@SetValue Ok:", "_ChangedIsBusy 1", "_ChangedValue 100",
                                "_ChangedIsBusy 0"}));
}

void TestPM::stopDuringMotion()
{
    AUnitPM *u = unit("M000", "ch3");
    SimPMChannel *ax = axis("ch3");
    u->SetValue(1000000);
    // Waiting for 1000 makes sure that the axis is under way, and the far target leaves plenty of
    // time to stop it before the end.
    QTRY_VERIFY_WITH_TIMEOUT(ax->position() > 1000, 10000);
    u->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QVERIFY(!ax->isMoving());
    const double at = ax->position();
    QVERIFY(at > 1000 && at < 1000000);
    // The axis can stop between two whole positions, while the unit's value is a whole number, so
    // the fraction is cut off before comparing.
    QCOMPARE(u->Value, QString::number(qint64(at)));
}

void TestPM::motionAtSelectedSpeed()
{
    AUnitPM *u = unit("M000", "ch3");
    SimPMChannel *ax = axis("ch3");
    u->SetLowSpeed(700);
    u->SetSpeed(0);
    // Both speed commands are answered before the move is sent, so that it starts with the low
    // speed of 700.
    QVERIFY(bench->settle());
    u->SetValue(-3000);
    QVERIFY(bench->settle());
    QVERIFY(ax->isMoving());
    // The speed is given without a sign, although this move goes downwards.
    QCOMPARE(ax->moveSpeed(), 700.0);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(u->Value, QString("-3000"));
}

// A quick sweep: the timing output is set for each direction, and only the
// sweep from its start towards its end gives pulses.
void TestPM::timingPulses()
{
    AUnitPM *u = unit("M000", "ch3");
    SimPMChannel *ax = axis("ch3");
    QSignalSpy pulses(ax, &SimPMChannel::timingPulse);
    QSignalSpy started(ax, &SimPMChannel::sweepStarted);
    QSignalSpy ended(ax, &SimPMChannel::sweepEnded);

    u->SetTimingOut(1000, 2000, 100);
    QVERIFY(bench->settle());
    QCOMPARE(u->Busy2Count, 0);
    // Starting from 0, the move passes both the start at 1000 and the end at 2000, so the whole
    // sweep lies within it.
    u->SetValue(2500);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    // The pulses fall at 1000, 1100 and so on up to 1900. The end at 2000 gives none, so 1000 in
    // steps of 100 makes 10 and not 11.
    QCOMPARE(pulses.count(), 10);
    for (int i = 0; i < pulses.count(); i++) {
        QCOMPARE(pulses.at(i).at(0).toInt(), i);
        QCOMPARE(pulses.at(i).at(1).toDouble(), 1000.0 + 100 * i);
    }

    // Moving back to the run-up start with the output still set: no pulses.
    pulses.clear();
    u->SetValue(0);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(pulses.count(), 0);

    // The backward sweep exchanges start and end; 950 pulses in steps of
    // 300 give four.
    u->SetTimingOut(1950, 1000, 300);
    QVERIFY(bench->settle());
    // A run-up for the backward sweep, which has to begin above 1950. It crosses the same stretch
    // upwards, against the set direction, and must give no pulses.
    u->SetValue(2500);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(pulses.count(), 0);
    u->SetValue(500);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    // They fall at 1950, 1650, 1350 and 1050; the next, 750, would lie beyond the end at 1000. The
    // pulse number starts at 0 again with the new sweep, so the last one is 3.
    QCOMPARE(pulses.count(), 4);
    QCOMPARE(pulses.at(0).at(1).toDouble(), 1950.0);
    QCOMPARE(pulses.at(3).at(1).toDouble(), 1050.0);
    QCOMPARE(pulses.at(3).at(0).toInt(), 3);

    // Cleared: no pulses at all.
    pulses.clear();
    u->ClearTimingOut();
    QVERIFY(bench->settle());
    u->SetValue(2500);
    QTRY_VERIFY_WITH_TIMEOUT(!u->IsBusy, 10000);
    QCOMPARE(pulses.count(), 0);
    // Two of the five moves were sweeps. Those against the set direction, and the one after
    // clearing, raise neither the start nor the end signal.
    QCOMPARE(started.count(), 2);
    QCOMPARE(ended.count(), 2);
}

// Gives the tests an event loop without a GUI. The moc output has to be included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPM)
#include "tst_pm.moc"
