// The vacuum-gauge driver against a simulated gauge controller.
#include "SimCCGChannel.h"
#include "units/AUnitCCG.h"
#include "units/UnitsBench.h"

#include <QtTest>

class TestCCG : public QObject
{
    Q_OBJECT

private slots:
    void readsThePressure();
};

// The gauge is read like any sensor, its pressure taken as it is; events
// of its node update the value without a request.
void TestCCG::readsThePressure()
{
    UnitsBench bench;
    QVERIFY(bench.start({{"CCG", "cc10", "0", {"3.5E-5"}, "", 0}}));
    AUnitCCG u;
    u.Type = "CCG";
    u.Uid = "S020";
    u.Name = "Gauge";
    u.setDev("cc10");
    u.setCh("0");
    u.Initialize(bench.stars.get());
    QCOMPARE(bench.sent,
             QStringList({"Velmar.S020>System flgon cc10", "Velmar.S020>System flgon cc10.0",
                          "Velmar.S020>cc10.0 IsBusy"}));
    QVERIFY(!u.MIFlag);
    QVERIFY(!u.InitSensor());
    QVERIFY(!u.canSetRange());
    QCOMPARE(u.SetTime(2.0), 2.0);
    QCOMPARE(u.DwellTime, 1.0);
    QVERIFY(bench.settle());
    QVERIFY(!u.IsBusy);
    QVERIFY(!u.IsBusy2);
    bench.sent.clear();

    u.DwellTime = 4;
    u.GetValue();
    QTRY_VERIFY(!u.IsBusy2);
    QCOMPARE(bench.sent, QStringList {"Velmar.S020>cc10.0 GetValue"});
    const double p = u.Value.toDouble();
    QVERIFY2(std::abs(p / 3.5e-5 - 1) < 0.1, qPrintable(u.Value));
    QCOMPARE(u.valuePerTime(), p);

    QSignalSpy value(&u, &AUnit0::NewValue);
    bench.channel("cc10.0")->setValue("1.2E-06");
    QTRY_COMPARE(u.Value, QString("1.2E-06"));
    QCOMPARE(value.count(), 1);
}

QTEST_GUILESS_MAIN(TestCCG)
#include "tst_ccg.moc"
