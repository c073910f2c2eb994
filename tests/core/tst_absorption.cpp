/*
 * Checks the way from a gas formula to its absorption: ParseFormula() splits the text into
 * elements, VictoreenMu() gives the term of one element, and GasMuT() and ChamberMuT() combine
 * these over length and gas mixture. The coefficients sit in one table shared by the whole
 * process, which initTestCase() loads before any other test. emptyTable() replaces that table and
 * has to load it again before it ends.
 */
#include "core/Absorption.h"
#include "core/Constants.h"
#include "core/Victoreen.h"

#include <QtTest>

#include <cmath>

using Counts = QList<QPair<QString, double>>;
// Lets Counts be a column type for addColumn() and QFETCH. The alias is needed because the comma
// inside QPair<QString, double> would split the macro's argument.
Q_DECLARE_METATYPE(Counts)

class TestAbsorption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parseFormula_data();
    void parseFormula();
    void itemFields();
    void gasMuT_data();
    void gasMuT();
    void elementTerm();
    void chamberMuT();
    void chamberIndexOutOfRange();
    void emptyTable();
};

void TestAbsorption::initTestCase()
{
    LoadVictoreen();
    QCOMPARE(VictoreenCount, 93);
}

void TestAbsorption::parseFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<Counts>("counts");
    QTest::newRow("N2") << "N2" << Counts {{"N", 2}};
    QTest::newRow("CO2") << "CO2" << Counts {{"C", 1}, {"O", 2}};
    QTest::newRow("Ca(OH)2") << "Ca(OH)2" << Counts {{"Ca", 1}, {"O", 2}, {"H", 2}};
    // Repeated elements are summed into one entry, which stays where the element first appeared.
    QTest::newRow("CH3CH3") << "CH3CH3" << Counts {{"C", 2}, {"H", 6}};
    QTest::newRow("(CH3)2") << "(CH3)2" << Counts {{"C", 2}, {"H", 6}};
    QTest::newRow("He") << "He" << Counts {{"He", 1}};
    QTest::newRow("blank inside") << "N 2" << Counts {{"N", 2}};
    QTest::newRow("tab and no-break space") << "\tC\u00a0O 2 " << Counts {{"C", 1}, {"O", 2}};
    // A number counts only behind an element or a closed group; elsewhere it is passed over, as in
    // "(2N)2".
    QTest::newRow("leading number ignored") << "2N" << Counts {{"N", 1}};
    QTest::newRow("repeated element") << "NN" << Counts {{"N", 2}};
    QTest::newRow("decimal count") << "Ar0.5N1.5" << Counts {{"Ar", 0.5}, {"N", 1.5}};
    // Counts multiply outwards: H is 3 * 2 * 3 = 18, C is 1 * 2 * 3 = 6, and N, outside the inner
    // group, is 1 * 3.
    QTest::newRow("nested groups") << "((CH3)2N)3" << Counts {{"C", 6}, {"H", 18}, {"N", 3}};
    QTest::newRow("group without count") << "(CH3)" << Counts {{"C", 1}, {"H", 3}};
    QTest::newRow("inner and outer")
        << "Cu(N(CH3)2)2" << Counts {{"Cu", 1}, {"N", 2}, {"C", 4}, {"H", 12}};
    QTest::newRow("number after open") << "(2N)2" << Counts {{"N", 2}};
    QTest::newRow("zero count left out") << "N0O2" << Counts {{"O", 2}};
    QTest::newRow("only one lower-case letter") << "Caa" << Counts {{"Ca", 1}};
    // Unbalanced brackets void the whole formula, not only the part after the fault, so GasMuT()
    // gives 0 for it.
    QTest::newRow("unbalanced open") << "(N2" << Counts {};
    QTest::newRow("unbalanced close") << "N2)" << Counts {};
    QTest::newRow("empty") << "" << Counts {};
    QTest::newRow("no upper-case letter") << "n2" << Counts {};
    // "1.2.3" is no number, so N drops out, but parsing goes on and O is kept.
    QTest::newRow("bad number") << "N1.2.3O" << Counts {{"O", 1}};
}

void TestAbsorption::parseFormula()
{
    QFETCH(QString, formula);
    QFETCH(Counts, counts);
    const QList<FormulaItem> items = ParseFormula(formula);
    Counts got;
    for (const FormulaItem &t : items) {
        QCOMPARE(t.kind, int(FormulaItem::Element));
        got << qMakePair(t.name, t.count);
    }
    // Compares the order as well as the counts.
    QCOMPARE(got, counts);
}

void TestAbsorption::itemFields()
{
    const QList<FormulaItem> items = ParseFormula("CuXy");
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].Z, 29);
    QCOMPARE(items[0].weight, 63.546);
    // a symbol of no element carries no weight and absorbs nothing
    QCOMPARE(items[1].name, QString("Xy"));
    QCOMPARE(items[1].weight, 0.0);
    QCOMPARE(VictoreenMu(items[1].Z, 10), 0.0);
}

void TestAbsorption::gasMuT_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("muT");
    QTest::newRow("N2 10 keV") << 1.0 << "N2" << 10.0 << 0.0047925;
    QTest::newRow("Ar 10 keV") << 1.0 << "Ar" << 10.0 << 0.118343;
    QTest::newRow("Ar 17 cm") << 17.0 << "Ar" << 10.0 << 17 * 0.118343;
    QTest::newRow("Ar below K") << 1.0 << "Ar" << 3.0 << 0.0;
    // The edge itself still belongs to the side below it, where this table gives Ar no absorption.
    QTest::newRow("Ar at the K edge") << 1.0 << "Ar" << 3.203145994 << 0.0;
    QTest::newRow("NN as N2") << 1.0 << "NN" << 10.0 << 0.0047925;
    QTest::newRow("zero energy") << 1.0 << "N2" << 0.0 << 0.0;
    QTest::newRow("negative energy") << 1.0 << "N2" << -5.0 << 0.0;
    QTest::newRow("unbalanced") << 1.0 << "(N2" << 10.0 << 0.0;
    QTest::newRow("empty") << 1.0 << "" << 10.0 << 0.0;
}

void TestAbsorption::gasMuT()
{
    QFETCH(double, length);
    QFETCH(QString, formula);
    QFETCH(double, energy);
    QFETCH(double, muT);
    const double got = GasMuT(length, formula, energy);
    // An expected 0 must be met exactly, since the ratio below would divide by it. The other
    // values are given to about six digits, hence the relative tolerance.
    if (muT == 0)
        QCOMPARE(got, 0.0);
    else
        QVERIFY2(std::fabs(got / muT - 1) < 5e-6, qPrintable(QString::number(got, 'g', 10)));
}

void TestAbsorption::elementTerm()
{
    // The term is (C * l^3 - D * l^4) * atomic weight, where l falls as the energy rises. At 20
    // keV l is about 0.62, which gives about 2211 for Cu.
    const double l = 12.398424360387684 / 20;
    // Cu at 20 keV: region 0, C 176, D 48.3
    QCOMPARE(VictoreenMu(29, 20), (176 * l * l * l - 48.3 * l * l * l * l) * 63.546);
    // W between LI and K uses region 1, below LIII nothing
    const double l1 = 12.398424360387684 / 15;
    QCOMPARE(VictoreenMu(74, 15), (390 * std::pow(l1, 3) - 161 * std::pow(l1, 4)) * 183.85);
    QCOMPARE(VictoreenMu(74, 5), 0.0);
    // W above K has no coefficients
    QCOMPARE(VictoreenMu(74, 80), 0.0);
    // deuterium absorbs as hydrogen; rows past the table give nothing
    QCOMPARE(VictoreenMu(110, 10), VictoreenMu(1, 10));
    // Without this the comparison above would also hold if both sides were 0.
    QVERIFY(VictoreenMu(1, 10) > 0);
    QCOMPARE(VictoreenMu(112, 10), 0.0);
    QCOMPARE(VictoreenMu(-1, 10), 0.0);
    QCOMPARE(VictoreenMu(100, 10), 0.0);
}

void TestAbsorption::chamberMuT()
{
    const QList<ICLength> chambers = {{"I0 17cm", "I0", 17, "cm"}, {"I1 31cm", "I1", 31, "cm"}};
    QList<ICGas> gases;
    gases << ICGas {"N2", {{"N2", 1.0}}};
    gases << ICGas {"N2 + Ar", {{"N2", 0.5}, {"Ar", 0.5}}};
    gases << ICGas {"He 0.3 atm", {{"He", 0.3}}};
    gases << ICGas {"none", {}};
    // Each part counts by its share: 17 * (0.5 * 0.0047925 + 0.5 * 0.118343) = 1.04665.
    QVERIFY(std::fabs(ChamberMuT(chambers, gases, 0, 1, 10) / 1.04665 - 1) < 5e-6);
    // The chamber index comes before the gas index: 1, 0 is the 31 cm chamber filled with N2.
    QCOMPARE(ChamberMuT(chambers, gases, 1, 0, 10), GasMuT(31, "N2", 10));
    QCOMPARE(ChamberMuT(chambers, gases, 0, 2, 8), 0.3 * GasMuT(17, "He", 8));
    QCOMPARE(ChamberMuT(chambers, gases, 0, 3, 8), 0.0);
    // three times the energy absorbs less
    QVERIFY(ChamberMuT(chambers, gases, 0, 1, 30) < ChamberMuT(chambers, gases, 0, 1, 10) / 10);
}

void TestAbsorption::chamberIndexOutOfRange()
{
    const QList<ICLength> chambers = {{"I0", "I0", 17, "cm"}};
    const QList<ICGas> gases = {ICGas {"N2", {{"N2", 1.0}}}};
    QCOMPARE(ChamberMuT(chambers, gases, 1, 0, 10), 0.0);
    QCOMPARE(ChamberMuT(chambers, gases, 0, 1, 10), 0.0);
    QCOMPARE(ChamberMuT(chambers, gases, -1, 0, 10), 0.0);
    // With empty lists even index 0 is past the end.
    QCOMPARE(ChamberMuT({}, {}, 0, 0, 10), 0.0);
}

void TestAbsorption::emptyTable()
{
    // Must be set before the load that prints the message. The test also fails if the message does
    // not come.
    QTest::ignoreMessage(QtDebugMsg, "Cannot open [nothing.txt]\n");
    LoadVictoreen(":/nothing.txt");
    // A failed load leaves no old coefficients behind, so even Ar, which absorbs at 10 keV, gives
    // 0.
    QCOMPARE(GasMuT(1, "Ar", 10), 0.0);
    // Puts the shared table back for whatever runs later in this process.
    LoadVictoreen();
    QVERIFY(GasMuT(1, "Ar", 10) > 0);
}

QTEST_APPLESS_MAIN(TestAbsorption)
#include "tst_absorption.moc"
