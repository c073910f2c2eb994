// The standard counting sensor and the single-channel detector against
// simulated devices.
#include "SimSTDChannel.h"
#include "units/AUnitSTD.h"
#include "units/AUnitVTX.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QtTest>

using namespace sensortest;

// Each test drives a unit against a fresh bench of simulated devices. Commands are compared
// through taken(), which hands over the lines sent since it was last asked, and settle() lets the
// answers arrive before the state they change is checked.
class TestStdSensors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void presets_data();
    void presets();
    void counting();
    void busyOnlyFromOwnAddress();
    void quickMode();
    void singleChannelDetector();

private:
    UnitsBench *bench = nullptr;
};

// Runs before each test and each data row, so no counts, presets or sent lines carry over.
void TestStdSensors::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start({thetaAxis(), {"STD", "std", "0", {}, "I0"}, {"VTX", "vtx", "0", {}, "I0"}}));
    bench->beamline->setTimeScale(50);
    QVERIFY(setEnergy(*bench, 9.0));
}

void TestStdSensors::cleanup()
{
    delete bench;
    bench = nullptr;
}

void TestStdSensors::presets_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<double>("used");
    QTest::newRow("one second") << 1.0 << "1000" << 1.0;
    // The device counts in milliseconds. 0.4 ms would round to no time at all, so 1 ms is sent and
    // 0.001 s reported as used.
    QTest::newRow("below a millisecond") << 0.0004 << "1" << 0.001;
    // 2500 s are 2500000 ms, which six digits write as 2.5e+06; the device has to read that form
    // back as the same preset.
    QTest::newRow("long, six digits") << 2500.0 << "2.5e+06" << 2500.0;
}

void TestStdSensors::presets()
{
    QFETCH(double, asked);
    QFETCH(QString, sent);
    QFETCH(double, used);
    AUnitSTD u;
    identify(u, "S013", "STD", "std", "0");
    QVERIFY(ready(*bench, u));
    // SetTime returns the time really used, and DwellTime must agree with it because rates are
    // divided by it.
    QCOMPARE(u.SetTime(asked), used);
    QCOMPARE(u.DwellTime, used);
    QCOMPARE(taken(*bench), QStringList {"Velmar.S013>std.0 SetTimerPreset " + sent});
    // The wait lasts from sending the preset until the device answers.
    QVERIFY(u.IsBusy2);
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
    QCOMPARE(static_cast<SimSTDChannel *>(bench->channel("std.0"))->presetMs(), used * 1000);
}

// One reading through the measuring-unit set: the counter is reset at
// set-up and at every point, started, busy while it counts, and read.
void TestStdSensors::counting()
{
    AUnitSTD u;
    identify(u, "S013", "STD", "std", "0");
    u.HasParent = true;
    u.ParentUnit = &u;
    u.PUid = u.Uid;
    u.Initialize(bench->stars.get());
    QCOMPARE(taken(*bench),
             (QStringList {"Velmar.S013>System flgon std", "Velmar.S013>System flgon std.0",
                           "Velmar.S013>std.0 IsBusy"}));
    QVERIFY(bench->settle());
    QVERIFY(u.MIFlag);

    // Its own group leader: the set times it as the leader and as a member.
    MUnits set;
    // These calls return true while a further call is needed and false when their step is done;
    // between calls the set must stop being busy.
    set.addUnit(&u);
    set.clearStage();
    QVERIFY(!set.init());
    QVERIFY(!set.init()); // set up once until the stage is cleared
    QTRY_VERIFY(!set.isBusy());
    set.setDwellTimes(0.4);
    QString leaderMsg, memberMsg;
    set.setDwellTime(leaderMsg, memberMsg);
    QTRY_VERIFY(!set.isBusy());
    QCOMPARE(leaderMsg + memberMsg, QString());

    set.clearStage();
    // The first call resets the counter and asks to be called again; the second starts the count.
    // The third finds the stage done and sends nothing, hence the single CountStart below.
    QVERIFY(set.getValue0(3));
    QTRY_VERIFY(!set.isBusy());
    QVERIFY(!set.getValue0(3));
    // Busy is set along with the start, before the device reports it, so a caller cannot take the
    // old state for a finished count.
    QVERIFY(u.IsBusy);
    QCOMPARE(u.BusyReason, QString("GetValue0c1"));
    QVERIFY(!set.getValue0(3));
    QTRY_VERIFY(!set.isBusy());
    set.clearStage();
    QVERIFY(!set.getValue());
    QTRY_VERIFY(!set.isBusy());

    const QString me = "Velmar.S013>std.0 ";
    QCOMPARE(taken(*bench),
             (QStringList {me + "CounterReset", me + "SetTimerPreset 400",
                           me + "SetTimerPreset 400", me + "CounterReset",
                           me + "CountStart", me + "GetValue"}));
    const qint64 counts = static_cast<SimSTDChannel *>(bench->channel("std.0"))->counts();
    QVERIFY(counts > 0);
    QCOMPARE(u.Value, QString::number(counts));
    // The rate is the count over the preset 0.4 s: 200 counts would give 500.
    QCOMPARE(u.valuePerTime(), counts / 0.4);
    // The number passed to getValue0 marks the reading.
    QCOMPARE(u.MeasId, 3);
}

void TestStdSensors::busyOnlyFromOwnAddress()
{
    AUnitSTD u;
    identify(u, "S013", "STD", "std", "0");
    // The driver's own address shares the node but is not this unit's channel, so its busy state
    // is ignored.
    u.SetIsBusyByMsg(parse("std>Velmar.S013 @IsBusy 1"));
    QVERIFY(!u.IsBusy);
    u.SetIsBusyByMsg(parse("std.0>Velmar.S013 @IsBusy 1"));
    QVERIFY(u.IsBusy);
}

void TestStdSensors::quickMode()
{
    AUnitSTD u;
    identify(u, "S013", "STD", "std", "0");
    QVERIFY(ready(*bench, u));
    u.SetTime(0.1);
    QVERIFY(bench->settle());
    // Drops the preset line, leaving just the quick-mode commands for the comparison.
    taken(*bench);
    QSignalSpy data(&u, &AUnit0::NewQData);
    QVERIFY(!u.QStart());
    QCOMPARE(u.Busy2Reason, QString("QStart"));
    QVERIFY(bench->settle());
    QVERIFY(!u.QRead());
    QCOMPARE(u.Busy2Reason, QString("QRead"));
    QVERIFY(bench->settle());
    QVERIFY(!u.QEnd());
    QCOMPARE(u.Busy2Reason, QString("QEnd"));
    QVERIFY(bench->settle());
    const QString me = "Velmar.S013>std.0 ";
    QCOMPARE(taken(*bench),
             (QStringList {me + "qInitialize 0.1", me + "qGetData", me + "qFinalize"}));
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Busy2Count, 0);
    // Of the three steps, one brings data: a single signal for the whole sequence.
    QCOMPARE(data.count(), 1);
    QCOMPARE(u.Values, QStringList {"0"});

    u.Values.clear();
    u.RcvQGetData(parse("vtx.0>Velmar.S013 @qGetData 2 5 6"));
    QVERIFY(u.Values.isEmpty());
    // Unlike the busy state, quick data is taken from the driver's address too, though not from
    // another node.
    u.RcvQGetData(parse("std>Velmar.S013 @qGetData 2 5 6"));
    QCOMPARE(u.Values, (QStringList {"2", "5", "6"}));
}

// Only the busy state is asked at set-up; the time is the caller's, so the
// reading is already a value per second.
void TestStdSensors::singleChannelDetector()
{
    AUnitVTX u;
    identify(u, "S014", "VTX", "vtx", "0");
    // Starts from false to show that Initialize sets it.
    u.MIFlag = false;
    u.Initialize(bench->stars.get());
    QCOMPARE(taken(*bench),
             (QStringList {"Velmar.S014>System flgon vtx", "Velmar.S014>System flgon vtx.0",
                           "Velmar.S014>vtx.0 IsBusy"}));
    QVERIFY(u.MIFlag);
    bench->channel("vtx.0")->setBusy(true);
    QTRY_VERIFY(u.IsBusy);
    bench->channel("vtx.0")->setBusy(false);
    QTRY_VERIFY(!u.IsBusy);

    // The asked time is returned as if used, yet nothing is sent and DwellTime stays 1, so
    // valuePerTime divides by 1.
    QCOMPARE(u.SetTime(5), 5.0);
    QCOMPARE(u.DwellTime, 1.0);
    QCOMPARE(taken(*bench), QStringList());
    u.GetValue();
    QVERIFY(bench->settle());
    QCOMPARE(taken(*bench), QStringList {"Velmar.S014>vtx.0 GetValue"});
    QVERIFY(u.Value.toDouble() > 0);
    QCOMPARE(u.valuePerTime(), u.Value.toDouble());
}

QTEST_MAIN(TestStdSensors)
#include "tst_stdsensors.moc"
