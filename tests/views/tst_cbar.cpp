// The colour bar: its tables, the value-to-colour mapping, the Z limits
// and the marker drags.
#include "views/cBar.h"

#include <QSignalSpy>
#include <QtTest>

// Drives a colour bar through its setters, its automatic and typed Z limits and hand-made mouse
// events, then reads its state and asks GetColor for the outcome. The markers decide which table
// index the two ends of the Z range fall on, and GetColor places a value between these and clamps
// it to the table. Each test builds its own bar, so no state passes from one to the next.
class TestCBar : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void mapping_data();
    void mapping();
    void limits();
    void draggingTheUpperMarkerDown();
    void draggingTheLowerMarkerUp();
    void shot();
};

void TestCBar::tables_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("at256");
    QTest::addColumn<QColor>("last");
    QTest::newRow("0") << 0 << 768 << QColor(0, 0, 0) << QColor(255, 0, 0) << QColor(255, 255, 255);
    QTest::newRow("1") << 1 << 768 << QColor(0, 0, 0) << QColor(0, 255, 0) << QColor(255, 255, 255);
    QTest::newRow("2") << 2 << 768 << QColor(0, 0, 0) << QColor(0, 0, 255) << QColor(255, 255, 255);
    QTest::newRow("3") << 3 << 512 << QColor(255, 0, 0) << QColor(0, 255, 0) << QColor(0, 0, 255);
    QTest::newRow("4") << 4 << 512 << QColor(255, 0, 0) << QColor(0, 0, 255) << QColor(0, 255, 0);
    QTest::newRow("5") << 5 << 512 << QColor(0, 255, 0) << QColor(255, 0, 0) << QColor(0, 0, 255);
    QTest::newRow("6") << 6 << 512 << QColor(0, 255, 0) << QColor(0, 0, 255) << QColor(255, 0, 0);
    QTest::newRow("7") << 7 << 512 << QColor(0, 0, 255) << QColor(255, 0, 0) << QColor(0, 255, 0);
    QTest::newRow("8") << 8 << 512 << QColor(0, 0, 255) << QColor(0, 255, 0) << QColor(255, 0, 0);
    // With 256 entries the last index is 255, so there is no entry 256 to name; the invalid
    // QColor() makes tables() skip that check.
    QTest::newRow("9") << 9 << 256 << QColor(255, 0, 0) << QColor() << QColor(0, 255, 255);
    QTest::newRow("10") << 10 << 256 << QColor(0, 255, 0) << QColor() << QColor(255, 0, 255);
    QTest::newRow("11") << 11 << 256 << QColor(0, 0, 255) << QColor() << QColor(255, 255, 0);
    // Valid types run from 0 to 11, so 12 and -1 are the nearest values outside on either side.
    QTest::newRow("12 is 0") << 12 << 768 << QColor(0, 0, 0) << QColor(255, 0, 0)
                             << QColor(255, 255, 255);
    QTest::newRow("-1 is 0") << -1 << 768 << QColor(0, 0, 0) << QColor(255, 0, 0)
                             << QColor(255, 255, 255);
}

void TestCBar::tables()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QColor, first);
    QFETCH(QColor, at256);
    QFETCH(QColor, last);
    cBar b;
    QCOMPARE(b.maxCBarTypes(), 12);
    b.SetCBarType(type);
    QCOMPARE(b.tableSize, size);
    QCOMPARE(b.table.size(), size);
    QCOMPARE(*b.table.first(), first);
    if (at256.isValid())
        QCOMPARE(*b.table.at(256), at256); // a joint stands twice
    QCOMPARE(*b.table.last(), last);
    QCOMPARE(b.upperMark, size);
    // topIndex is one past the last entry: for 768 entries the top of the Z range computes index
    // 768, and GetColor has to clamp it to 767.
    QCOMPARE(b.topIndex, double(size));
    QCOMPARE(b.lowerMark, 0);
}

void TestCBar::mapping_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<double>("z");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("z min") << false << 0.0 << QColor(0, 0, 0);
    QTest::newRow("z max") << false << 1.0 << QColor(255, 255, 255);
    // 0.5 of 768 is index 384, which is 128 entries into the second ramp: red is full and green
    // has reached 128.
    QTest::newRow("half way: index 384") << false << 0.5 << QColor(255, 128, 0);
    QTest::newRow("below") << false << -3.0 << QColor(0, 0, 0);
    QTest::newRow("above") << false << 7.0 << QColor(255, 255, 255);
    QTest::newRow("inverted z min") << true << 0.0 << QColor(255, 255, 255);
    QTest::newRow("inverted z max") << true << 1.0 << QColor(0, 0, 0);
}

void TestCBar::mapping()
{
    QFETCH(bool, invert);
    QFETCH(double, z);
    QFETCH(QColor, colour);
    cBar b;
    b.setInvertCBar(invert);
    QCOMPARE(*b.GetColor(z), colour);
}

void TestCBar::limits()
{
    cBar b;
    QSignalSpy scale(&b, &cBar::newScale), zz(&b, &cBar::newZZ);
    // Automatic: data limits are taken, typed ones only re-shown.
    b.newAutoZmax(10);
    b.newAutoZmin(2);
    QCOMPARE(scale.count(), 2);
    b.newInputZmax(99);
    QCOMPARE(b.zMax, 10.0);
    QCOMPARE(scale.count(), 2);
    QCOMPARE(zz.last(), QVariantList({"10", "2"}));
    // Typed: a max below the min swaps them, announced twice.
    b.setAutoScale(false);
    scale.clear();
    // The minimum is still 2, so a maximum of 1.5 would reverse the range; the two values change
    // places and give 1.5 to 2.
    b.newInputZmax(1.5);
    QCOMPARE(scale.count(), 2);
    QCOMPARE(b.zMax, 2.0);
    QCOMPARE(b.zMin, 1.5);
    QCOMPARE(zz.last(), QVariantList({"2", "1.5"}));
    b.newAutoZmax(50); // ignored now
    QCOMPARE(b.zMax, 2.0);
    // An empty range gives every value the first entry.
    b.newInputZmin(2);
    // Both limits are now 2, so a position within the range would need a division by zero.
    QCOMPARE(*b.GetColor(2), QColor(0, 0, 0));
    QCOMPARE(*b.GetColor(100), QColor(0, 0, 0));
}

// The upper marker dragged to the middle: the upper half of the Z range
// shows the last colour, the lower half the whole table.
void TestCBar::draggingTheUpperMarkerDown()
{
    cBar b;
    b.resize(40, 300);
    QSignalSpy scale(&b, &cBar::newScale);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 2));
    QCOMPARE(b.grabbed, 0);
    // The left button is set among the held buttons, as in a drag. sendEvent delivers the event
    // before it returns, so the result can be read at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 150), QPointF(20, 150), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &move);
    QCOMPARE(scale.count(), 1);
    // The lower marker stays at the bottom row (299), the upper one at 150.
    const double m = 768.0 / (150 - 299);
    // The index is a straight line with 0 at row 299 and 768 at row 150, so m is 768 / -149, about
    // -5.15 a row. Carried on to row 0 it gives about 1541, and to row 300 about -5.15; z 1 and z
    // 0 map to these.
    QVERIFY(qFuzzyCompare(b.topIndex, -m * 299));
    QVERIFY(qFuzzyCompare(b.bottomIndex, m * 1));
    // 0.75 comes to index 1155 or so, beyond the table, so the last entry is used; 0.25 comes to
    // 381.4, cut to 381.
    QCOMPARE(*b.GetColor(0.75), QColor(255, 255, 255));
    const int i = int(0.25 * (b.topIndex - b.bottomIndex) + b.bottomIndex);
    QCOMPARE(*b.GetColor(0.25), *b.table.at(i));
}

// The lower marker dragged up: below it the first colour, the upper
// marker stays where it was.
void TestCBar::draggingTheLowerMarkerUp()
{
    cBar b;
    b.resize(40, 300);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 297));
    QCOMPARE(b.grabbed, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 200), QPointF(20, 200), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &move);
    QCOMPARE(b.topIndex, 768.0);
    // The line now runs from 768 at row 0 to 0 at row 200, which is -3.84 a row and gives -384 at
    // row 300.
    QCOMPARE(b.bottomIndex, -384.0);
    // 0.1 of the span of 1152, counted from -384, is about -269 and is clamped to entry 0.
    QCOMPARE(*b.GetColor(0.1), QColor(0, 0, 0));
    QCOMPARE(*b.GetColor(1.0), QColor(255, 255, 255));
}

void TestCBar::shot()
{
    // The picture is only for looking at, so without the variable the test is skipped, not failed.
    const QString dir = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("set VELMAR_SHOT_DIR to take the picture");
    cBar b;
    b.resize(60, 400);
    b.SetCBarType(0);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    b.grab().save(dir + "/cbar.png");
}

QTEST_MAIN(TestCBar)
#include "tst_cbar.moc"
