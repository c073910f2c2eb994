// The angle encoders against a simulated read-out and a simulated encoder
// interface on the monochromator axis.
#include "SimENCChannel.h"
#include "SimPMChannel.h"
#include "units/AUnitENC.h"
#include "units/AUnitENC2.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QtTest>

using namespace sensortest;

// Drives the read-out unit and the interface unit against a simulated bench and checks the exact
// command lines they send, the waits they raise and the values they end up with. init() builds a
// new bench for every test function and data row, with the motor and both encoder channels on it,
// and cleanup() deletes it, so a preset or a moved axis does not reach the next test. Most tests
// bring a local unit to readiness, call it, let the bench settle and then take the lines sent. The
// last test feeds answer lines straight to the handlers instead.
class TestEncoders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initialisation_data();
    void initialisation();
    void readOutFollowsTheAxis();
    void preset();
    void interfaceSetUp();
    void dwellTimes();
    void interfaceQuickMode();
    void interfaceAnswers_data();
    void interfaceAnswers();

private:
    // Dereferences bench, so it may be called only between init() and cleanup(). The cast gives
    // null when the channel is not a motor, which init() rules out before the axis is used.
    SimPMChannel *axis() const
    {
        return qobject_cast<SimPMChannel *>(bench->beamline->channelById("THETA"));
    }
    UnitsBench *bench = nullptr;
};

void TestEncoders::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start(
        {thetaAxis(), {"ENC", "enc", "0", {}, "ENCTH"}, {"ENC2", "enc2", "0", {}, "ENCTH2"}}));
    QVERIFY(axis());
    // At 0.0001 degrees per pulse this is 12.3456 degrees, the starting angle that the expected
    // values of the tests build on.
    axis()->setPosition(123456);
}

void TestEncoders::cleanup()
{
    delete bench;
    bench = nullptr;
}

void TestEncoders::initialisation_data()
{
    QTest::addColumn<bool>("memory");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("value");
    const QStringList enc {"Velmar.S008>System flgon enc", "Velmar.S008>System flgon enc.0",
                           "Velmar.S008>enc.0 IsBusy", "Velmar.S008>enc.0 GetValue"};
    const QStringList enc2 {"Velmar.S009>System flgon enc2", "Velmar.S009>System flgon enc2.0"};
    QTest::newRow("read-out") << false << "GENERAL" << enc << "12.345600";
    QTest::newRow("read-out of the angle")
        << false << "ENCTH" << enc + QStringList {"Velmar.S008>enc.0 GetValue"} << "12.345600";
    // The list already ends in the read-out's own GetValue, so two equal queries in a row are
    // expected here: one unmarked, one for the angle role.
    QTest::newRow("interface") << true << "GENERAL" << enc2 << "";
    QTest::newRow("interface of the angle")
        << true << "ENCTH" << enc2 + QStringList {"Velmar.S009>enc2.0 GetValue"} << "12.345600";
}

// The read-out asks its busy state and position unmarked; the interface
// asks nothing of its own. The angle encoder's value is asked as for any
// unit of that role.
void TestEncoders::initialisation()
{
    QFETCH(bool, memory);
    QFETCH(QString, id);
    QFETCH(QStringList, lines);
    QFETCH(QString, value);
    // A local owner, so the unit is gone before cleanup() deletes the bench it was initialised
    // with.
    std::unique_ptr<AUnitENC> u;
    if (memory) {
        u = std::make_unique<AUnitENC2>();
        identify(*u, "S009", "ENC2", "enc2", "0");
    } else {
        u = std::make_unique<AUnitENC>();
        identify(*u, "S008", "ENC", "enc", "0");
    }
    u->ID = id;
    u->Initialize(bench->stars.get());
    // Compared before the event loop runs again, so these are the lines Initialize() sends by
    // itself and none that an answer sets off.
    QCOMPARE(bench->sent, lines);
    QVERIFY(!u->MIFlag);
    // Only the query for the angle role counts as a wait. The read-out in the GENERAL role sends
    // four lines and still leaves the count at 0.
    QCOMPARE(u->Busy2Count, id == "ENCTH" ? 1 : 0);
    QVERIFY(bench->settle());
    QCOMPARE(u->Value, value);
    QVERIFY(!u->IsBusy2);
    QCOMPARE(u->Busy2Count, 0);
}

// The read-out reports every change of the monochromator angle.
void TestEncoders::readOutFollowsTheAxis()
{
    AUnitENC u;
    identify(u, "S008", "ENC", "enc", "0");
    QVERIFY(ready(*bench, u));
    QCOMPARE(u.Value, QString("12.345600"));
    axis()->setPosition(200000);
    // The test sends no query after the move; the new value arrives through the event loop, hence
    // the retrying comparison. 200000 pulses make 20 degrees.
    QTRY_COMPARE(u.Value, QString("20.000000"));
    QCOMPARE(u.Value.toDouble(), bench->beamline->model()->thetaDeg());
}

void TestEncoders::preset()
{
    AUnitENC u;
    identify(u, "S008", "ENC", "enc", "0");
    QVERIFY(ready(*bench, u));
    u.SetValue(12.3456789);
    // The set point keeps the full number, while the command below carries six significant digits:
    // 12.3456789 goes out as 12.3457, and the value read back is 12.345700.
    QCOMPARE(u.SetPointD, 12.3456789);
    QVERIFY(!u.IsBusy2);
    u.GetValue();
    QVERIFY(bench->settle());
    QCOMPARE(taken(*bench), (QStringList {"Velmar.S008>enc.0 SetValue 12.3457",
                                          "Velmar.S008>enc.0 GetValue"}));
    // The preset shifts the reading by 0.0001 degrees against the axis, which still stands at
    // 12.3456. Moving on by 10000 pulses adds exactly one degree, so the shift must survive the
    // move to give 13.3457.
    QCOMPARE(u.Value, QString("12.345700"));
    // The preset read-out moves with the axis.
    axis()->setPosition(133456);
    QTRY_COMPARE(u.Value, QString("13.345700"));
}

// Every set-up of the interface asks its position with a wait of its own.
void TestEncoders::interfaceSetUp()
{
    AUnitENC2 u;
    identify(u, "S009", "ENC2", "enc2", "0");
    QVERIFY(ready(*bench, u));
    QVERIFY(!u.InitSensor());
    QVERIFY(!u.InitSensor());
    // Neither query has been answered yet, so two waits overlap. IsBusy2 may fall only when both
    // answers are in; false from InitSensor() means no further step is wanted, not that the unit
    // is idle.
    QCOMPARE(u.Busy2Count, 2);
    QCOMPARE(u.Busy2Reason, QString("InitSensor-c0"));
    QCOMPARE(u.Stage, 2);
    QVERIFY(bench->settle());
    QCOMPARE(taken(*bench), QStringList(2, "Velmar.S009>enc2.0 GetValue"));
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Busy2Count, 0);
    QCOMPARE(u.Value, QString("12.345600"));

    // A unit of another type word is set up by nothing.
    u.Type = "ENC";
    // The object is still an AUnitENC2: the type word decides here, not the class.
    QVERIFY(!u.InitSensor());
    QCOMPARE(taken(*bench), QStringList());
    AUnitENC plain;
    identify(plain, "S008", "ENC", "enc", "0");
    QVERIFY(ready(*bench, plain));
    QVERIFY(!plain.InitSensor());
    QCOMPARE(taken(*bench), QStringList());
}

void TestEncoders::dwellTimes()
{
    AUnitENC2 u2;
    identify(u2, "S009", "ENC2", "enc2", "0");
    QVERIFY(ready(*bench, u2));
    QCOMPARE(u2.SetTime(0.5), 0.5);
    QCOMPARE(u2.DwellTime, 0.5);
    AUnitENC u;
    identify(u, "S008", "ENC", "enc", "0");
    QVERIFY(ready(*bench, u));
    // Both units hand back the time asked for, but only the interface stores it. The read-out's
    // DwellTime stays at 1.0, so the return value does not tell whether the time was taken over.
    QCOMPARE(u.SetTime(0.5), 0.5);
    QCOMPARE(u.DwellTime, 1.0);
    QCOMPARE(taken(*bench), QStringList());
    // The interface never stands in the way of the dark check.
    QVERIFY(u2.isDarkMeasured());
    QVERIFY(!u.isDarkMeasured());
}

void TestEncoders::interfaceQuickMode()
{
    AUnitENC2 u;
    identify(u, "S009", "ENC2", "enc2", "0");
    QVERIFY(ready(*bench, u));
    QSignalSpy data(&u, &AUnit0::NewQData);
    QVERIFY(!u.QStart());
    QCOMPARE(u.Busy2Reason, QString("Start"));
    QVERIFY(bench->settle());
    QVERIFY(!u.IsBusy2);
    QVERIFY(static_cast<SimENCChannel *>(bench->channel("enc2.0"))->isArmed());
    QVERIFY(!u.QRead());
    QCOMPARE(u.Busy2Reason, QString("Read"));
    QVERIFY(bench->settle());
    // Ending needs no command: the lines taken below are those of QStart() and QRead() alone, and
    // no wait is left.
    QVERIFY(!u.QEnd());
    QCOMPARE(taken(*bench),
             (QStringList {"Velmar.S009>enc2.0 StandBy", "Velmar.S009>enc2.0 GetData"}));
    QVERIFY(!u.IsBusy2);
    QCOMPARE(u.Busy2Count, 0);
    QCOMPARE(data.count(), 1);
    // A series begins with its number of points. Nothing was collected between arming and reading,
    // so the count 0 is all there is, and the data signal still comes once.
    QCOMPARE(u.Values, QStringList {"0"});
}

void TestEncoders::interfaceAnswers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("data");
    QTest::addColumn<bool>("ends");
    // The leading count is followed by 2000 angles from 12.3000 up to 12.3 + 1999 * 0.0001 =
    // 12.4999, which makes 2001 entries.
    QString series = "2000";
    for (int i = 0; i < 2000; i++)
        series += QString(" %1").arg(12.3 + i * 1e-4, 0, 'f', 4);
    QTest::newRow("series from the driver") << "enc2>Velmar.S009 @GetData " + series << true
                                            << true;
    // This node's name is the beginning of the right one, so a comparison by prefix would not do.
    QTest::newRow("series from another node") << "enc>Velmar.S009 @GetData " + series << false
                                              << false;
    QTest::newRow("status from the channel") << "enc2.0>Velmar.S009 @GetStat 1" << false << true;
    QTest::newRow("status from the driver") << "enc2>Velmar.S009 @GetStat 1" << false << true;
    QTest::newRow("status from another node") << "enc.0>Velmar.S009 @GetStat 1" << false
                                              << false;
}

void TestEncoders::interfaceAnswers()
{
    QFETCH(QString, line);
    QFETCH(bool, data);
    QFETCH(bool, ends);
    AUnitENC2 u;
    identify(u, "S009", "ENC2", "enc2", "0");
    // A rejected line must leave this single entry in place; the size check below relies on it.
    u.Values = QStringList {"old"};
    u.IsBusy2On("enc2", "Read");
    QSignalSpy spy(&u, &AUnit0::NewQData);
    const SMsg m = parse(line);
    // Every line goes to both handlers, whichever it is meant for, so each has to pass over what
    // does not concern it. Only a line from the unit's own driver or channel may end the wait.
    u.RcvQGetData(m);
    u.RcvStat(m);
    QCOMPARE(u.Values.size(), data ? 2001 : 1);
    if (data)
        QCOMPARE(u.Values.last(), QString("12.4999"));
    QCOMPARE(spy.count(), data ? 1 : 0);
    QCOMPARE(u.IsBusy2, !ends);
}

QTEST_MAIN(TestEncoders)
#include "tst_encoders.moc"
