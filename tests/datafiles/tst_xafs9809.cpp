// The 9809 XAFS data file: headers, rows and the end patch of fixture runs
// compared with stored files byte for byte. VELMAR_WRITE_EXPECTED=1 writes
// the stored files anew (look at them before committing).
#include "datafiles/Xafs9809.h"

#include <QFile>
#include "support/ExpectedFiles.h"

#include <QtTest>

namespace {
// Start and end lie on either side of New Year, so a date taken from the wrong one differs in
// year, month and day.
const QDateTime Start(QDate(2026, 12, 31), QTime(14, 5));
const QDateTime End(QDate(2027, 1, 1), QTime(2, 40));

// A complete transmission header in eV. The tests change only what their case needs, so a new
// value here reaches nearly all stored headers.
Xafs9809::Header baseHeader()
{
    Xafs9809::Header h;
    h.headLine = "  9809     KivraSR";
    h.beamline = "BL9Q4";
    h.fileName = "Cu-foil_0001";
    h.comment = "Cu foil 5 um, room temperature";
    h.start = Start;
    h.ringCurrent = 449.94;
    h.crystalName = "Si(111)";
    h.crystalD = 3.1355316;
    // The angle of the first block's start, 8679 eV given in keV: about 13.17 degrees.
    h.initialAngle = Xafs9809::braggDeg(8.679, 3.1355316);
    h.measType = 2;
    h.modeName = "Transmission";
    // The sum of the block points below, 40 + 300 + 180 + 100; keep the two in step.
    h.points = 620;
    XafsBlockSet &b = h.blocks;
    b.unit = 0;
    b.blocks = 4;
    // Four blocks have five boundaries, so this list is one longer than the points.
    const double st[] = {8679, 8939, 9029, 9479, 10079};
    const int p[] = {40, 300, 180, 100};
    for (int i = 0; i < 5; i++)
        b.start[i] = st[i];
    for (int i = 0; i < 4; i++) {
        b.points[i] = p[i];
        b.dwell[i] = i == 3 ? 2.5 : 1;
        // The step follows from the boundaries: 260 eV over 40 points is 6.5 eV, and the next
        // block has 90 / 300 = 0.3 eV.
        b.step[i] = (st[i + 1] - st[i]) / p[i];
    }
    // modes and darks hold one entry for each of these columns.
    h.columns = 2;
    h.modes = {1, 2};
    h.darks = {12.5, 3.25};
    return h;
}

// Gives each channel its own numbers, so swapped channels or columns show in the stored files.
// ssd(3, 1000) has counts 1000, 1100, 1200 and rates 100.75, 101.75, 102.75; the darks rise with
// the channel as well.
Xafs9809::SSDColumns ssd(int chs, double base)
{
    Xafs9809::SSDColumns s;
    s.chs = chs;
    s.dwell = 2;
    for (int c = 0; c < chs; c++) {
        s.countsInROI << quint64(base + 100 * c);
        s.icrs << base / 10 + c + 0.75;
        s.darkCountsInROI << 0.5 * c;
        s.darkICRs << 1.25 + c;
    }
    return s;
}
} // namespace

class TestXafs9809 : public QObject
{
    Q_OBJECT

private slots:
    void headers_data();
    void headers();
    void angleStepGoesTheBlocksWay_data();
    void angleStepGoesTheBlocksWay();
    void rows();
    void wholeNumbers_data();
    void wholeNumbers();
    void patch();
    void fixWidth();
};

void TestXafs9809::headers_data()
{
    // The stored file's name also selects the changes made in headers(). transmission-ev.txt has
    // no branch there and takes the base header as it is.
    QTest::addColumn<QString>("kind");
    QTest::newRow("transmission, blocks in eV") << "transmission-ev.txt";
    QTest::newRow("fluorescence, blocks in degrees") << "fluorescence-deg.txt";
    QTest::newRow("SSD run, blocks in keV") << "ssd-kev.txt";
    QTest::newRow("blocks in angstrom") << "transmission-angstrom.txt";
}

void TestXafs9809::headers()
{
    QFETCH(QString, kind);
    Xafs9809::Header h = baseHeader();
    if (kind == "fluorescence-deg.txt") {
        // No ring-current sensor, a long crystal name and comment.
        h.ringCurrent = 0;
        h.crystalName = "Si(111)-long-name";
        h.comment = QString("Fe K fluorescence of a thin film, 45 deg incidence, Lytle detector with Mn filter ")
                    + "and more text";
        h.measType = 3;
        h.modeName = "Fluorescence";
        h.repetition = 2;
        XafsBlockSet &b = h.blocks;
        // Starts from an empty set, so none of the four eV blocks remains among the angle blocks.
        b = XafsBlockSet();
        b.unit = 3;
        b.blocks = 2;
        b.start[0] = 17.5;
        b.start[1] = 16.25;
        b.start[2] = 14.0;
        // Angles fall while the energy rises, so the steps are negative: 100 * -0.0125 leads from
        // 17.5 to 16.25, and 100 * -0.0225 on to 14.0.
        b.step[0] = -0.0125;
        b.step[1] = -0.0225;
        b.points[0] = 100;
        b.points[1] = 100;
        b.dwell[0] = 1;
        b.dwell[1] = 3;
        h.columns = 3;
        h.modes = {1, 3, 2};
        h.darks = {10, 0.0125, 123456.789};
    } else if (kind == "ssd-kev.txt") {
        h.measType = 3;
        h.modeName = "Fluorescence";
        h.ssdSection = true;
        // Two units of three channels with different bases, so the file shows which unit each
        // number came from.
        h.ssds = {ssd(3, 1000), ssd(3, 2000)};
        h.i0Dark = 20.5;
        XafsBlockSet &b = h.blocks;
        b.unit = 1;
        for (int i = 0; i < 5; i++)
            b.start[i] /= 1000;
    } else if (kind == "transmission-angstrom.txt") {
        XafsBlockSet &b = h.blocks;
        b.unit = 2;
        b.blocks = 1;
        // A falling wavelength is a rising energy, here from about 8.55 to 9.18 keV.
        b.start[0] = 1.45;
        b.start[1] = 1.35;
        b.points[0] = 100;
    }
    compareWithExpected(kind, joinedLines(Xafs9809::headerLines(h)));
}

void TestXafs9809::angleStepGoesTheBlocksWay_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("written");
    // The page's table holds the step of a falling block with either sign.
    QTest::newRow("falling, stored positive") << 17.5 << 16.25 << 0.0125 << "   -0.012500";
    QTest::newRow("falling, stored negative") << 17.5 << 16.25 << -0.0125 << "   -0.012500";
    // The sign comes from the two boundaries alone; only the size of the stored step is used.
    QTest::newRow("rising, stored negative") << 16.25 << 17.5 << -0.0125 << "    0.012500";
}

void TestXafs9809::angleStepGoesTheBlocksWay()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, stored);
    QFETCH(QString, written);
    Xafs9809::Header h = baseHeader();
    XafsBlockSet &b = h.blocks;
    b = XafsBlockSet();
    b.unit = 3;
    b.blocks = 1;
    b.start[0] = from;
    b.start[1] = to;
    b.step[0] = stored;
    b.points[0] = 100;
    b.dwell[0] = 1;
    const QStringList l = Xafs9809::headerLines(h);
    // The tenth header line is the first block's. Its step field is 12 wide and starts after 31
    // characters. value() gives an empty text if the header is shorter, so the comparison fails
    // instead of the access.
    QCOMPARE(l.value(9).mid(1 + 10 + 10 + 10, 12), written);
}

void TestXafs9809::rows()
{
    QStringList rows;
    Xafs9809::Row r;
    r.calcAngle = Xafs9809::braggDeg(8.979, 3.1355316);
    r.obsAngle = 12.7123456;
    r.dwell = 1;
    r.i0 = 123456;
    // One value for each way a number can come out: whole, fraction, negative, large with a
    // fraction, and nearly zero.
    r.further = {54321, 1234.5, -3, 1.5e7 + 0.5, 0.5e-10};
    rows << Xafs9809::rowText(r);
    // An energy the crystal cannot reflect, a negative I0.
    r.calcAngle = Xafs9809::braggDeg(1.0, 3.1355316);
    // r is not reset, so the other fields carry over from the row above. At 1 keV the wavelength
    // of 12.4 angstrom exceeds twice the lattice spacing, 6.27, and no angle exists; the row is
    // written all the same.
    r.i0 = -42;
    rows << Xafs9809::rowText(r);
    // SSD units with a further detector beside them.
    r = Xafs9809::Row();
    r.calcAngle = 12.5;
    r.obsAngle = 12.5;
    r.dwell = 2;
    r.i0 = 99999;
    // The units differ in their number of channels, so a row cannot be laid out from the first
    // unit's count alone.
    r.ssds = {ssd(3, 1000), ssd(2, 5)};
    r.further = {777};
    rows << Xafs9809::rowText(r);
    // With the additional information.
    r = Xafs9809::Row();
    r.calcAngle = 13.1;
    r.obsAngle = 13.2;
    r.dwell = 0.5;
    r.i0 = 1;
    r.addInfo = true;
    r.thPulse = 131000;
    r.keV = 8.679;
    r.encDeg = 13.2;
    // Both energies are derived from their angles with the same crystal: 13.2 degrees gives about
    // 8.66 keV, 13.1 about 8.72.
    r.encKeV = Xafs9809::keVOfDeg(13.2, 3.1355316);
    r.pmDeg = 13.1;
    r.pmKeV = Xafs9809::keVOfDeg(13.1, 3.1355316);
    r.thTargetPulse = 131000;
    rows << Xafs9809::rowText(r);
    compareWithExpected("rows.txt", joinedLines(rows));
}

void TestXafs9809::wholeNumbers_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 1234.0 << "      1234";
    QTest::newRow("fraction") << 1234.5 << "    1234.5";
    // Longer than the ten columns, the text is not cut and keeps a leading space, so it stays
    // apart from the column before it.
    QTest::newRow("large fraction") << 1234567.5 << " 1.23457e+06";
    QTest::newRow("negative") << -42.0 << "       -42";
    // Whole, but 2 to the power of 32 no longer fits a 32-bit integer, so it is written with six
    // significant digits like a large fraction.
    QTest::newRow("beyond 32 bits") << 4294967296.0 << " 4.29497e+09";
}

void TestXafs9809::wholeNumbers()
{
    QFETCH(double, v);
    QFETCH(QString, text);
    QCOMPARE(Xafs9809::wholeNumber(v), text);
}

// Only header lines 2, 4 and 6 are patched: a placeholder in the comment
// stays, and so does one in a row.
void TestXafs9809::patch()
{
    Xafs9809::Header h = baseHeader();
    // Holds both placeholders and the word Points, so a patch that searched the whole text would
    // damage it.
    h.comment = "keep %001% and %002% here; Points";
    QStringList lines = Xafs9809::headerLines(h);
    Xafs9809::Row r;
    r.i0 = 10;
    lines << Xafs9809::rowText(r) + " %001% Points";
    // A count of -1 keeps the points that the header already has.
    const QStringList once = Xafs9809::patchedLines(lines, End, 450.25, -1);
    compareWithExpected("patched.txt", joinedLines(once));
    QCOMPARE(once[2], lines[2]);
    QCOMPARE(once.last(), lines.last());
    // A second patch changes nothing more; points replace the count.
    QCOMPARE(Xafs9809::patchedLines(once, End.addSecs(3600), 1, -1), once);
    // The count can still be replaced after the first patch, when the placeholders are gone.
    const QStringList counted = Xafs9809::patchedLines(once, End, 450.25, 1234);
    QVERIFY(counted[5].endsWith("Points= 1234"));
    QCOMPARE(Xafs9809::patchedLines({}, End, 1, 5), QStringList());
}

void TestXafs9809::fixWidth()
{
    // Longer texts lose their end and shorter ones get spaces behind, so the next column keeps its
    // place.
    QCOMPARE(Xafs9809::fixWidth("Cu-foil", 5), QString("Cu-fo"));
    QCOMPARE(Xafs9809::fixWidth("Cu", 5), QString("Cu   "));
}

QTEST_GUILESS_MAIN(TestXafs9809)
#include "tst_xafs9809.moc"
