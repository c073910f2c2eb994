// The position recorder with two motors of their own units: picking and
// dropping motors, recorded sets in the three text forms, "Set" in metric
// and pulse form, empty sets, "Clear", and the main window's line taking
// the items.
#include "motion/PositionRecorder.h"
#include "units/AMotor.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Clicks the recorder's own buttons and reads back its boxes, its text and the signal it emits.
// Picking motors decides what "Record" stores, and "Set" turns all stored sets into one string.
// The fixture is rebuilt by init before each test function and each data row, so no picks or sets
// carry over.
class TestPositionRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pickAndDrop();
    void recordAndSet();
    void emptySetsAndClear();
    void forms_data();
    void forms();

private:
    std::unique_ptr<PositionRecorder> r;
    std::unique_ptr<AMotor> a, b;
    QVector<AMotor *> list;
};

// A motor that never meets a controller: the tests write its Value directly. upp and center define
// the metric position, (pulses - center) * upp.
static std::unique_ptr<AMotor> motor(const QString &uid, const QString &name, double upp,
                                     double center)
{
    auto m = std::make_unique<AMotor>();
    m->Uid = uid;
    m->Name = name;
    m->UPP = upp;
    m->Center = center;
    return m;
}

void TestPositionRecorder::init()
{
    a = motor("M003", "Stage X", 0.001, 0);
    b = motor("M004", "Stage Y", 0.01, 100);
    list = {a.get(), b.get()};
    r = std::make_unique<PositionRecorder>();
}

void TestPositionRecorder::pickAndDrop()
{
    // With no list to choose from, the click must be harmless.
    r->Select->click(); // no motors given yet
    QCOMPARE(r->SelectedMotors->count(), 0);
    r->setMotors(&list);
    QCOMPARE(r->AllMotors->itemText(0), QString("Stage X(M003)"));
    r->Select->click();
    r->AllMotors->setCurrentIndex(1);
    r->Select->click();
    QCOMPARE(r->SelectedMotors->count(), 2);
    // The motor just picked becomes the current entry.
    QCOMPARE(r->SelectedMotors->currentIndex(), 1);
    // Already picked: nothing changes, not even the current entry.
    r->SelectedMotors->setCurrentIndex(0);
    r->Select->click();
    QCOMPARE(r->SelectedMotors->count(), 2);
    QCOMPARE(r->SelectedMotors->currentIndex(), 0);
    r->SelectedMotors->setCurrentIndex(1);
    r->Delete->click();
    QCOMPARE(r->SelectedMotors->count(), 1);
    // Dropping the last entry moves the current one back to the entry before it.
    QCOMPARE(r->SelectedMotors->currentIndex(), 0);
    // The first click empties the box, the second finds nothing to drop and must do nothing.
    r->Delete->click();
    r->Delete->click();
    QCOMPARE(r->SelectedMotors->count(), 0);
}

void TestPositionRecorder::recordAndSet()
{
    r->setMotors(&list);
    r->Select->click();
    r->AllMotors->setCurrentIndex(1);
    r->Select->click();
    a->Value = "12345";
    b->Value = "300";
    r->Record->click();
    a->Value = "22345";
    b->Value = "500";
    r->Record->click();
    // M004 shows that the centre is taken off before scaling: (300 - 100) * 0.01 is 2 and (500 -
    // 100) * 0.01 is 4. Motors are separated by a space and each set ends with a newline.
    QCOMPARE(r->Recorded->toPlainText(),
             QString("M003:12345:12.345u M004:300:2u\nM003:22345:22.345u M004:500:4u\n"));
    QSignalSpy items(r.get(), &PositionRecorder::recordedPositions);
    r->Set->click();
    r->InPulse->setChecked(true);
    // The two form buttons exclude each other, so checking one must release the other.
    QVERIFY(!r->InMetricUnit->isChecked());
    r->Set->click();
    QCOMPARE(items[0][0].toString(), QString("A(M003:12.345u M004:2u) A(M003:22.345u M004:4u)"));
    QCOMPARE(items[1][0].toString(), QString("A(M003:12345 M004:300) A(M003:22345 M004:500)"));
    // "Set" only reads the sets: after two clicks both are still there to be used again.
    QCOMPARE(r->recordedSets.size(), 2);
}

void TestPositionRecorder::emptySetsAndClear()
{
    r->setMotors(&list);
    QSignalSpy items(r.get(), &PositionRecorder::recordedPositions);
    r->Set->click();
    // With nothing recorded the signal is still emitted, carrying an empty string.
    QCOMPARE(items[0][0].toString(), QString());
    r->Record->click();
    // Recording with no motor picked stores a set without entries. It counts as a set, so it gives
    // an empty line here and "A()" below, unlike having no sets at all.
    QCOMPARE(r->Recorded->toPlainText(), QString("\n"));
    r->Set->click();
    QCOMPARE(items[1][0].toString(), QString("A()"));
    r->Clear->click();
    QVERIFY(r->Recorded->toPlainText().isEmpty() && r->recordedSets.isEmpty());
    r->Set->click();
    QCOMPARE(items[2][0].toString(), QString());
}

void TestPositionRecorder::forms_data()
{
    QTest::addColumn<QString>("pulse");
    QTest::addColumn<double>("metric");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("inMetric");
    QTest::newRow("six digits") << "12345" << 12.345 << "M003:12345:12.345u" << "M003:12.345u";
    // Seven digits stay whole, not 1.23457e+06.
    QTest::newRow("seven digits") << "1234567800" << 1234567.8 << "M003:1234567800:1234567.8u"
                                  << "M003:1234567.8u";
    // The pulse text is passed on as it stands, even when it is not a number; the metric value is
    // taken from the record and not worked out from the text.
    QTest::newRow("no number") << "x" << 0.0 << "M003:x:0u" << "M003:0u";
}

void TestPositionRecorder::forms()
{
    QFETCH(QString, pulse);
    QFETCH(double, metric);
    QFETCH(QString, full);
    QFETCH(QString, inMetric);
    const QList<PositionRecord> set = {{"M003", pulse, metric}};
    QCOMPARE(PositionRecorder::setText(set, PositionRecorder::Full), full);
    QCOMPARE(PositionRecorder::setText(set, PositionRecorder::Metric), inMetric);
    QCOMPARE(PositionRecorder::setText(set, PositionRecorder::Pulse), "M003:" + pulse);
}

QTEST_MAIN(TestPositionRecorder)
#include "tst_positionrecorder.moc"
