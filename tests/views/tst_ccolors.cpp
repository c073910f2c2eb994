// The palette: its base colours and the colours derived past them.
#include "views/CColors.h"

#include <QtTest>

// Builds palettes from a count or from an explicit base list and compares the stored colours by
// position, so the order of the entries is checked too.
class TestCColors : public QObject
{
    Q_OBJECT

private slots:
    void baseColours();
    void derived_data();
    void derived();
    void emptyBaseStaysEmpty();
};

void TestCColors::baseColours()
{
    // A count below the 45 base colours does not shorten the list: asking for 20 still gives 45.
    const CColors twenty(20), standard;
    QCOMPARE(twenty.colors.size(), 45);
    QCOMPARE(standard.colors, twenty.colors);
    QCOMPARE(twenty.colors[0], QColor(0, 0, 0));
    QCOMPARE(twenty.colors[1], QColor(255, 0, 0));
    QCOMPARE(twenty.colors[3], twenty.colors[12]);
    QCOMPARE(twenty.colors[14], QColor(240, 160, 0));
    QCOMPARE(twenty.colors[15], QColor(0, 0, 0));
    QCOMPARE(twenty.colors[44], QColor(240, 160, 0));
}

void TestCColors::derived_data()
{
    QTest::addColumn<QList<QColor>>("base");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<QColor>>("added");
    QTest::newRow("one past the base: entries 0 and 1")
        << CColors::baseColors() << 46 << QList<QColor> {QColor(255, 0, 0)};
    // The expected values fit two thirds of one entry plus the whole next one, capped at 255 a
    // channel: red then blue gives 170, 0, 255. The last entry pairs with the first.
    QTest::newRow("red then blue, blue then black (wraps)")
        << QList<QColor> {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0)} << 6
        << QList<QColor> {QColor(170, 0, 255), QColor(0, 0, 170), QColor(255, 0, 0)};
    QTest::newRow("too bright: darkened")
        << QList<QColor> {QColor(255, 255, 255), QColor(255, 255, 255)} << 3
        << QList<QColor> {QColor(204, 153, 204)};
    // Two entries give two new colours, then pairing restarts over all four. Entry 5 comes from
    // blue and entry 2; pairing the base alone would give 255, 0, 170 there.
    QTest::newRow("second pass pairs the longer list")
        << QList<QColor> {QColor(255, 0, 0), QColor(0, 0, 255)} << 6
        << QList<QColor> {QColor(170, 0, 255), QColor(255, 0, 170), QColor(170, 0, 255),
                          QColor(170, 0, 255)};
}

void TestCColors::derived()
{
    QFETCH(QList<QColor>, base);
    QFETCH(int, n);
    QFETCH(QList<QColor>, added);
    const CColors c(base, n);
    QCOMPARE(c.colors.size(), n);
    QCOMPARE(c.colors.mid(base.size()), added);
}

void TestCColors::emptyBaseStaysEmpty()
{
    // An empty base offers no pair to derive from, so the request for 10 stays unmet.
    const CColors c(QList<QColor> {}, 10);
    QVERIFY(c.colors.isEmpty());
}

QTEST_GUILESS_MAIN(TestCColors)
#include "tst_ccolors.moc"
