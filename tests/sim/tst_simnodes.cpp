// The simulated driver nodes behind the simulated message server.
#include "SimBeamChannel.h"
#include "SimBeamline.h"
#include "SimChannel.h"
#include "SimNode.h"
#include "SimServer.h"
#include "units/UnitsBench.h"

#include <QtTest>

namespace {

// Four entries make two nodes: "cnt" with channels c0 and c1, and "top" with a channel of its own.
// The last entry repeats the address cnt.c0 with another type, which creation() uses to check that
// the first entry wins.
QList<SimUnitDef> defs()
{
    return {{"CNT", "cnt", "c0", {}},
            {"CNT", "cnt", "c1", {}},
            {"ENC", "top", "", {}},
            {"PM", "cnt", "c0", {}}};
}

} // namespace

// Talks to the simulated nodes as the client "T" of the program node Velmar, and in places calls
// the channels directly to cause events. Lines reach the client through one connection, in order.
// Several tests use this to show that nothing was sent: they ask a harmless question afterwards
// and expect its answer as the very next line.
class TestSimNodes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void argumentsReachTheChannel();
    void addressWithASecondGtIsRefused();
    void events();
    void creation();
    void loginNeedsTheNodesOwnKey_data();
    void loginNeedsTheNodesOwnKey();
    void nodeLeaves();
    void failAndShortHooks();

private:
    // The next line the client receives, as received.
    QString nextLine();
    // Made in init() and deleted in cleanup(), so values, busy states and registrations do not
    // leak from one test or data row to the next.
    UnitsBench *bench = nullptr;
    QSignalSpy *any = nullptr;
};

void TestSimNodes::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start(defs()));
    any = new QSignalSpy(bench->stars.get(), &Stars::AnyMsg);
}

void TestSimNodes::cleanup()
{
    delete any;
    any = nullptr;
    delete bench;
    bench = nullptr;
}

// "SimFail" makes the chosen words fail with a reason until it is sent
// alone; "SimShort" tells a sensor's series of readings short.
void TestSimNodes::failAndShortHooks()
{
    // Two words are set to fail, on this channel only: cnt.c1 still answers GetValue below.
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "SimFail", "GetValue IsBusy"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @SimFail Ok:"));
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "GetValue"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @GetValue Er: GetValue failed (simulated)"));
    QVERIFY(bench->stars->SendCMD("T", "cnt.c1", "GetValue"));
    QCOMPARE(nextLine(), QString("cnt.c1>Velmar.T @GetValue 0"));
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "SimFail"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @SimFail Ok:"));
    // IsBusy was on the list too, so a normal answer shows that the empty SimFail cleared all of
    // it.
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "IsBusy"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @IsBusy 0"));

    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "SimShort", "2"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @SimShort Er:")); // not a sensor of the beam
    // Gives null if "top" was made as another kind of channel, so the type is checked before
    // seriesText() is used.
    auto *enc = qobject_cast<SimBeamChannel *>(bench->channel("top"));
    QVERIFY(enc);
    QVERIFY(bench->stars->SendCMD("T", "top", "SimShort", "2"));
    QCOMPARE(nextLine(), QString("top>Velmar.T @SimShort Ok:"));
    QCOMPARE(enc->seriesText(), QString("0"));
}

QString TestSimNodes::nextLine()
{
    // A queued line is returned at once; wait() is only called on an empty list, since it reports
    // new signals alone. A time-out gives a null string, which no expected line equals.
    if (any->isEmpty() && !any->wait(10000))
        return QString();
    return any->takeFirst().at(0).value<SMsg>().Raw;
}

void TestSimNodes::answers_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("answer");
    QTest::newRow("value") << "cnt.c0"
                           << "GetValue"
                           << "cnt.c0>Velmar.T @GetValue 0";
    QTest::newRow("busy") << "cnt.c1"
                          << "IsBusy"
                          << "cnt.c1>Velmar.T @IsBusy 0";
    QTest::newRow("unknown word") << "cnt.c0"
                                  << "SetValue"
                                  << "cnt.c0>Velmar.T @SetValue Er:";
    // The error comes from the address that was asked, cnt.c7, even though no such channel exists.
    QTest::newRow("unknown channel") << "cnt.c7"
                                     << "GetValue"
                                     << "cnt.c7>Velmar.T @GetValue Er:";
    // "cnt" was defined with named channels only, so its bare name answers with an error. "top",
    // defined without a channel name, answers under its node name.
    QTest::newRow("node without its own channel") << "cnt"
                                                  << "GetValue"
                                                  << "cnt>Velmar.T @GetValue Er:";
    QTest::newRow("node's own channel") << "top"
                                        << "IsBusy"
                                        << "top>Velmar.T @IsBusy 0";
}

void TestSimNodes::answers()
{
    QFETCH(QString, to);
    QFETCH(QString, cmd);
    QFETCH(QString, answer);
    QVERIFY(bench->stars->SendCMD("T", to, cmd));
    QCOMPARE(nextLine(), answer);
}

void TestSimNodes::argumentsReachTheChannel()
{
    SimChannel *ch = bench->channel("cnt.c1");
    QSignalSpy received(ch, &SimChannel::received);
    // Two blanks between the values must not produce an empty argument: the channel gets "1.5" and
    // "2".
    QVERIFY(bench->stars->SendCMD("T", "cnt.c1", "SetTimerPreset", "1.5  2"));
    QCOMPARE(nextLine(), QString("cnt.c1>Velmar.T @SetTimerPreset Er:"));
    // received() is emitted even though the word is then refused with "Er:".
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QString("SetTimerPreset"));
    QCOMPARE(received.at(0).at(1).toStringList(), QStringList({"1.5", "2"}));
}

// "cnt.x>Velmar.Y" reaches the node "cnt"; answered from that address it
// would come back to the program as a line from "cnt.x" to "Velmar.Y>...".
void TestSimNodes::addressWithASecondGtIsRefused()
{
    QStringList logs;
    connect(bench->stars.get(), &Stars::NewLogMsg, this, [&logs](const QString &m) { logs << m; });
    QVERIFY(bench->stars->SendCMD("T", "cnt.x>Velmar.Y", "GetValue"));
    // Serves as a marker: its answer arriving first shows that the malformed address got none.
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "GetValue"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @GetValue 0"));
    QVERIFY2(logs.filter("malformed").isEmpty(), qPrintable(logs.join('\n')));
}

void TestSimNodes::events()
{
    QVERIFY(bench->stars->SendCMD("T", "System", "flgon", "cnt.c0"));
    QCOMPARE(nextLine(), QString("System>Velmar.T @flgon Node cnt.c0 has been registered."));
    SimChannel *ch = bench->channel("cnt.c0");
    ch->setValue("12.5");
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T _ChangedValue 12.5"));

    ch->setBusy(true);
    ch->setBusy(true); // no change, no event
    // The next line after this one is the IsBusy answer, so the second setBusy(true) sent nothing.
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T _ChangedIsBusy 1"));
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "IsBusy"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @IsBusy 1"));
    // A spell of simulated time, shortened by the time scale.
    bench->beamline->setTimeScale(1000);
    QSignalSpy ended(ch, &SimChannel::busyEnded);
    ch->busyFor(100);
    // The channel was busy already, so busyFor() reports no new start; the only event is the end.
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T _ChangedIsBusy 0"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!ch->isBusy());

    // Another channel's events go to its own followers only.
    bench->channel("cnt.c1")->setValue("3");
    // cnt.c1 was never registered with flgon, so its change must not appear before this answer.
    QVERIFY(bench->stars->SendCMD("T", "cnt.c0", "GetValue"));
    QCOMPARE(nextLine(), QString("cnt.c0>Velmar.T @GetValue 12.5"));
}

void TestSimNodes::creation()
{
    SimBeamline *b = bench->beamline.get();
    QCOMPARE(b->nodes().size(), 2);
    // Three entries name "cnt", but two share c0, so two channels remain.
    QCOMPARE(b->node("cnt")->channels().size(), 2);
    QCOMPARE(b->channel("cnt.c0")->type(), QString("CNT")); // the first entry made it
    QCOMPARE(b->channel("cnt.c0")->address(), QString("cnt.c0"));
    QCOMPARE(b->channel("top")->address(), QString("top"));
    QVERIFY(!b->channel("cnt"));
    QVERIFY(b->errors().isEmpty());

    SimBeamline other;
    // create() returns false when an entry is refused, yet keeps the good ones: a dot in the name,
    // an empty name and the reserved "System" give three errors, and "good" is still made.
    QVERIFY(!other.create({{"CNT", "bad.node", "c0", {}},
                           {"CNT", "", "c0", {}},
                           {"CNT", "System", "c0", {}},
                           {"CNT", "good", "c0", {}}}));
    QCOMPARE(other.errors().size(), 3);
    QCOMPARE(other.nodes().size(), 1);
    QVERIFY(other.channel("good.c0"));
}

void TestSimNodes::loginNeedsTheNodesOwnKey_data()
{
    QTest::addColumn<QByteArray>("keys"); // empty: no key file
    QTest::newRow("wrong keywords") << QByteArray("nope1 nope2");
    QTest::newRow("no key file") << QByteArray();
}

void TestSimNodes::loginNeedsTheNodesOwnKey()
{
    QFETCH(QByteArray, keys);
    QTemporaryDir mine;
    if (!keys.isEmpty()) {
        // The inner scope closes the file, so the keywords are written out before the node reads
        // them.
        QFile f(mine.filePath("lone.key"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(keys);
    }
    // The server knows the real keywords of "lone".
    QFile real(bench->keys.filePath("lone.key"));
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("right1 right2 right3");
    // Closed at once so that the server finds the complete list.
    real.close();

    SimBeamline b;
    b.setServer("127.0.0.1", bench->server->serverPort());
    b.setKeyDirectory(mine.path());
    QVERIFY(b.create({{"CNT", "lone", "c0", {}}}));
    QSignalSpy failed(&b, &SimBeamline::nodeFailed);
    b.start();
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), QString("lone"));
    QVERIFY(!b.allLoggedIn());
    QVERIFY(!bench->server->connectedNodes().contains("lone"));

    // With the right list it logs in.
    b.stop();
    // The directory is changed between stop() and start(), so the new log-in reads the other key
    // file.
    b.setKeyDirectory(bench->keys.path());
    QSignalSpy ready(&b, &SimBeamline::ready);
    b.start();
    QVERIFY(ready.wait(10000));
    QVERIFY(bench->server->connectedNodes().contains("lone"));
}

void TestSimNodes::nodeLeaves()
{
    // Each node has its own connection, so dropping "top" must leave "cnt" logged in.
    QSignalSpy left(bench->beamline.get(), &SimBeamline::nodeLeft);
    bench->server->dropClient("top");
    QVERIFY(left.wait(10000));
    QCOMPARE(left.at(0).at(0).toString(), QString("top"));
    QVERIFY(!bench->beamline->node("top")->isLoggedIn());
    QVERIFY(bench->beamline->node("cnt")->isLoggedIn());
}

QTEST_GUILESS_MAIN(TestSimNodes)
#include "tst_simnodes.moc"
