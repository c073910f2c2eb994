// A range-out sensor set: its list of sensors, its limits as shown, every
// change written into each sensor of the set, and a limit that is no
// number refused and marked while the sensors keep the last one.
#include "support/TestUnits.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QtTest>

#include <memory>

// Drives one CheckRangeOutSensors over two sensors through its widgets and setters, then reads the
// result back from the sensors' own fields. init() runs again before each test function and each
// data row, so a row starts from fresh sensors and limits and cannot inherit a change from the row
// before.
class TestRangeOut : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void shownAsMade();
    void changesReachEverySensor_data();
    void changesReachEverySensor();
    void limitThatIsNoNumber();

private:
    std::unique_ptr<ASensor> i0, i1;
    std::unique_ptr<CheckRangeOutSensors> set;
};

void TestRangeOut::init()
{
    i0 = namedSensor("S000", "I0", "cnt");
    i1 = namedSensor("S001", "I1", "cnt");
    for (ASensor *s : {i0.get(), i1.get()})
        s->setupCheckRangeOut(true, 1, 0.000012345678, 1);
    // I1 is passed before I0 so that shownAsMade() can tell the order of the list from an order by
    // name or node.
    set = std::make_unique<CheckRangeOutSensors>(true, 1, 0.000012345678, 1,
                                                 QList<ASensor *>{i1.get(), i0.get()});
}

void TestRangeOut::shownAsMade()
{
    QCOMPARE(set->List->text(), QString("I1 [S001], I0 [S000]"));
    QCOMPARE(set->Min->text(), QString("1.23457e-05"));
    QCOMPARE(set->Max->text(), QString("1"));
    QVERIFY(set->Enable->isChecked());
    QCOMPARE(set->Action->value(), 1);
    QCOMPARE(set->Action->maximum(), 2);
}

void TestRangeOut::changesReachEverySensor_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("disabled") << 0 << false << 1 << 0.000012345678 << 1.0;
    QTest::newRow("action") << 1 << true << 2 << 0.000012345678 << 1.0;
    // The new minimum of 5 lies above the maximum of 1 and is still expected in the sensors: the
    // two limits are not checked against each other.
    QTest::newRow("min") << 2 << true << 1 << 5.0 << 1.0;
    QTest::newRow("max typed") << 3 << true << 1 << 0.000012345678 << 250.5;
    QTest::newRow("max set") << 4 << true << 1 << 0.000012345678 << 1e7;
}

void TestRangeOut::changesReachEverySensor()
{
    QFETCH(int, what);
    QFETCH(bool, enabled);
    QFETCH(int, action);
    QFETCH(double, min);
    QFETCH(double, max);
    switch (what) {
    case 0: set->Enable->setChecked(false); break;
    case 1: set->Action->setValue(2); break;
    case 2: set->setMin(5); break;
    case 3:
        set->Max->setText("250.5");
        // setText() does not emit editingFinished, so the test emits it to stand for the end of
        // typing.
        emit set->Max->editingFinished();
        break;
    case 4: set->setMax(1e7); break;
    }
    for (const ASensor *s : {i0.get(), i1.get()}) {
        QCOMPARE(s->CheckRangeOut, enabled);
        QCOMPARE(s->ActionOnRangeOut, action);
        // The minimum is expected as its six-digit text gives it back, 0.000012345678 as
        // 1.23457e-05, even in rows that change something else. The maxima 1, 250.5 and 1e7 lose
        // nothing in six digits.
        QCOMPARE(s->RangeMin, QString::number(min, 'g', 6).toDouble());
        QCOMPARE(s->RangeMax, max);
    }
}

void TestRangeOut::limitThatIsNoNumber()
{
    set->Max->setText("abc");
    emit set->Max->editingFinished();
    QCOMPARE(set->Max->styleSheet(), CheckRangeOutSensors::BadLimitStyle);
    QCOMPARE(i0->RangeMax, 1.0);
    QCOMPARE(i1->RangeMax, 1.0);
    // A valid number after the refused one must both restore the white background and reach the
    // sensor.
    set->Max->setText("3");
    emit set->Max->editingFinished();
    QCOMPARE(set->Max->styleSheet(), QString("background-color: rgb(255, 255, 255);"));
    QCOMPARE(i0->RangeMax, 3.0);
}

QTEST_MAIN(TestRangeOut)
#include "tst_rangeout.moc"
