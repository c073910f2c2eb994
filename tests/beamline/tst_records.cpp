// The beamline records the definition file fills: gas choices of a mixed-gas
// panel, CEY mode selection and the simple alarms.
#include "beamline/Alarms.h"
#include "beamline/CEYModes.h"
#include "beamline/MixedGas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void gasSelect_data();
    void gasSelect();
    void totalFlow();
    void ceyModeSelection();
    void alarmLevels();
};

void TestRecords::gasSelect_data()
{
    QTest::addColumn<QStringList>("gases");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"N2"} << QStringList{"N2"};
    // With several gases the entries are neighbouring pairs in the order added, so three gases
    // give two entries. A single gas stands for itself.
    QTest::newRow("three") << QStringList{"He", "N2", "Ar"} << QStringList{"He : N2", "N2 : Ar"};
}

void TestRecords::gasSelect()
{
    QFETCH(QStringList, gases);
    QFETCH(QStringList, entries);
    MixedGas g(nullptr);
    for (const QString &gas : gases)
        g.addGas(gas);
    g.setupGasSelect();
    g.setupGasSelect(); // refilled, not appended
    QStringList shown;
    for (int i = 0; i < g.GasSelect->count(); i++)
        shown << g.GasSelect->itemText(i);
    QCOMPARE(shown, entries);
}

void TestRecords::totalFlow()
{
    MixedGas g(nullptr);
    // The flow is shown with six significant digits, so 0.00001 turns to exponent form and
    // 250.123456 below is cut to 250.123.
    g.setDefaultTotalFlow(0.00001);
    QCOMPARE(g.TotalFlow->text(), QString("1e-05"));
    g.totalFlow = 250.123456;
    // The field is assigned directly, so the display has to be refreshed by hand.
    g.showTotalFlow();
    QCOMPARE(g.TotalFlow->text(), QString("250.123"));
}

void TestRecords::ceyModeSelection()
{
    CEYModes modes;
    QCOMPARE(modes.selected(), -1);
    QVERIFY(modes.useTheControl && modes.askOnAction);
    // The fields are separated by blanks: the name comes first, 800 becomes hvTarget and the last
    // value, 5, becomes heWaitMin.
    modes.addMode(new CEYMode("CEYM HV01 HE01 800 50 5"));
    modes.addMode(new CEYMode("CEYM HV02 HE02 1 2 3"));
    modes.selectMode("CEYM");
    QCOMPARE(modes.selected(), 0); // the first of that name
    QCOMPARE(modes.current()->hvTarget, 800.0);
    QCOMPARE(modes.current()->heWaitMin, 5.0);
    // An unknown name clears the earlier selection instead of keeping it, and current() still
    // returns a record that can be read.
    modes.selectMode("Other");
    QCOMPARE(modes.selected(), -1);
    QCOMPARE(modes.current()->hvTarget, 0.0); // the default record
}

void TestRecords::alarmLevels()
{
    Alarms a;
    // The last argument is the level as text: empty gives 0, and a leading blank is ignored.
    a.addAlarm("S056", "_EvRangeMax 0", "_EvRangeMaxOff 0", "I0 Range Over", "");
    a.addAlarm("S057", "on", "off", "m", " 2");
    a.addAlarm("S058", "on", "off", "m", "7");
    QCOMPARE(a.alarms()[0].level, 0);
    QCOMPARE(a.alarms()[1].level, 2);
    QCOMPARE(a.alarms()[2].level, 7);
    QVERIFY(!a.alarms()[0].active);
    a.chkAlarm("S056", "_EvRangeMax 0");
    QVERIFY(a.alarms()[0].active);
    // The text is the off message of S056, but it comes from S057, so the alarm must stay active.
    a.chkAlarm("S057", "_EvRangeMaxOff 0"); // another unit
    QVERIFY(a.alarms()[0].active);
    a.chkAlarm("S056", "_EvRangeMaxOff 0");
    QVERIFY(!a.alarms()[0].active);
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
