/*
 * Checks the number-to-text functions of NumberText.h against fixed inputs and the exact text or
 * value expected for each. A test with a partner ending in _data runs once per row: Qt Test calls
 * the partner to lay out columns and rows, then the test fetches the row's cells by column name
 * and makes one comparison. The type in QFETCH has to match the one given to addColumn. The tests
 * share no state, so their order does not matter.
 */
#include "core/NumberText.h"

#include <QtTest>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numberWithZeros_data();
    void numberWithZeros();
    void truncDecimals_data();
    void truncDecimals();
    void blanks();
    void decades();
    void fitNumber_data();
    void fitNumber();
    void fitToWidth_data();
    void fitToWidth();
    void fixedWidth();
    void interpolate();
};

void TestNumberText::numberWithZeros_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5 << 4 << "1.5000";
    QTest::newRow("2") << 2.0 << 3 << "2.000";
    // Six significant digits turn 1234.56789 into 1234.57, which already has the two decimals
    // asked for, so no zero is added.
    QTest::newRow("six digits") << 1234.56789 << 2 << "1234.57";
    // n is a minimum and not a rounding: five decimals stay although only two are asked for.
    QTest::newRow("already long") << 8.98436 << 2 << "8.98436";
    QTest::newRow("zero") << 0.0 << 4 << "0.0000";
    QTest::newRow("negative") << -0.25 << 4 << "-0.2500";
    QTest::newRow("exponent gets zeros after it") << 1.5e-7 << 4 << "1.5e-07";
    QTest::newRow("no dot exponent") << 1e20 << 4 << "1e+20.0000";
    QTest::newRow("n 0") << 7.0 << 0 << "7.";
}

void TestNumberText::numberWithZeros()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(NumberWithZeros(x, n), text);
}

void TestNumberText::truncDecimals_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("result");
    QTest::newRow("1.2399") << 1.2399 << 2 << 1.23;
    // The cut goes toward zero. Rounding down would turn -1.2399 into -1.24 instead.
    QTest::newRow("-1.2399") << -1.2399 << 2 << -1.23;
    QTest::newRow("0.999") << 0.999 << 2 << 0.99;
    QTest::newRow("n 0") << 7.9 << 0 << 7.0;
    // A negative n clears digits left of the point: -2 keeps whole hundreds, so 1234 becomes 1200.
    QTest::newRow("negative n") << 1234.0 << -2 << 1200.0;
}

void TestNumberText::truncDecimals()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, result);
    // QCOMPARE allows doubles a tiny relative difference, so the last bit of 1.23 may differ.
    QCOMPARE(TruncDecimals(x, n), result);
}

void TestNumberText::blanks()
{
    QCOMPARE(Blanks(3), QString("   "));
    QCOMPARE(Blanks(0), QString());
    QCOMPARE(Blanks(-2), QString());
}

void TestNumberText::decades()
{
    // The power of ten of the leading digit, whatever the sign: 12345 is 1.2345e4 and gives 4,
    // -0.05 is -5e-2 and gives -2.
    QCOMPARE(Decade(12345), 4);
    QCOMPARE(Decade(-0.05), -2);
    QCOMPARE(Decade(1), 0);
    QCOMPARE(Decade(0.999), -1);
    // The width counts the sign and the digits of the exponent: +15 takes 3, -3 takes 2, -150
    // takes 4.
    QCOMPARE(ExponentWidth(1e15), 3);
    QCOMPARE(ExponentWidth(2e-3), 2);
    QCOMPARE(ExponentWidth(3e-150), 4);
}

void TestNumberText::fitNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("w");
    QTest::addColumn<QString>("text");
    QTest::newRow("tiny") << 1e-21 << 8 << "0";
    QTest::newRow("fixed") << 12.345678 << 8 << "12.34568";
    // The minus sign uses one of the 8 places, so one decimal fewer is left than in the row above.
    QTest::newRow("fixed negative") << -12.345678 << 8 << "-12.3457";
    QTest::newRow("fixed, one decimal left") << 123456.0 << 8 << "123456.0";
    QTest::newRow("too big for fixed") << 123456789.0 << 8 << "1.235e+08";
    QTest::newRow("small: exponent") << 0.000123 << 10 << "1.23000e-04";
    QTest::newRow("small negative: exponent") << -0.5 << 8 << "-5.00e-01";
    // Below 1 the exponent form is preferred, but 5 places cannot hold it, so the fixed form is
    // used.
    QTest::newRow("no room for the exponent") << 0.5 << 5 << "0.500";
    QTest::newRow("no room, negative") << -0.5 << 5 << "-0.50";
    QTest::newRow("no room for decimals") << -3.14159 << 2 << "-3";
}

void TestNumberText::fitNumber()
{
    QFETCH(double, x);
    QFETCH(int, w);
    QFETCH(QString, text);
    QCOMPARE(FitNumber(x, w), text);
}

void TestNumberText::fitToWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("w");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("result");
    QTest::newRow("pad right-aligned") << "ab" << 5 << true << "   ab";
    QTest::newRow("pad left-aligned") << "ab" << 5 << false << "ab   ";
    // Right-aligned text loses its beginning and left-aligned text its end, so the aligned side
    // survives the cut.
    QTest::newRow("cut right-aligned") << "abcdef" << 3 << true << "def";
    QTest::newRow("cut left-aligned") << "abcdef" << 3 << false << "abc";
    QTest::newRow("exact") << "abc" << 3 << true << "abc";
}

void TestNumberText::fitToWidth()
{
    QFETCH(QString, text);
    QFETCH(int, w);
    QFETCH(bool, right);
    QFETCH(QString, result);
    QCOMPARE(FitToWidth(text, w, right), result);
}

void TestNumberText::fixedWidth()
{
    // The fraction is dropped toward zero, -12.9 to -12, before padding to five places.
    QCOMPARE(FixedWidthInt(-12.9, 5, true), QString("  -12"));
    QCOMPARE(FixedWidthInt(123456, 3, false), QString("123"));
    QCOMPARE(FixedWidthNumber(12.345678, 10, true), QString("12.3456780"));
    QCOMPARE(FixedWidthNumber(1e-30, 4, false), QString("0   "));
}

void TestNumberText::interpolate()
{
    QCOMPARE(Interpolate(0, 0, 10, 100, 2.5), 25.0);
    // The line through (1, 2) and (3, 6) has slope 2, so x = 5 gives 2 + 2 * 4 = 10.
    QCOMPARE(Interpolate(1, 2, 3, 6, 5), 10.0); // beyond x2 too
    // Both points have the same x, which gives no slope; the result is the mean of the two y
    // values, (1 + 3) / 2.
    QCOMPARE(Interpolate(4, 1, 4, 3, 100), 2.0);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
