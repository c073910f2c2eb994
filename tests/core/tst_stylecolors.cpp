/*
 * Checks the helpers that write, recognise, parse and scale a "background-color: rgb(r, g, b);"
 * style text. Parsing and scaling are table-driven: a slot ending in _data fills rows, and Qt Test
 * runs the slot of the same name once per row. Names given to QFETCH must therefore match those
 * given to addColumn. The slots share no state, so their order does not matter.
 */
#include "core/StyleColors.h"

#include <QtTest>

class TestStyleColors : public QObject
{
    Q_OBJECT

private slots:
    void sheet();
    void values_data();
    void values();
    void colorOf();
    void fromValues();
    void scale_data();
    void scale();
};

void TestStyleColors::sheet()
{
    QCOMPARE(BGColorSheet(QColor(250, 250, 200)), QString("background-color: rgb(250, 250, 200);"));
    QVERIFY(IsBGColorSheet("color: red; background-color: rgb(1,2,3)"));
    // A colour name does not count as a sheet here; the rgb form is needed.
    QVERIFY(!IsBGColorSheet("background-color: red"));
    QCOMPARE(Clamp255(-3), 0);
    QCOMPARE(Clamp255(300), 255);
    QCOMPARE(Clamp255(17), 17);
}

void TestStyleColors::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("v");
    QTest::newRow("no blanks") << "background-color: rgb(250,250,200)"
                               << QList<int> {250, 250, 200};
    QTest::newRow("blanks") << "background-color: rgb(1, 2, 3);" << QList<int> {1, 2, 3};
    // Missing or unreadable numbers become 0 and a fourth is dropped, so the list has three
    // entries in every row.
    QTest::newRow("two numbers") << "background-color: rgb(10, 20)" << QList<int> {10, 20, 0};
    QTest::newRow("not a number") << "background-color: rgb(10, x, 30)" << QList<int> {10, 0, 30};
    QTest::newRow("more than three") << "background-color: rgb(1,2,3,4)" << QList<int> {1, 2, 3};
    QTest::newRow("no closing parenthesis")
        << "background-color: rgb(4, 5, 6" << QList<int> {4, 5, 6};
    QTest::newRow("after other text")
        << "color: rgb(9,9,9); background-color: rgb(7,8,9);" << QList<int> {7, 8, 9};
    QTest::newRow("no sheet") << "color: red" << QList<int> {0, 0, 0};
}

void TestStyleColors::values()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, v);
    QCOMPARE(BGColorValues(text), v);
}

void TestStyleColors::colorOf()
{
    QCOMPARE(BGColorOf("background-color: rgb(250,250,200)"), QColor(250, 250, 200));
    // Out-of-range parts are not clamped on this path: 300 or -1 gives an invalid QColor.
    QVERIFY(!BGColorOf("background-color: rgb(300, 0, 0)").isValid());
    QVERIFY(!BGColorOf("background-color: rgb(-1, 0, 0)").isValid());
}

void TestStyleColors::fromValues()
{
    QCOMPARE(BGColorSheetFromValues({1, 2, 3}), QString("background-color: rgb(1, 2, 3);"));
    QCOMPARE(BGColorSheetFromValues({1}), QString("background-color: rgb(1, 0, 0);"));
    QCOMPARE(BGColorSheetFromValues({}), QString("background-color: rgb(0, 0, 0);"));
}

void TestStyleColors::scale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("result");
    // Products are cut, not rounded: 101 * 0.5 = 50.5 gives 50, and 3 * 0.5 = 1.5 gives 1.
    QTest::newRow("halves, drops the text colour")
        << "color: rgb(0, 0, 0); background-color: rgb(200, 101, 3);" << 0.5
        << "background-color: rgb(100, 50, 1);";
    QTest::newRow("clamped") << "background-color: rgb(200,100,0)" << 2.0
                             << "background-color: rgb(255, 200, 0);";
    QTest::newRow("negative factor")
        << "background-color: rgb(200,100,0)" << -1.0 << "background-color: rgb(0, 0, 0);";
    // Without a sheet the text comes back as it was, although BGColorValues would read it as three
    // zeros.
    QTest::newRow("no sheet") << "color: red;" << 0.5 << "color: red;";
}

void TestStyleColors::scale()
{
    QFETCH(QString, text);
    QFETCH(double, f);
    QFETCH(QString, result);
    QCOMPARE(ScaleBGColorSheet(text, f), result);
}

QTEST_APPLESS_MAIN(TestStyleColors)
#include "tst_stylecolors.moc"
