// The fluorescence-line table: what the built-in file yields, the series
// of one element, the lines of a window and near an energy with their
// thinning, the nearest line, and the per-element shown flags.
#include "sfluo/FluoDBase.h"

#include <QtTest>

// Checks FluoDBase by asking it for lines and comparing names or energies with expected values.
// Each slot ending in _data fills a table of rows, and Qt Test runs the slot of the same base name
// once per row. The shared db is only queried; the test that switches flags builds its own table,
// so the slots do not depend on their order. Thinning is also tried on handmade lines, where the
// distances can be chosen freely.
class TestFluoDBase : public QObject
{
    Q_OBJECT

private slots:
    void builtInTable();
    void series_data();
    void series();
    void linesNear_data();
    void linesNear();
    void linesInWindow();
    void nearestLine_data();
    void nearestLine();
    void dropCloseLines_data();
    void dropCloseLines();
    void elementSelected();

private:
    FluoDBase db;
};

// Keeps the order and any duplicates, so a comparison of two name lists also checks sequence and
// count, but not the energies.
static QStringList names(const QList<FluoLine> &lines)
{
    QStringList n;
    for (const FluoLine &l : lines)
        n << l.fullName;
    return n;
}

static FluoLine line(const QString &atom, int z, const QString &name, double keV)
{
    FluoLine l;
    l.selected = true;
    l.atomName = atom;
    l.z = z;
    l.lineName = name;
    l.energy = keV;
    l.fullName = atom + " " + name;
    return l;
}

// The shape of the table: which elements have which lines, no two lines at
// one energy, sorted, from Li Ka2 to U Kb.
void TestFluoDBase::builtInTable()
{
    const QList<FluoLine> &all = db.lines();
    QVERIFY(!all.isEmpty());
    QCOMPARE(all.first().fullName, QString("Li Ka2"));
    QCOMPARE(all.first().energy, 0.0543);
    QCOMPARE(all.last().fullName, QString("U Kb"));
    QCOMPARE(all.last().energy, 111.3);
    QMap<int, QStringList> of;
    for (int i = 0; i < all.size(); i++) {
        QVERIFY(all[i].selected);
        QCOMPARE(all[i].fullName, all[i].atomName + " " + all[i].lineName);
        if (i > 0)
            QVERIFY2(all[i - 1].energy < all[i].energy, qPrintable(all[i].fullName));
        // QMap keeps its keys sorted, so firstKey and lastKey below are the lowest and highest
        // atomic numbers found.
        of[all[i].z] << all[i].lineName;
    }
    QCOMPARE(of.firstKey(), 3);
    QCOMPARE(of.lastKey(), 92);
    // An element missing from the table gives an empty list from value(z) and fails here, so gaps
    // between 3 and 92 are noticed too.
    for (int z = 3; z <= 92; z++) {
        QStringList want;
        if (z < 10)
            want = {"Ka2"};
        else if (z < 13)
            want = {"Ka2", "Kb"};
        else if (z < 40)
            want = {"Ka2", "Ka1", "Kb"};
        else if (z == 43 || z == 85 || z == 89)
            want = {"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1"};
        else
            want = {"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2"};
        QStringList have = of.value(z);
        // The lines were gathered in energy order, where an element's L lines come before its K
        // lines. Sorting both lists by name leaves only the content to compare; a duplicate would
        // still fail.
        std::sort(have.begin(), have.end());
        std::sort(want.begin(), want.end());
        QVERIFY2(have == want, qPrintable(QString("Z %1: %2").arg(z).arg(have.join(' '))));
    }
}

void TestFluoDBase::series_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<bool>("l");
    QTest::addColumn<QList<double>>("energies");
    QTest::newRow("Fe K") << 26 << false << QList<double>{6.3908, 6.4038, 7.058};
    QTest::newRow("Fe L") << 26 << true << QList<double>{};
    QTest::newRow("Y has no L lines") << 39 << true << QList<double>{};
    QTest::newRow("Zr L") << 40 << true << QList<double>{2.0399, 2.0424, 2.1244, 2.2194};
    QTest::newRow("Ne K") << 10 << false << QList<double>{0.8486, 0.8579};
    QTest::newRow("no such element") << 93 << false << QList<double>{};
}

void TestFluoDBase::series()
{
    QFETCH(int, z);
    QFETCH(bool, l);
    QFETCH(QList<double>, energies);
    const QList<double> got = db.lineEnergiesOfAtom(z, l);
    // A failed QCOMPARE leaves the function, so the loop below never indexes past the shorter
    // list.
    QCOMPARE(got.size(), energies.size());
    for (int i = 0; i < got.size(); i++)
        QVERIFY(std::abs(got[i] - energies[i]) < 1e-12);
}

void TestFluoDBase::linesNear_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<double>("minDistance");
    QTest::addColumn<QStringList>("lines");
    // Half-width 0.178 keV; Fe Ka1 lies 0.013 keV above Fe Ka2 and goes,
    // Tb La1 and Dy La1 about 0.035 keV above their La2 stay.
    QTest::newRow("6.4 keV") << 6.4 << 0.02
                             << QStringList{"Tb La2", "Tb La1", "Pm Lb2", "Fe Ka2", "Eu Lb1",
                                            "Dy La2", "Mn Kb", "Dy La1"};
    // Same window as the row above, 6.222 to 6.578 keV; with distance 0 the only addition is Fe
    // Ka1.
    QTest::newRow("6.4 keV, nothing thinned")
        << 6.4 << 0.0
        << QStringList{"Tb La2", "Tb La1", "Pm Lb2", "Fe Ka2", "Fe Ka1", "Eu Lb1", "Dy La2",
                       "Mn Kb", "Dy La1"};
    QTest::newRow("negative energy") << -1.0 << 0.02 << QStringList{};
    QTest::newRow("zero: the lowest line lies beyond 50 eV") << 0.0 << 0.02 << QStringList{};
}

void TestFluoDBase::linesNear()
{
    QFETCH(double, keV);
    QFETCH(double, minDistance);
    QFETCH(QStringList, lines);
    QCOMPARE(names(db.linesNear(keV, minDistance)), lines);
}

// Both bounds are strict; the thinning keeps other elements' lines.
void TestFluoDBase::linesInWindow()
{
    // The bounds are taken from the table itself, so they equal line energies exactly and show
    // whether a line on the bound is left out.
    double lo = 0, hi = 0;
    for (const FluoLine &l : db.lines()) {
        if (l.fullName == "Fe Ka2")
            lo = l.energy;
        if (l.fullName == "Fe Kb")
            hi = l.energy;
    }
    const QStringList fe = names(db.linesInWindow(lo, hi, 0));
    QVERIFY(!fe.contains("Fe Ka2") && fe.contains("Fe Ka1") && !fe.contains("Fe Kb"));
    QVERIFY(fe.contains("Mn Kb") && fe.contains("Co Ka1"));
    // Counts the strict window independently; the sizes can agree only because distance 0 thins
    // nothing.
    int inside = 0;
    for (const FluoLine &l : db.lines())
        inside += lo < l.energy && l.energy < hi;
    QCOMPARE(fe.size(), inside);
    // Fe Ka2 at 6.3908 and Fe Ka1 at 6.4038 both lie inside, but they are 0.013 apart, under 0.02,
    // so only the lower one is kept.
    QCOMPARE(names(db.linesInWindow(6.39, 6.41, 0.02)), QStringList{"Fe Ka2"});
    // Reversed bounds give an empty list.
    QCOMPARE(names(db.linesInWindow(7, 6, 0)), QStringList{});
}

void TestFluoDBase::nearestLine_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<QString>("line");
    QTest::newRow("on a line") << 6.4038 << "Fe Ka1";
    QTest::newRow("exactly between two: the lower") << (6.3908 + 6.4038) / 2 << "Fe Ka2";
    QTest::newRow("below the table") << 0.0 << "Li Ka2";
    QTest::newRow("above the table") << 500.0 << "U Kb";
}

void TestFluoDBase::nearestLine()
{
    QFETCH(double, keV);
    QFETCH(QString, line);
    // The search takes an inclusive index range and returns an index into lines(); the last line
    // can be found only if n - 1 itself is searched.
    const int n = int(db.lines().size());
    QCOMPARE(db.lines().at(db.nearestLine(keV, 0, n - 1)).fullName, line);
}

void TestFluoDBase::dropCloseLines_data()
{
    QTest::addColumn<QList<FluoLine>>("in");
    QTest::addColumn<double>("minDistance");
    QTest::addColumn<QStringList>("kept");
    const FluoLine a1 = line("A", 1, "x1", 1.00), a2 = line("A", 1, "x2", 1.01),
                   a3 = line("A", 1, "x3", 1.015), b1 = line("B", 2, "y1", 1.005),
                   a4 = line("A", 1, "x4", 1.05);
    QTest::newRow("two close lines of the base's element both go")
        << QList<FluoLine>{a1, a2, a3, a4} << 0.02 << QStringList{"A x1", "A x4"};
    // x2 is 0.01 above x1 and goes although y1 lies between them, so comparing direct neighbours
    // alone would not be enough.
    QTest::newRow("another element between them stays")
        << QList<FluoLine>{a1, b1, a2} << 0.02 << QStringList{"A x1", "B y1"};
    QTest::newRow("close lines of two elements all stay")
        << QList<FluoLine>{b1, a2} << 0.02 << QStringList{"B y1", "A x2"};
    // x3 at 1.015 falls to x1. x5 at 1.03 is 0.015 from x3 but 0.03 from x1, the last kept line,
    // so it stays.
    QTest::newRow("a removed line is no base")
        << QList<FluoLine>{a1, a3, line("A", 1, "x5", 1.03)} << 0.02
        << QStringList{"A x1", "A x5"};
    QTest::newRow("no distance keeps all") << QList<FluoLine>{a1, a2} << 0.0
                                           << QStringList{"A x1", "A x2"};
}

void TestFluoDBase::dropCloseLines()
{
    QFETCH(QList<FluoLine>, in);
    QFETCH(double, minDistance);
    QFETCH(QStringList, kept);
    QCOMPARE(names(FluoDBase::dropCloseLines(in, minDistance)), kept);
}

void TestFluoDBase::elementSelected()
{
    FluoDBase d;
    // The element index counts from zero: 25 stands for Z 26, Fe.
    d.ElementSelected(false, 25);
    QStringList hidden;
    for (const FluoLine &l : d.lines())
        if (!l.selected)
            hidden << l.fullName;
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(hidden, (QStringList{"Fe Ka2", "Fe Ka1", "Fe Kb"}));
    d.ElementSelected(true, 25);
    for (const FluoLine &l : d.lines())
        QVERIFY(l.selected);
}

QTEST_GUILESS_MAIN(TestFluoDBase)
#include "tst_fluodbase.moc"
