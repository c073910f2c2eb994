/*
 * Checks the colour arithmetic and the small widget helpers by exact results. The percent scale
 * runs through fixed colours at 0, 10, 20 and 100 and holds its end colours outside that range.
 * Scaling and lightening work per channel, clamp to 0..255 and cut off fractions. The widget tests
 * read back text, cursor and style sheet from widgets that are not shown.
 */
#include "core/ColorUtils.h"
#include "core/WidgetHelpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestColorUtils : public QObject
{
    Q_OBJECT

private slots:
    void percentColor_data();
    void percentColor();
    void scaleAndLighten();
    void rgbString();
    void lineEdit();
    void startStopButton();
};

void TestColorUtils::percentColor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0 blue") << 0.0 << QColor(0, 0, 255);
    QTest::newRow("below 0") << -5.0 << QColor(0, 0, 255);
    // Halfway from blue to green: 127.5 is cut to 127 for the rising channel, and the falling one
    // is 255 - 127 = 128. At 60, halfway from 20 to 100, green falls to 128 the same way.
    QTest::newRow("5") << 5.0 << QColor(0, 127, 128);
    QTest::newRow("10 green") << 10.0 << QColor(0, 255, 0);
    QTest::newRow("15") << 15.0 << QColor(127, 255, 0);
    QTest::newRow("20 yellow") << 20.0 << QColor(255, 255, 0);
    QTest::newRow("60") << 60.0 << QColor(255, 128, 0);
    QTest::newRow("100 red") << 100.0 << QColor(255, 0, 0);
    QTest::newRow("above 100") << 250.0 << QColor(255, 0, 0);
}

void TestColorUtils::percentColor()
{
    QFETCH(double, x);
    QFETCH(QColor, color);
    const QColor c = PercentColor(x);
    QCOMPARE(c, color);
    QCOMPARE(c.alpha(), 255);
}

void TestColorUtils::scaleAndLighten()
{
    // 3 * 0.5 = 1.5 is cut to 1. Below, 200 * 2 = 400 stops at 255 and a negative factor ends at
    // 0.
    QCOMPARE(ScaleColor(QColor(200, 100, 3), 0.5), QColor(100, 50, 1));
    QCOMPARE(ScaleColor(QColor(200, 100, 3), 2), QColor(255, 200, 6));
    QCOMPARE(ScaleColor(QColor(200, 100, 3), -1), QColor(0, 0, 0));
    // The alpha of 40 is not carried over; the result is opaque.
    QCOMPARE(ScaleColor(QColor(10, 20, 30, 40), 1).alpha(), 255);
    // The distance to white is scaled: 255 - (255 - 55) * 0.5 = 155. Factor 0 therefore gives
    // white, and factor 2 darkens: 255 - (255 - 200) * 2 = 145, while the other two channels fall
    // below 0 and are clamped.
    QCOMPARE(LightenColor(QColor(55, 155, 255), 0.5), QColor(155, 205, 255));
    QCOMPARE(LightenColor(QColor(0, 0, 0), 0), QColor(255, 255, 255));
    QCOMPARE(LightenColor(QColor(0, 100, 200), 2), QColor(0, 0, 145));
}

void TestColorUtils::rgbString()
{
    QCOMPARE(RgbString(QColor(250, 0, 7)), QString("rgb(250, 0, 7)"));
}

void TestColorUtils::lineEdit()
{
    QLineEdit edit;
    SetLineEditText(&edit, "abcdef", 2);
    QCOMPARE(edit.text(), QString("abcdef"));
    // QLineEdit::setText() alone would leave the cursor at the end, at 6.
    QCOMPARE(edit.cursorPosition(), 2);
}

void TestColorUtils::startStopButton()
{
    QPushButton b;
    SetStartStopButton(&b, 1);
    QCOMPARE(b.text(), QString("Stop"));
    QCOMPARE(b.styleSheet(), QString("background-color: rgb(255, 255, 128);"));
    SetStartStopButton(&b, 2);
    QCOMPARE(b.text(), QString("Stopping"));
    QCOMPARE(b.styleSheet(), QString("background-color: rgb(255, 220, 0);"));
    SetStartStopButton(&b, 0);
    QCOMPARE(b.text(), QString("Start"));
    QCOMPARE(b.styleSheet(), QString("background-color: rgb(96, 255, 181);"));
    // A state outside 0..2 looks like state 0. The button goes through 1 and 2 first, so Start has
    // to be set again and is not just left over.
    SetStartStopButton(&b, 3);
    QCOMPARE(b.text(), QString("Start"));
    QCOMPARE(b.styleSheet(), QString("background-color: rgb(96, 255, 181);"));
}

QTEST_MAIN(TestColorUtils)
#include "tst_colorutils.moc"
