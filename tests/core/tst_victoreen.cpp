/*
 * Checks the loader that fills the global VictoreenTable and VictoreenCount, from the built-in
 * resource and from test files. Each load replaces the former contents, so every slot that reads
 * the table loads it first. Besides exact rows, the tests compute the absorption C * l^3 - D * l^4
 * at the wavelength l = hc / energy, and check its sign and its distance from reference values.
 */
#include "core/Constants.h"
#include "core/Victoreen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

// The built-in edge and coefficient table and its loader.
class TestVictoreen : public QObject
{
    Q_OBJECT

private slots:
    void resourceNames_data();
    void resourceNames();
    void loadBuiltIn();
    void quotedRows_data();
    void quotedRows();
    void tableSanity();
    void nearXraylib();
    void commentsAndShortLines();
    void moreRowsThanTable();
    void missingFile();

private:
    // Exact comparison with 0 is right here, because empty rows and absent fields are stored as
    // plain zeros and not computed.
    static bool rowIsZero(const VictoreenRec &r);
    static QStringList builtInLines();
};

bool TestVictoreen::rowIsZero(const VictoreenRec &r)
{
    if (r.Z != 0)
        return false;
    for (int k = 0; k < 5; k++) {
        if (r.edge[k] != 0 || r.C[k] != 0 || r.D[k] != 0)
            return false;
    }
    return true;
}

// Gives an empty list if the resource cannot be opened; tableSanity then fails on the line count
// before it indexes a line.
QStringList TestVictoreen::builtInLines()
{
    QFile f(VictoreenResource);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

void TestVictoreen::resourceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(":name") << ":Victoreen1.txt";
    QTest::newRow(":/name") << ":/Victoreen1.txt";
}

void TestVictoreen::resourceNames()
{
    QFETCH(QString, name);
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
}

void TestVictoreen::loadBuiltIn()
{
    LoadVictoreen();
    // One heading line plus 92 elements. As the heading takes row 0, the row index equals the
    // atomic number, and the other tests rely on this when they index by Z.
    QCOMPARE(VictoreenCount, 93);
    QCOMPARE(VictoreenTable[29].edge[0], 8.98436029);
    QVERIFY(rowIsZero(VictoreenTable[0])); // the heading line
    for (int r = 93; r < VictoreenRows; r++)
        QVERIFY(rowIsZero(VictoreenTable[r]));
    for (int r = 1; r <= 92; r++)
        QCOMPARE(VictoreenTable[r].Z, r);
}

void TestVictoreen::quotedRows_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<QList<double>>("edges"); // K, LI, LII, LIII keV, M1 angstrom
    QTest::addColumn<QList<double>>("C");
    QTest::addColumn<QList<double>>("D");
    QTest::newRow("H") << 1 << QList<double> {0, 0, 0, 0, 0} << QList<double> {0.0127, 0, 0, 0, 0}
                       << QList<double> {0.00000466, 0, 0, 0, 0};
    QTest::newRow("N") << 7 << QList<double> {0.44, 0, 0, 0, 0} << QList<double> {2.05, 0, 0, 0, 0}
                       << QList<double> {0.0317, 0, 0, 0, 0};
    QTest::newRow("Ar") << 18 << QList<double> {3.203145994, 0.287, 0.246, 0.244, 0}
                        << QList<double> {40, 0, 0, 0, 0} << QList<double> {4.18, 0, 0, 0, 0};
    QTest::newRow("Cu") << 29 << QList<double> {8.98436029, 1.1, 0.954, 0.935, 0}
                        << QList<double> {176, 15.6, 0, 0, 0}
                        << QList<double> {48.3, 0.779, 0, 0, 0};
    QTest::newRow("I") << 53 << QList<double> {33.16858534, 5.188, 4.856, 4.558, 0}
                       << QList<double> {1120, 122, 99.6, 43, 12.4}
                       << QList<double> {1100, 27.1, 16.6, 5.19, 0.761};
    // An edge can be present without coefficients: W has a K edge, but its C and D for that region
    // are 0. For U this holds for every region.
    QTest::newRow("W") << 74 << QList<double> {69.496, 12.096, 11.539, 10.197, 4.374}
                       << QList<double> {0, 390, 338, 190, 65.3}
                       << QList<double> {0, 161, 129, 55.2, 11.9};
    QTest::newRow("U") << 92 << QList<double> {115.009, 21.762, 20.946, 17.158, 0}
                       << QList<double> {0, 0, 0, 0, 0} << QList<double> {0, 0, 0, 0, 0};
}

void TestVictoreen::quotedRows()
{
    QFETCH(int, Z);
    QFETCH(QList<double>, edges);
    QFETCH(QList<double>, C);
    QFETCH(QList<double>, D);
    LoadVictoreen();
    const VictoreenRec &r = VictoreenTable[Z];
    for (int k = 0; k < 5; k++) {
        QCOMPARE(r.edge[k], edges[k]);
        QCOMPARE(r.C[k], C[k]);
        QCOMPARE(r.D[k], D[k]);
    }
}

void TestVictoreen::tableSanity()
{
    const QStringList lines = builtInLines();
    QCOMPARE(lines.size(), 93);
    QCOMPARE(lines[0].simplified().split(' ').value(0), QString("="));
    for (int z = 1; z <= 92; z++) {
        const QStringList f = lines[z].simplified().split(' ');
        QCOMPARE(f.size(), 21);
        QCOMPARE(f[0], AtomList[z].symbol);
        QCOMPARE(f[1].toInt(), z);
        // every field is "=" or a positive number
        for (int i = 2; i < 21; i++) {
            // An absent value must be written as "=", which the loader stores as 0. A written 0 is
            // refused by the v > 0 check below.
            if (f[i] == "=")
                continue;
            bool ok = false;
            const double v = f[i].toDouble(&ok);
            QVERIFY2(ok && v > 0,
                     qPrintable(QString("%1 field %2: %3").arg(f[0]).arg(i).arg(f[i])));
        }
    }

    LoadVictoreen();
    const double hc = 12.398424360387684;
    for (int z = 1; z <= 92; z++) {
        const VictoreenRec &r = VictoreenTable[z];
        const QString el = AtomList[z].symbol;
        // K > LI > LII > LIII > M1 where present
        double above = 1e9;
        for (int k = 0; k < 5; k++) {
            // The first four edges are energies in keV, but M1 is a wavelength in angstrom and
            // must be converted before comparing. For W, 12.398 / 4.374 gives about 2.83 keV,
            // below the LIII edge at 10.197.
            const double e = (k < 4) ? r.edge[k] : (r.edge[4] > 0 ? hc / r.edge[4] : 0);
            if (e <= 0)
                continue;
            // The bound moves down only at edges that are present, so a gap in the row does not
            // upset the order check.
            QVERIFY2(e < above, qPrintable(QString("%1 edge %2").arg(el).arg(k)));
            above = e;
        }
        // absorption stays positive down to the lower end of every region it covers
        for (int k = 0; k < 4; k++) {
            if (r.C[k] == 0)
                continue;
            // The formula equals l^3 * (C - D * l), which falls below 0 once l exceeds C / D. The
            // longest wavelength, at the region's lower edge, is thus the worst case. For Cu above
            // K, l = 12.398 / 8.984 = 1.38 and 176 - 48.3 * 1.38 = 109.3. A region without a lower
            // edge is tested down to 0.1 keV.
            const double lower = (r.edge[k] > 0) ? r.edge[k] : 0.1;
            const double l = hc / lower;
            QVERIFY2(r.C[k] * l * l * l - r.D[k] * l * l * l * l > 0,
                     qPrintable(QString("%1 region %2").arg(el).arg(k)));
            if (r.edge[k] <= 0)
                break; // the region reaches down to 0: nothing lies below it
        }
    }
}

// Absorption from the table against xraylib's photo-absorption cross
// section, stored by the table's generator.
void TestVictoreen::nearXraylib()
{
    LoadVictoreen();
    QFile f(VELMAR_TEST_DIR "/victoreen/xraylib_photo.txt");
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    const double hc = 12.398424360387684;
    int points = 0;
    while (!in.atEnd()) {
        const QStringList p = in.readLine().simplified().split(' ');
        // Splitting an empty line still gives one empty string, so p[0] exists even before the
        // size is checked.
        if (p[0].startsWith('#') || p.size() < 4)
            continue;
        const int z = p[1].toInt();
        const double e = p[2].toDouble();
        const double ref = p[3].toDouble();
        QVERIFY(z > 0 && z <= 92 && e > 0 && ref > 0);
        QCOMPARE(AtomList[z].symbol, p[0]);
        const VictoreenRec &r = VictoreenTable[z];
        int k = 0;
        // Walks down the edges to the first one below the energy; its index selects the
        // coefficients. For Cu at 5 keV, 8.984 is too high and 1.1 is below, so k = 1 and C =
        // 15.6. An energy equal to an edge belongs to the region under it, and an absent edge,
        // stored as 0, ends the walk.
        while (k < 4 && !(e > r.edge[k]))
            k++;
        QVERIFY(k < 4);
        const double l = hc / e;
        const double mu = r.C[k] * l * l * l - r.D[k] * l * l * l * l;
        QVERIFY2(
            std::fabs(mu / ref - 1) < 0.05,
            qPrintable(QString("%1 at %2 keV: %3, xraylib %4").arg(p[0]).arg(e).arg(mu).arg(ref)));
        points++;
    }
    // Without this, a reference file with no usable lines would pass without a single comparison.
    QVERIFY(points >= 10);
}

void TestVictoreen::commentsAndShortLines()
{
    LoadVictoreen(VELMAR_TEST_DIR "/victoreen/commented.txt");
    QCOMPARE(VictoreenCount, 4);
    QVERIFY(rowIsZero(VictoreenTable[0]));
    QCOMPARE(VictoreenTable[1].Z, 1);
    QCOMPARE(VictoreenTable[1].C[0], 0.0127);
    // a line of three fields: the missing ones read as 0
    QCOMPARE(VictoreenTable[2].Z, 2);
    QCOMPARE(VictoreenTable[2].edge[0], 0.5);
    QCOMPARE(VictoreenTable[2].C[0], 0.0);
    // tabs separate fields; every column lands where it belongs
    const VictoreenRec &li = VictoreenTable[3];
    QCOMPARE(li.Z, 3);
    const double edges[] = {1.5, 1.1, 0.9, 0.8, 20};
    for (int k = 0; k < 5; k++) {
        QCOMPARE(li.edge[k], edges[k]);
        // The expected numbers all differ, C being 2, 4, 6, 8, 10 and D 3, 5, 7, 9, 11, so swapped
        // or shifted columns show up.
        QCOMPARE(li.C[k], 2.0 * k + 2);
        QCOMPARE(li.D[k], 2.0 * k + 3);
    }
    QVERIFY(rowIsZero(VictoreenTable[4]));
}

void TestVictoreen::moreRowsThanTable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath("long.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&f);
    // Writes 20 lines more than the table has rows; the loader must stop at the last row, and the
    // count must not exceed the array.
    for (int i = 0; i < VictoreenRows + 20; i++)
        out << "X " << i << " 1 = 2 3\n";
    // The file is closed before loading so that the buffered text has reached it when the loader
    // opens it.
    f.close();
    LoadVictoreen(f.fileName());
    QCOMPARE(VictoreenCount, VictoreenRows);
    QCOMPARE(VictoreenTable[VictoreenRows - 1].Z, VictoreenRows - 1);
}

void TestVictoreen::missingFile()
{
    // The full table is loaded first, so that the zeros found at the end prove that a failed load
    // clears it.
    LoadVictoreen();
    QCOMPARE(VictoreenCount, 93);
    // The expected message must be announced before the call that prints it. The text has to match
    // exactly, newline included, and the test fails if it never appears.
    QTest::ignoreMessage(QtDebugMsg, "Cannot open [Victoreen9.txt]\n");
    LoadVictoreen(":/Victoreen9.txt");
    QCOMPARE(VictoreenCount, 0);
    for (int r = 0; r < VictoreenRows; r++)
        QVERIFY(rowIsZero(VictoreenTable[r]));
}

QTEST_APPLESS_MAIN(TestVictoreen)
#include "tst_victoreen.moc"
