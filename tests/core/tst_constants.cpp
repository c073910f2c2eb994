/*
 * Pins the constant tables to literal values, so that a changed entry shows up as a failure here.
 * Short tables are compared in full; the atom table is checked by rules over all its rows and by
 * exact weights for a few. The loops rely on a row's index being its number, which they check as
 * well. No application object is created, since the tests touch only strings and numbers.
 */
#include "core/Constants.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    void styleSheets_data();
    void styleSheets();
    void timeScales();
    void speedNames();
    void unitFormats_data();
    void unitFormats();
    void atomList();
    void atomWeights_data();
    void atomWeights();
};

void TestConstants::styleSheets_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("SelectedB") << SelectedB << "background-color: rgb(250,250,200)";
    QTest::newRow("UnselectedB") << UnselectedB << "background-color: rgb(200,200,190)";
    // A single blank, not an empty string; the comparison tells the two apart.
    QTest::newRow("NormalB") << NormalB << " ";
    QTest::newRow("ReadyB") << ReadyB << "background-color: rgb(180,250,250)";
    QTest::newRow("RunningB") << RunningB << "background-color: rgb(250,250,180)";
    QTest::newRow("AlertB") << AlertB << "background-color: rgb(250,200,200)";
    QTest::newRow("WhiteB") << WhiteB << "background-color: rgb(255,255,255)";
    QTest::newRow("GreyB") << GreyB << "background-color: rgb(230,230,230)";
    QTest::newRow("CreamB") << CreamB << "background-color: rgb(255, 245, 210)";
    QTest::newRow("PinkB") << PinkB << "background-color: rgb(255, 210, 210)";
    QTest::newRow("BlockNormalS") << BlockNormalS << "background-color: rgb(255, 255, 255);";
    QTest::newRow("BlockLimitS") << BlockLimitS << "background-color: rgb(240, 240, 240);";
    QTest::newRow("BlockBeyondS") << BlockBeyondS << "background-color: rgb(200, 200, 200);";
    QTest::newRow("BlockCurrentS") << BlockCurrentS << "background-color: rgb(250, 235, 255);";
    QTest::newRow("FileNameStyles 0") << FileNameStyles[0] << "background-color: rgb(250,255,240)";
    QTest::newRow("FileNameStyles 1") << FileNameStyles[1] << "background-color: rgb(250,250,190)";
    QTest::newRow("FileNameStyles 2") << FileNameStyles[2] << "background-color: rgb(255,200,200)";
    QTest::newRow("FileNameStyles 3") << FileNameStyles[3] << "background-color: rgb(220,240,255)";
}

void TestConstants::styleSheets()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(value, text);
}

void TestConstants::timeScales()
{
    // Each scale is held twice, as seconds and as a value in its own unit: 300 s is 5 [m], 18000 s
    // is 5 [h]. The label may use the smaller unit, as "60 s/div" stands for 1 [m] and "60 m/div"
    // for 1 [h].
    const int secs[] = {10, 30, 60, 120, 300, 600, 1800, 3600, 7200, 18000};
    const int divs[] = {10, 30, 1, 2, 5, 10, 30, 1, 2, 5};
    const char *units[] = {"[s]", "[s]", "[m]", "[m]", "[m]", "[m]", "[m]", "[h]", "[h]", "[h]"};
    const char *labels[] = {"10 s/div", "30 s/div", "60 s/div", " 2 m/div", " 5 m/div",
                            "10 m/div", "30 m/div", "60 m/div", " 2 h/div", " 5 h/div"};
    // The table's own count drives the loop, so a scale added to the table needs an entry in all
    // four arrays above.
    for (int i = 0; i < TimeScaleCount; i++) {
        QCOMPARE(TimeScales[i].no, i);
        QCOMPARE(TimeScales[i].label, QString(labels[i]));
        // Labels have one width, so one-digit values start with a blank, as in " 2 m/div".
        QCOMPARE(TimeScales[i].label.size(), 8);
        QCOMPARE(TimeScales[i].secPerDiv, secs[i]);
        QCOMPARE(TimeScales[i].divValue, divs[i]);
        QCOMPARE(TimeScales[i].unit, QString(units[i]));
    }
}

void TestConstants::speedNames()
{
    // Checked before the loop, which would pass unnoticed over a table that had become shorter.
    QCOMPARE(SpeedNameCount, 3);
    const char *names[] = {"Low", "Middle", "High"};
    for (int i = 0; i < SpeedNameCount; i++) {
        QCOMPARE(SpeedNames[i].speed, i);
        QCOMPARE(SpeedNames[i].name, QString(names[i]));
    }
}

void TestConstants::unitFormats_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    // the width 8 is a minimum
    QTest::newRow("eV wide") << 0 << "eV" << 12345.678 << " 12345.68";
    // "-7.50" has five characters and is filled up to eight. The value in the row above needs
    // eight by itself and prints as nine, still with a blank in front.
    QTest::newRow("eV negative") << 0 << "eV" << -7.5 << "   -7.50";
    QTest::newRow("keV") << 1 << "keV" << 1.5 << " 1.50000";
    QTest::newRow("A") << 2 << "A" << 1.2398 << " 1.23980";
    // "12.00000" fills eight characters and again keeps a leading blank, so the text grows to
    // nine.
    QTest::newRow("deg") << 3 << "deg" << 12.0 << " 12.00000";
}

void TestConstants::unitFormats()
{
    QFETCH(int, index);
    QFETCH(QString, unit);
    QFETCH(double, value);
    QFETCH(QString, printed);
    QCOMPARE(UnitFormats[index].unit, unit);
    // The value goes through C varargs as a double, so a format in the table must hold exactly one
    // floating-point conversion; a %d there would be undefined behaviour.
    QCOMPARE(QString::asprintf(UnitFormats[index].printfFormat, value), printed);
}

void TestConstants::atomList()
{
    // Rows 0 to 110: a blank entry at 0, so that Z can be the index, then the symbols, with "D" in
    // the last row.
    QCOMPARE(AtomCount, 111);
    QCOMPARE(AtomList[0].symbol, QString(" "));
    QCOMPARE(AtomList[0].atomicWeight, 0.0);
    QCOMPARE(AtomList[110].symbol, QString("D"));
    QCOMPARE(AtomList[110].Z, 110);
    // One capital and at most one small letter. The blank symbol of row 0 does not fit this form
    // and is left out below.
    const QRegularExpression symbolForm("^[A-Z][a-z]?$");
    QSet<QString> seen;
    for (int r = 0; r < AtomCount; r++) {
        // The index is Z; atomWeights() below and other direct uses such as AtomList[26] depend on
        // it.
        QCOMPARE(AtomList[r].Z, r);
        if (r > 0)
            QVERIFY2(symbolForm.match(AtomList[r].symbol).hasMatch(),
                     qPrintable(AtomList[r].symbol));
        // A symbol may appear in one row only, or a search by symbol would depend on the row
        // order.
        QVERIFY2(!seen.contains(AtomList[r].symbol), qPrintable(AtomList[r].symbol));
        seen.insert(AtomList[r].symbol);
        QVERIFY(AtomList[r].atomicWeight >= 0);
        // Weights are present up to row 100 and exactly 0 from 101 to 109. Row 110 has a weight
        // again and belongs to neither range; atomWeights() checks it.
        if (r >= 1 && r <= 100)
            QVERIFY(AtomList[r].atomicWeight > 0);
        if (r >= 101 && r <= 109)
            QCOMPARE(AtomList[r].atomicWeight, 0.0);
    }
    QCOMPARE(AtomList[101].symbol, QString("Md"));
    QCOMPARE(AtomList[109].symbol, QString("Mt"));
}

void TestConstants::atomWeights_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("weight");
    QTest::newRow("H") << 1 << "H" << 1.0079;
    QTest::newRow("N") << 7 << "N" << 14.0067;
    QTest::newRow("Ar") << 18 << "Ar" << 39.948;
    QTest::newRow("Fe") << 26 << "Fe" << 55.847;
    QTest::newRow("Cu") << 29 << "Cu" << 63.546;
    QTest::newRow("Kr") << 36 << "Kr" << 83.8;
    QTest::newRow("I") << 53 << "I" << 126.9045;
    QTest::newRow("Xe") << 54 << "Xe" << 131.29;
    QTest::newRow("W") << 74 << "W" << 183.85;
    QTest::newRow("U") << 92 << "U" << 238.051;
    QTest::newRow("Fm") << 100 << "Fm" << 257.095;
    // The last row does not continue the rising weights: Z is 110 here but the weight is about 2.
    QTest::newRow("D") << 110 << "D" << 2.01355321;
}

void TestConstants::atomWeights()
{
    QFETCH(int, Z);
    QFETCH(QString, symbol);
    QFETCH(double, weight);
    QCOMPARE(AtomList[Z].symbol, symbol);
    // QCOMPARE compares doubles with a tiny relative tolerance, so the literals must have all the
    // digits of the table.
    QCOMPARE(AtomList[Z].atomicWeight, weight);
}

QTEST_APPLESS_MAIN(TestConstants)
#include "tst_constants.moc"
