// Record units: one value asked of a driver at a measurement start and
// awaited for at most the wait time.
#include "SimRecordChannel.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"
#include "units/UnitsBench.h"

#include <QtTest>

namespace {

// Turns one raw line into a message that a test can hand straight to anyMsg(), with no node having
// to send it.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

// The uid serves as both Uid and ID and also ends the Name, which is why the fault texts expected
// below begin with "ring R000 [R000]". The caller owns the returned unit: the tests put it in a
// unique_ptr or hand it to an AUnitRecords list. A `sec` of 0 means that the wait has no limit.
AUnitRecord *makeRecord(const QString &uid, const QString &ch, const QString &cmd, double sec)
{
    auto *r = new AUnitRecord;
    r->Uid = uid;
    r->ID = uid;
    r->Name = "ring " + uid;
    r->setDev("rec");
    r->setCh(ch);
    r->setRecordCmd(cmd);
    r->setTimeoutSec(sec);
    return r;
}

} // namespace

// The bench is built anew for each test function and data row, so a delay or drop set on a
// simulated channel does not carry over to the next one.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void lateAnswerKeepsTakenValue();
    void noWaitTimeWaitsForEver();
    void answerMatching_data();
    void answerMatching();
    void noValueButAFault_data();
    void noValueButAFault();
    void timeoutSetting();
    void listAsking();

private:
    // `ch` has to be one of the channels started in init(), "ring" or "gap"; the cast gives null
    // for anything else, and the callers use the result directly.
    SimRecordChannel *device(const QString &ch) const
    {
        return qobject_cast<SimRecordChannel *>(bench->channel("rec." + ch));
    }

    UnitsBench *bench = nullptr;
};

void TestRecords::init()
{
    // The underscore in "answer=123.4_mA" stands for a blank: the tests expect "123.4 mA" as the
    // recorded value.
    bench = new UnitsBench;
    QVERIFY(bench->start({{"RECORD", "rec", "ring", {"word=GetValue", "answer=123.4_mA"}},
                          {"RECORD", "rec", "gap", {"word=GetGap", "answer=20.5"}}}));
}

void TestRecords::cleanup()
{
    // The records are locals of the test functions, so they are gone before the bench and the
    // client they were initialised with.
    delete bench;
    bench = nullptr;
}

// A prompt, a late and a missing answer.
void TestRecords::answers_data()
{
    // The wait time in answers() is 300 ms, so a delay of 40 ms is still in time. With `drop` set
    // no answer comes, and the record has to end with an empty value.
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("prompt") << 0 << false << "123.4 mA";
    QTest::newRow("in time") << 40 << false << "123.4 mA";
    QTest::newRow("missing") << 0 << true << "";
}

void TestRecords::answers()
{
    QFETCH(int, delayMs);
    QFETCH(bool, drop);
    QFETCH(QString, recorded);
    device("ring")->setDelay(delayMs);
    device("ring")->setDrop(drop);
    std::unique_ptr<AUnitRecord> r(makeRecord("R000", "ring", "GetValue", 0.3));
    r->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    // Initialize() sends lines of its own; they are cleared so that the comparison below sees the
    // question alone.
    bench->sent.clear();

    // The spies must exist before askRecord(), because the change to asking is signalled within
    // that call and is checked right after it, before the event loop runs again.
    QSignalSpy asking(r.get(), &AUnitRecord::changedIsAsking);
    QSignalSpy recordedSpy(r.get(), &AUnitRecord::valueRecorded);
    QVERIFY(r->askRecord());
    QCOMPARE(bench->sent, QStringList {"Velmar.R000>rec.ring GetValue"});
    QVERIFY(r->waitTimer.isActive());
    QCOMPARE(asking.count(), 1);
    QVERIFY(asking.at(0).at(0).toBool());

    QTRY_VERIFY_WITH_TIMEOUT(!r->isAsking, 10000);
    // A missing answer also gives one valueRecorded, with an empty string, so a listener learns
    // that the wait is over in both cases.
    QCOMPARE(recordedSpy.count(), 1);
    QCOMPARE(recordedSpy.at(0).at(0).toString(), recorded);
    QCOMPARE(r->RecordedValue, recorded);
    QCOMPARE(asking.count(), 2);
    QVERIFY(!asking.at(1).at(0).toBool());
    // The channel counts a question even when it drops the answer, so this holds for the "missing"
    // row too and shows that the question is not repeated.
    QCOMPARE(device("ring")->asked(), 1);

    // The timer still runs out after an answer, and then does nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!r->waitTimer.isActive(), 10000);
    QCOMPARE(recordedSpy.count(), 1);
}

// After the wait time the measurement has taken the empty value; a late
// answer is logged and leaves it.
void TestRecords::lateAnswerKeepsTakenValue()
{
    // The answer takes 400 ms and the record waits 50 ms, so the timer runs out long before the
    // answer arrives.
    device("gap")->setDelay(400);
    std::unique_ptr<AUnitRecord> r(makeRecord("R001", "gap", "GetGap", 0.05));
    r->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QSignalSpy recordedSpy(r.get(), &AUnitRecord::valueRecorded);
    QSignalSpy log(r.get(), &AUnit0::LogMsg);
    QVERIFY(r->askRecord());
    QTRY_VERIFY_WITH_TIMEOUT(!r->isAsking, 10000);
    QCOMPARE(recordedSpy.count(), 1);
    QCOMPARE(r->RecordedValue, QString());

    // The log line is the sign that the late answer has arrived; the checks that follow would
    // prove nothing if they ran before it.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), 1, 10000);
    QVERIFY(log.at(0).at(0).toString().contains("20.5"));
    QVERIFY(log.at(0).at(0).toString().contains("R001"));
    QCOMPARE(recordedSpy.count(), 1);
    QCOMPARE(r->RecordedValue, QString());

    // The next measurement asks again and takes its answer.
    device("gap")->setDelay(0);
    QVERIFY(r->askRecord());
    QTRY_COMPARE_WITH_TIMEOUT(r->RecordedValue, QString("20.5"), 10000);
    // One signal came from the timeout with the empty value and one from this answer; the late
    // answer added none.
    QCOMPARE(recordedSpy.count(), 2);
}

// With a wait time of 0 the timer is not started, so a record without an answer goes on asking
// until clearAsking() ends it.
void TestRecords::noWaitTimeWaitsForEver()
{
    device("ring")->setDrop(true);
    std::unique_ptr<AUnitRecord> r(makeRecord("R000", "ring", "GetValue", 0));
    r->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QSignalSpy recordedSpy(r.get(), &AUnitRecord::valueRecorded);
    QSignalSpy asking(r.get(), &AUnitRecord::changedIsAsking);
    QVERIFY(r->askRecord());
    QVERIFY(!r->waitTimer.isActive());
    QVERIFY(bench->settle());
    QTest::qWait(100);
    QVERIFY(r->isAsking);
    QCOMPARE(recordedSpy.count(), 0);
    r->clearAsking();
    QVERIFY(!r->isAsking);
    QCOMPARE(asking.count(), 2);
    // A second clearAsking() finds nothing to end and signals nothing: the count stays at 2, one
    // change to asking and one back.
    r->clearAsking();
    QCOMPARE(asking.count(), 2);
}

void TestRecords::answerMatching_data()
{
    // An answer is taken when sender, sub-name and command word all fit; the other rows each break
    // one of these. The sender has to be the full "rec.ring", so the bare node "rec" does not
    // count.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the answer") << "rec.ring>Velmar.R000 @GetValue 123.4 mA" << true;
    QTest::newRow("another sub-name") << "rec.ring>Velmar.R009 @GetValue 1" << false;
    QTest::newRow("another sender") << "rec.gap>Velmar.R000 @GetValue 1" << false;
    QTest::newRow("the driver node") << "rec>Velmar.R000 @GetValue 1" << false;
    QTest::newRow("another word") << "rec.ring>Velmar.R000 @GetGap 1" << false;
    QTest::newRow("an event") << "rec.ring>System _ChangedValue 1" << false;
}

void TestRecords::answerMatching()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    AUnitRecord r;
    r.Uid = "R000";
    r.setDev("rec");
    r.setCh("ring");
    r.setRecordCmd("GetValue");
    // setRecordCmd() also derives the word to look for in an answer: "GetValue" gives "@GetValue".
    QCOMPARE(r.AnsCmd, QString("@GetValue"));
    // The unit has no client here, so the asking state is set by hand; an answer that arrives
    // while the unit is not asking would not be taken.
    r.isAsking = true;
    QSignalSpy recordedSpy(&r, &AUnitRecord::valueRecorded);
    r.anyMsg(parse(line));
    QCOMPARE(recordedSpy.count(), taken ? 1 : 0);
    // A line that does not fit leaves the wait open, so the right answer can still follow it.
    QCOMPARE(r.isAsking, !taken);
    QCOMPARE(r.RecordedValue, taken ? QString("123.4 mA") : QString());
}

// An "Er:" answer (of the driver, or of the server for a node that is not
// there) and a lost node end the wait with no value and a fault naming the
// unit and its command; a new question forgets both.
void TestRecords::noValueButAFault_data()
{
    // The server's error comes from "System" and not from "rec.ring", yet it must end the wait, or
    // a record whose node is down would sit out its full wait time.
    QTest::addColumn<QString>("line"); // empty: the node leaves
    QTest::addColumn<QString>("fault");
    QTest::newRow("the driver's error") << "rec.ring>Velmar.R000 @GetValue Er: GetValue failed"
                                        << "ring R000 [R000] answered \"Er: GetValue failed\" to \"GetValue\"";
    QTest::newRow("the server's error") << "System>Velmar.R000 @GetValue Er: rec.ring is down."
                                        << "ring R000 [R000] answered \"Er: rec.ring is down.\" to \"GetValue\"";
    QTest::newRow("the node leaves") << ""
                                     << "ring R000 [R000] was lost (its node rec left) while waiting for \"rec.ring GetValue\"";
}

void TestRecords::noValueButAFault()
{
    QFETCH(QString, line);
    QFETCH(QString, fault);
    // The channel keeps silent, so the wait can end only through the line or the lost node given
    // below.
    device("ring")->setDrop(true);
    std::unique_ptr<AUnitRecord> r(makeRecord("R000", "ring", "GetValue", 5));
    // An old value is planted to show that askRecord() empties it at once and does not leave it
    // standing until the answer comes.
    r->RecordedValue = "an earlier value";
    r->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    QVERIFY(r->askRecord());
    QCOMPARE(r->RecordedValue, QString());
    QSignalSpy recordedSpy(r.get(), &AUnitRecord::valueRecorded);
    // Disabling the unit is what happens to it when its node leaves. Both ways end the wait within
    // the call, so the checks below need no event loop.
    if (line.isEmpty())
        r->setEnable(false);
    else
        r->anyMsg(parse(line));
    QVERIFY(!r->isAsking);
    QVERIFY(!r->waitTimer.isActive());
    QCOMPARE(recordedSpy.count(), 1);
    QCOMPARE(r->RecordedValue, QString());
    QCOMPARE(r->Fault.text(true), fault);
    AUnitRecords list; // owns the unit from here on
    AUnitRecord *u = r.release();
    list.addRecord(u);
    // The list has no fault of its own here; it passes on that of its record.
    QCOMPARE(list.fault().text(true), fault);
    // clearAll() clears the fault and must leave the record alive, since `u` is used again below.
    list.clearAll();
    QVERIFY(!list.fault().isSet());
    // Not asking: an error answer is nobody's fault.
    u->anyMsg(parse("rec.ring>Velmar.R000 @GetValue Er: again"));
    QVERIFY(!u->Fault.isSet());
}

void TestRecords::timeoutSetting()
{
    AUnitRecord r;
    QVERIFY(r.waitTimer.isSingleShot());
    QCOMPARE(r.waitTimer.interval(), 1000);
    r.setTimeoutSec(2.5);
    QCOMPARE(r.TimeoutMs, 2500.0);
    QCOMPARE(r.waitTimer.interval(), 2500);
    r.setTimeoutSec(0);
    // A time of 0 is kept in TimeoutMs while the timer keeps its old 2500 ms, so the interval does
    // not tell whether there is a wait time.
    QCOMPARE(r.TimeoutMs, 0.0);
    QCOMPARE(r.waitTimer.interval(), 2500);
    // 1e12 s are 1e15 ms, far beyond the 2147483647 that an int interval can hold; the interval
    // has to be limited and must not turn negative.
    r.setTimeoutSec(1e12);
    QVERIFY(r.waitTimer.interval() > 0);

    // Without a client nothing is sent and nothing is awaited.
    QVERIFY(!r.askRecord());
    QVERIFY(!r.waitTimer.isActive());
}

void TestRecords::listAsking()
{
    AUnitRecords list;
    AUnitRecord *a = makeRecord("R000", "ring", "GetValue", 5);
    AUnitRecord *b = makeRecord("R001", "gap", "GetGap", 5);
    // This record is not initialised and so has no client. It cannot ask, and it must neither make
    // askAll() fail nor keep the list asking.
    AUnitRecord *lone = makeRecord("R002", "ring", "GetValue", 5);
    list.addRecord(a);
    list.addRecord(b);
    list.addRecord(lone);
    QCOMPARE(list.count(), 3);
    a->Initialize(bench->stars.get());
    b->Initialize(bench->stars.get());
    QVERIFY(bench->settle());
    // The second answer comes 100 ms late, so the list has to go on asking until this record has
    // its value too.
    device("gap")->setDelay(100);

    QVERIFY(list.askAll());
    QVERIFY(!lone->isAsking);
    QVERIFY(list.isAsking());
    QTRY_VERIFY_WITH_TIMEOUT(!list.isAsking(), 10000);
    QCOMPARE(a->RecordedValue, QString("123.4 mA"));
    QCOMPARE(b->RecordedValue, QString("20.5"));

    // Once found idle, the list does not look at the records again until
    // the next askAll.
    a->isAsking = true;
    QVERIFY(!list.isAsking());
    a->isAsking = false;
}

// Timers and signals need an event loop but no windows, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
