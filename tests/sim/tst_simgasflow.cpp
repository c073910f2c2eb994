// The simulated gas-flow controller, high-voltage supply and a node that
// logs in late.
#include "SimBeamline.h"
#include "SimChannel.h"
#include "SimDefFile.h"
#include "SimNode.h"
#include "units/UnitsBench.h"

#include <QtTest>

// Sends commands to simulated gas-flow and high-voltage channels through a real client connection
// and compares the lines that come back. The spy on AnyMsg queues each received line, and
// nextLine() takes them off in order of arrival, so a test has to consume every line it causes.
// The bench is built anew for each test function and data row. The mixed-gas test only reads a
// definition, and the late-node test runs a second beamline against the bench's server.
class TestSimGasFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controllerKeepsWhatItGot_data();
    void controllerKeepsWhatItGot();
    void hvRampsAndReports();
    void mixedGasLineMakesAController();
    void lateNodeLogsInLater();

private:
    QString nextLine();
    UnitsBench *bench = nullptr;
    QSignalSpy *any = nullptr;
};

void TestSimGasFlow::init()
{
    bench = new UnitsBench;
    // "gf" is reached as gf.c0, while "gfn" has no channel and is reached by its node name alone.
    // The supply starts at 100, which the ramp test relies on.
    QVERIFY(bench->start({{"GASFLOW", "gf", "c0", {}}, {"GASFLOW", "gfn", "", {}}, {"HV", "hv", "h0", {"value=100"}}}));
    bench->beamline->setTimeScale(20);
    any = new QSignalSpy(bench->stars.get(), &Stars::AnyMsg);
}

void TestSimGasFlow::cleanup()
{
    delete any;
    // Left null so that no stale pointer remains if the next init() stops before it makes a spy.
    any = nullptr;
    delete bench;
    bench = nullptr;
}

QString TestSimGasFlow::nextLine()
{
    // The list is checked first because wait() only notices new signals: a line already queued
    // would otherwise be waited for in vain. On time-out the null string fails the caller's
    // comparison.
    if (any->isEmpty() && !any->wait(10000))
        return QString();
    return any->takeFirst().at(0).value<SMsg>().Raw;
}

void TestSimGasFlow::controllerKeepsWhatItGot_data()
{
    QTest::addColumn<QString>("to");
    QTest::newRow("with a channel") << "gf.c0";
    QTest::newRow("at the node") << "gfn";
}

// Both commands answered, refusals not kept, "SimGot clear" forgets.
void TestSimGasFlow::controllerKeepsWhatItGot()
{
    QFETCH(QString, to);
    const QString from = to + ">Velmar.T ";
    // The result of SendCMD is not checked here; a failed send shows as a line that does not
    // match.
    auto ask = [&](const QString &cmd, const QString &args) {
        bench->stars->SendCMD("T", to, cmd, args);
        return nextLine();
    };
    QCOMPARE(ask("SetNewGas", "He 14"), from + "@SetNewGas Ok:");
    QCOMPARE(ask("SetNewGas", "N2 6"), from + "@SetNewGas Ok:");
    QCOMPARE(ask("SetPurge", "6"), from + "@SetPurge Ok:");
    QCOMPARE(ask("SetPurge", "-1"), from + "@SetPurge Er:");
    QCOMPARE(ask("SetNewGas", "Ar -3"), from + "@SetNewGas Er:");
    QCOMPARE(ask("SetPurge", "1"), from + "@SetPurge Ok:");
    QCOMPARE(ask("GetNowGas", ""), from + "@GetNowGas 6");
    // Four entries from six settings, in the order sent: "SetPurge -1" and "SetNewGas Ar -3" were
    // refused and are missing.
    QCOMPARE(ask("SimGot", ""), from + "@SimGot SetNewGas He 14; SetNewGas N2 6; SetPurge 6; SetPurge 1");
    QCOMPARE(ask("SimGot", "clear"), from + "@SimGot");
    QCOMPARE(ask("SimGot", ""), from + "@SimGot");
}

// "SetV" is answered at once; the voltage then steps to its target, each
// step an event; "SimSetV" puts it there at once.
void TestSimGasFlow::hvRampsAndReports()
{
    QVERIFY(bench->stars->SendCMD("T", "System", "flgon", "hv.h0"));
    // Takes the registration answer off the queue, so that the next line is the answer to SetV.
    nextLine();
    QVERIFY(bench->stars->SendCMD("T", "hv.h0", "SetV", "800"));
    QCOMPARE(nextLine(), QString("hv.h0>Velmar.T @SetV Ok:"));
    QList<int> steps;
    // Ends at the target. A time-out gives an empty line, which fails the check inside and leaves
    // the loop.
    while (steps.isEmpty() || steps.last() != 800) {
        const QString l = nextLine();
        QVERIFY2(l.startsWith("hv.h0>Velmar.T _ChangedValue "), qPrintable(l));
        steps << l.section(' ', -1).toInt();
    }
    // From 100 to 800 in ten events is 70 a step on average; the start value itself is not
    // reported.
    QCOMPARE(steps.size(), 10);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    QVERIFY(steps.first() > 100 && steps.first() < 800);
    QVERIFY(bench->stars->SendCMD("T", "hv.h0", "SimSetV", "50"));
    // Here the event comes before the answer, the reverse of SetV above.
    QCOMPARE(nextLine(), QString("hv.h0>Velmar.T _ChangedValue 50"));
    QCOMPARE(nextLine(), QString("hv.h0>Velmar.T @SimSetV Ok:"));
    QCOMPARE(bench->channel("hv.h0")->value(), QString("50"));
}

void TestSimGasFlow::mixedGasLineMakesAController()
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath("m.def"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("MIXED_GAS I0 gasmix ch0 14.0 0.85 0.80 0.92 6.0 He N2 Ar Kr\n"
            "MIXED_GAS I1 gasmix2 \"\" 31.0 0.10 0.05 0.20 4.0 N2 Ar\n");
    f.close();
    SimDefFile def;
    QVERIFY(def.read(f.fileName()));
    QCOMPARE(def.units.size(), 2);
    QCOMPARE(def.units[0].type, QString("GASFLOW"));
    QCOMPARE(def.units[0].driver + "." + def.units[0].channel, QString("gasmix.ch0"));
    QCOMPARE(def.units[1].driver, QString("gasmix2"));
    QCOMPARE(def.units[1].channel, QString());
}

void TestSimGasFlow::lateNodeLogsInLater()
{
    SimBeamline b;
    // The bench's own server and keys serve this second beamline too.
    for (const QString &n : {"early", "slow"}) {
        // The file closes at the end of each pass, so the keywords are on disk before the nodes
        // start.
        QFile k(bench->keys.filePath(QString(n) + ".key"));
        QVERIFY(k.open(QIODevice::WriteOnly));
        k.write(QString("%1-a %1-b").arg(n).toLatin1());
    }
    b.setServer("127.0.0.1", bench->server->serverPort());
    b.setKeyDirectory(bench->keys.path());
    b.setLate("slow", 1500);
    QVERIFY(b.create({{"GASFLOW", "early", "", {}}, {"GASFLOW", "slow", "", {}}}));
    // Connected before start(), so the signal cannot be missed.
    QSignalSpy ready(&b, &SimBeamline::ready);
    QElapsedTimer t;
    t.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(b.node("early")->isLoggedIn(), 5000);
    QVERIFY(!b.node("slow")->isLoggedIn());
    QVERIFY(ready.wait(10000));
    // Allows 100 ms less than the delay set, for coarse timers. ready() must wait for the last
    // node, not the first.
    QVERIFY(t.elapsed() >= 1400);
    QVERIFY(b.node("slow")->isLoggedIn());
}

QTEST_MAIN(TestSimGasFlow)
#include "tst_simgasflow.moc"
