// The ring-current relay, the bridge and the temperature controller against
// simulated nodes that push their reports.
#include "SimLSRChannel.h"
#include "SimRing.h"
#include "units/AUnitEPIC.h"
#include "units/AUnitFP23.h"
#include "units/AUnitLSR.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QtTest>

using namespace sensortest;

// Some tests run against live simulated nodes, while reports() hands single messages to a unit
// that has no client; the latter pins down cases that the nodes would not produce on demand.
class TestReportSensors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initialisation_data();
    void initialisation();
    void ringCurrent();
    void reports_data();
    void reports();
    void readings();

private:
    UnitsBench *bench = nullptr;
};

void TestReportSensors::init()
{
    bench = new UnitsBench;
    // A ring that needs an injection about every half second, at 20 ms a
    // report.
    QVERIFY(bench->start({{"LSR",
                           "ring",
                           "cur",
                           {"full=400", "floor=399", "life=200", "inject=0.2", "report=20"},
                           "LS"},
                          {"FP23", "tc", "0", {"temp=25.3", "report=20"}, "GENERAL"},
                          {"EPIC", "epics", "current", {"value=398.7"}, "GENERAL"}}));
}

void TestReportSensors::cleanup()
{
    delete bench;
    bench = nullptr;
}

void TestReportSensors::initialisation_data()
{
    // `lines` is the exact sequence that Initialize() sends, repeats included, so a changed order
    // fails as well as a missing line.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ring current")
        << "LSR"
        << "cur"
        << QStringList {"Velmar.S015>System flgon ring", "Velmar.S015>System flgon ring.cur",
                        "Velmar.S015>ring flgon cur"};
    // With an empty channel the address is the node alone: the second request repeats the first,
    // and the request to the node ends without a channel name.
    QTest::newRow("ring node itself")
        << "LSR"
        << ""
        << QStringList {"Velmar.S015>System flgon ring", "Velmar.S015>System flgon ring",
                        "Velmar.S015>ring flgon"};
    // The temperature controller asks for its node a second time and then for its busy state,
    // which makes five lines where the bridge has three.
    QTest::newRow("temperature")
        << "FP23"
        << "0"
        << QStringList {"Velmar.S017>System flgon tc", "Velmar.S017>System flgon tc.0",
                        "Velmar.S017>tc flgon 0", "Velmar.S017>System flgon tc",
                        "Velmar.S017>tc.0 IsBusy"};
    QTest::newRow("bridge")
        << "EPIC"
        << "current"
        << QStringList {"Velmar.S016>System flgon epics",
                        "Velmar.S016>System flgon epics.current",
                        "Velmar.S016>epics.current IsBusy"};
}

// The subscriptions are answered by the nodes, so no wait is left and no
// error reaches the other units of the node.
void TestReportSensors::initialisation()
{
    QFETCH(QString, type);
    QFETCH(QString, ch);
    QFETCH(QStringList, lines);
    std::unique_ptr<ASensor> u;
    // The uid given to identify() must match the one in the expected lines: S015, S017 or S016.
    if (type == "LSR") {
        u = std::make_unique<AUnitLSR>();
        identify(*u, "S015", type, "ring", ch);
    } else if (type == "FP23") {
        u = std::make_unique<AUnitFP23>();
        identify(*u, "S017", type, "tc", ch);
    } else {
        u = std::make_unique<AUnitEPIC>();
        identify(*u, "S016", type, "epics", ch);
    }
    // The spy is set up before Initialize() so that no error answer to the subscriptions can slip
    // past it.
    QSignalSpy errors(bench->stars.get(), &Stars::ReceiveError);
    u->Initialize(bench->stars.get());
    // The lines are compared before the event loop runs again, so they must all go out within
    // Initialize() and not wait for answers.
    QCOMPARE(bench->sent, lines);
    QVERIFY(!u->MIFlag);
    QVERIFY(bench->settle());
    // Errors addressed to other sub-names are let through; one for this unit fails the test and
    // prints the raw message.
    for (const QList<QVariant> &e : std::as_const(errors)) {
        const SMsg m = e.at(0).value<SMsg>();
        QVERIFY2(m.ToSub != u->Uid, qPrintable(m.Raw));
    }
}

// The ring's reports: a slow decay, an injection reported by its own node
// address, and the current back at full.
void TestReportSensors::ringCurrent()
{
    // Two units listen to the same node: "cur" gets the currents, while "injection" is the
    // separate address that reports the start and end of an injection.
    AUnitLSR ls;
    identify(ls, "S015", "LSR", "ring", "cur");
    AUnitLSR inj;
    identify(inj, "S030", "LSR", "ring", "injection");
    QVERIFY(ready(*bench, ls));
    QVERIFY(ready(*bench, inj));

    QStringList currents;
    QStringList lasts;
    // LastValue is read inside the handler, while it still belongs to this report. With the
    // currents 400.00 and 399.90, for example, the second entry of `lasts` has to be 400.00.
    connect(&ls, &AUnitLSR::NewRingCurrent, this, [&](const QString &val, const QStringList &vals) {
        QCOMPARE(vals.size(), 3);
        QCOMPARE(vals.last(), val);
        lasts << ls.LastValue;
        currents << val;
    });
    QSignalSpy injection(&inj, &AUnitLSR::NewInjectionReport);
    QSignalSpy lsValues(&ls, &AUnit0::NewValue);
    // Two reports make one whole injection, "1" at its start and "0" at its end, so the currents
    // gathered by then cover a decay and a rise.
    QTRY_VERIFY_WITH_TIMEOUT(injection.count() >= 2, 20000);

    QCOMPARE(injection.at(0).at(0).toString(), QString("1"));
    QCOMPARE(injection.at(1).at(0).toString(), QString("0"));
    QCOMPARE(inj.Value, QString("0"));
    QVERIFY(!inj.IsBusy);
    QVERIFY(!ls.IsBusy);
    // Every report's value is its last word; the previous one is kept.
    for (int i = 1; i < lasts.size(); i++)
        QCOMPARE(lasts.at(i), currents.at(i - 1));
    // NewValue comes once for a current report and for nothing else, so the injection does not
    // pass for a new current.
    QCOMPARE(lsValues.count(), currents.size());
    double low = 1e9;
    bool fell = false, rose = false;
    for (int i = 1; i < currents.size(); i++) {
        const double a = currents.at(i - 1).toDouble(), b = currents.at(i).toDouble();
        fell = fell || b < a;
        rose = rose || b > a;
        low = qMin(low, b);
    }
    QVERIFY(fell);
    QVERIFY(rose);
    // The decay has to reach the floor of 399 before an injection starts, and with a report every
    // 20 ms it should not fall as much as 1 below it.
    QVERIFY(low <= 399.0 && low > 398.0);
    // The end of the injection can arrive before the report that shows the full current, so this
    // check waits for it.
    QTRY_VERIFY(currents.contains("400.00"));
}

void TestReportSensors::reports_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("reported"); // NewRingCurrent + NewInjectionReport
    // Expected where a message is to be ignored; it equals what reports() puts into the unit
    // beforehand.
    const QStringList old {"old"};
    // The two blanks between date and time must not produce an empty word: the report splits into
    // three values, and the last one is the current.
    QTest::newRow("current") << "LSR"
                             << "ring.cur>Velmar.S015 _ReportCurrent 2024/05/01  12:00:00 399.85"
                             << QStringList {"2024/05/01", "12:00:00", "399.85"} << "399.85" << 1;
    QTest::newRow("current of another node")
        << "LSR"
        << "ring2.cur>Velmar.S015 _ReportCurrent a b 399.85" << old << "old" << 0;
    QTest::newRow("injection") << "LSR"
                               << "ring.cur>Velmar.S015 _IsBusy 1" << QStringList {"1"} << "1"
                               << 1;
    QTest::newRow("temperature") << "FP23"
                                 << "tc.0>Velmar.S017 _ReportValue 25.3" << QStringList {"25.3"}
                                 << "25.3" << 0;
    // A report without a word is still taken: Values holds one empty string, Value becomes empty
    // and the old value moves to LastValue.
    QTest::newRow("empty temperature") << "FP23"
                                       << "tc.0>Velmar.S017 _ReportValue" << QStringList {""}
                                       << "" << 0;
    QTest::newRow("temperature of another channel")
        << "FP23"
        << "tc.1>Velmar.S017 _ReportValue 25.3" << old << "old" << 0;
}

void TestReportSensors::reports()
{
    QFETCH(QString, type);
    QFETCH(QString, line);
    QFETCH(QStringList, values);
    QFETCH(QString, value);
    QFETCH(int, reported);
    std::unique_ptr<ASensor> u;
    AUnitLSR *lsr = nullptr;
    AUnitFP23 *fp = nullptr;
    if (type == "FP23") {
        u = std::make_unique<AUnitFP23>();
        fp = static_cast<AUnitFP23 *>(u.get());
        identify(*u, "S017", "FP23", "tc", "0");
    } else {
        u = std::make_unique<AUnitLSR>();
        lsr = static_cast<AUnitLSR *>(u.get());
        identify(*u, "S015", "LSR", "ring", "cur");
    }
    // LastValue starts empty, so it tells the outcome: "old" after a report that was taken, still
    // empty after one that was ignored.
    u->Value = "old";
    u->Values = QStringList {"old"};
    QSignalSpy newValue(u.get(), &AUnit0::NewValue);
    int seen = 0;
    const SMsg m = parse(line);
    if (lsr) {
        QSignalSpy current(lsr, &AUnitLSR::NewRingCurrent);
        QSignalSpy injection(lsr, &AUnitLSR::NewInjectionReport);
        if (line.contains("_IsBusy"))
            lsr->OnReportInjection(m);
        else
            lsr->OnReportCurrent(m);
        // The same message also goes through the busy handling. "_IsBusy 1" from the ring means an
        // injection, and it must not mark the unit itself as busy.
        lsr->SetIsBusyByMsg(m);
        // The spies end with this block, so their counts are added up here for the comparison
        // below.
        seen = int(current.count() + injection.count());
        QVERIFY(!lsr->IsBusy);
    } else {
        fp->OnReportValue(m);
    }
    QCOMPARE(u->Values, values);
    QCOMPARE(u->Value, value);
    QCOMPARE(u->LastValue, QString(value == "old" ? "" : "old"));
    QCOMPARE(seen, reported);
    // An ignored message gives no NewValue; a report that is taken gives one, even if its value is
    // empty.
    QCOMPARE(newValue.count(), value == "old" ? 0 : 1);
}

// The relay's value is its last report and nothing is asked; the bridge and
// the temperature controller are read with "GetValue"; a value event takes
// its first word.
void TestReportSensors::readings()
{
    AUnitLSR ls;
    identify(ls, "S015", "LSR", "ring", "cur");
    AUnitEPIC ep;
    identify(ep, "S016", "EPIC", "epics", "current");
    AUnitFP23 fp;
    identify(fp, "S017", "FP23", "tc", "0");
    for (AUnit0 *u : {static_cast<AUnit0 *>(&ls), static_cast<AUnit0 *>(&ep),
                      static_cast<AUnit0 *>(&fp)})
        QVERIFY(ready(*bench, *u));

    MUnits set;
    set.addUnit(&ls);
    set.addUnit(&ep);
    set.addUnit(&fp);
    set.setDwellTimes(2);
    QString a, b;
    set.setDwellTime(a, b);
    // The set hands 2 s to its units, but the bridge alone takes it; the relay and the temperature
    // controller stay at 1.
    QCOMPARE(ep.DwellTime, 2.0);
    QCOMPARE(ls.DwellTime, 1.0);
    QCOMPARE(fp.DwellTime, 1.0);
    // The relay is not asked for a value, so its first report must have arrived before the reading
    // starts.
    QTRY_VERIFY(!ls.Value.isEmpty());
    QTRY_VERIFY(!fp.Value.isEmpty());
    // getValue() returns false although two questions go out, so the end of the reading has to be
    // taken from isBusy().
    QVERIFY(!set.getValue());
    // The questions follow the order of addUnit(), and the relay adds no line.
    QCOMPARE(taken(*bench), (QStringList {"Velmar.S016>epics.current GetValue",
                                          "Velmar.S017>tc.0 GetValue"}));
    QVERIFY(!ls.IsBusy2);
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(ep.Value, QString("398.7"));
    QVERIFY(qAbs(fp.Value.toDouble() - 25.3) < 0.1);
    QVector<double> v, cps;
    set.readValues(v, cps, false);
    // Index 1 is the bridge, the second unit added. Its value is not divided by the dwell time of
    // 2 s, which would give 199.35.
    QCOMPARE(cps.at(1), 398.7);

    for (ASensor *u : {static_cast<ASensor *>(&ls), static_cast<ASensor *>(&ep),
                       static_cast<ASensor *>(&fp)}) {
        // In a value event the first word is the value, 7.5 here, whereas a current report takes
        // its last word; Values keeps both words.
        u->SetCurPos(parse(u->DevCh + ">Velmar." + u->Uid + " _ChangedValue 7.5 8.5"));
        QCOMPARE(u->Value, QString("7.5"));
        QCOMPARE(u->Values, (QStringList {"7.5", "8.5"}));
    }
}

QTEST_MAIN(TestReportSensors)
#include "tst_reportsensors.moc"
