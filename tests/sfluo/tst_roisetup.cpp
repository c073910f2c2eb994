// The automatic ROI rules: defaults, ROI set-up files of every keyword form
// (case, order of the symbols, comments, CRLF), loads that add to earlier
// ones, lines refused for an unknown element, unreadable files.
#include "sfluo/FluoDBase.h"
#include "sfluo/RoiSetup.h"

#include <QSignalSpy>
#include <QtTest>

class TestRoiSetup : public QObject
{
    Q_OBJECT

private slots:
    void roi_data();
    void roi();
    void refusalsLogged();
    void edgeCode_data();
    void edgeCode();

private:
    // Source of the expected values: the windows are computed from the lowest line it lists for
    // the atom and series.
    FluoDBase db;
};

static QString fixture(const QString &name)
{
    return QString(VELMAR_TEST_DIR "/roisetup/") + name;
}

void TestRoiSetup::roi_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("edge");
    QTest::addColumn<double>("start"); // offsets from the series' lowest line
    QTest::addColumn<double>("end");
    // NaN marks these rows since any real number could be an offset. It never equals itself, so
    // roi() tests it with qIsNaN.
    const double none = qQNaN(); // no line of the series: 0 to 30 keV
    const QStringList no;
    QTest::newRow("defaults, Fe K") << no << 26 << 0 << -0.5 << 0.5;
    QTest::newRow("defaults, Zr LIII") << no << 40 << 3 << -0.5 << 0.5;
    QTest::newRow("Fe has no L lines") << no << 26 << 1 << none << none;
    QTest::newRow("edge 4 counts as K") << no << 26 << 4 << -0.5 << 0.5;
    QTest::newRow("Fe inside Mn to Ni") << QStringList{"mn-ni.roi"} << 26 << 0 << -0.3 << 0.4;
    // The upper symbol is exclusive: Mn to Ni covers atoms 25, 26 and 27, and 28 falls back to the
    // defaults.
    QTest::newRow("Ni itself excluded") << QStringList{"mn-ni.roi"} << 28 << 0 << -0.5 << 0.5;
    QTest::newRow("symbols either way, any case") << QStringList{"ni-mn-lower.roi"} << 26 << 0
                                                  << -0.3 << 0.4;
    // Both files cover Mn. The rule loaded first wins, so the window stays -0.3 to 0.4 although
    // the second file was read later.
    QTest::newRow("the first file's rule stays")
        << QStringList{"mn-ni.roi", "crlf-mixed.roi"} << 25 << 0 << -0.3 << 0.4;
    QTest::newRow("a later file adds rules")
        << QStringList{"mn-ni.roi", "crlf-mixed.roi"} << 22 << 0 << -0.1 << 0.1;
    QTest::newRow("equal symbols add nothing; new K defaults")
        << QStringList{"crlf-mixed.roi"} << 26 << 0 << -1.0 << 1.0;
    QTest::newRow("another series letter never applies")
        << QStringList{"crlf-mixed.roi"} << 29 << 0 << -1.0 << 1.0;
    QTest::newRow("L defaults stay") << QStringList{"crlf-mixed.roi"} << 40 << 3 << -0.5 << 0.5;
    QTest::newRow("an unknown symbol makes no rules")
        << QStringList{"unknown-symbol.roi"} << 26 << 0 << -0.5 << 0.5;
    QTest::newRow("an unreadable file changes nothing")
        << QStringList{"mn-ni.roi", "missing.roi"} << 26 << 0 << -0.3 << 0.4;
    // Atom 27 is the last one inside the range, and loading its rule again does not change the
    // window.
    QTest::newRow("the same file twice") << QStringList{"mn-ni.roi", "mn-ni.roi"} << 27 << 0
                                         << -0.3 << 0.4;
}

void TestRoiSetup::roi()
{
    QFETCH(QStringList, files);
    QFETCH(int, z);
    QFETCH(int, edge);
    QFETCH(double, start);
    QFETCH(double, end);
    RoiSetup r;
    for (const QString &f : files)
        r.loadSetupFromFile(fixture(f));
    // Edges 1 to 3 select the L lines, while 0 and 4 select the K lines.
    const QList<double> lines = db.lineEnergiesOfAtom(z, edge >= 1 && edge <= 3);
    // Must come before the check for lines, because these rows are about a series without any.
    if (qIsNaN(start)) {
        QCOMPARE(r.roiStartKeV(z, edge), 0.0);
        QCOMPARE(r.roiEndKeV(z, edge), 30.0);
        return;
    }
    QVERIFY(!lines.isEmpty());
    QCOMPARE(r.roiStartKeV(z, edge), lines[0] + start);
    QCOMPARE(r.roiEndKeV(z, edge), lines[0] + end);
    // The comparisons above take both sides from line energies, so a wrong energy could cancel
    // out. Fixed numbers catch that: the lowest Fe K line is 6.3908 keV, and half a keV either way
    // gives 5.8908 and 6.8908.
    if (z == 26 && edge == 0 && files.isEmpty()) {
        QCOMPARE(r.roiStartKeV(z, edge), 5.8908);
        QCOMPARE(r.roiEndKeV(z, edge), 6.8908);
    }
}

// A line with an unknown symbol (also a symbol in the wrong case) is
// refused and told with its text; a file that cannot be opened is told; an
// empty name does nothing.
void TestRoiSetup::refusalsLogged()
{
    RoiSetup r;
    // The spy is never cleared, so the sizes below are running totals: two refused lines, then one
    // missing file, then nothing more for the empty name.
    QSignalSpy log(&r, &RoiSetup::LogMsg);
    r.loadSetupFromFile(fixture("unknown-symbol.roi"));
    QCOMPARE(log.size(), 2);
    QVERIFY(log[0][0].toString().contains("[ROI Xx Fe K -1 1]"));
    QVERIFY(log[1][0].toString().contains("[ROI fe Co K -1 1]"));
    // Refused lines do not end the load: the file's one good line still makes its rule, for atom
    // 27 alone.
    QCOMPARE(r.rules().size(), 1);
    QCOMPARE(r.rules()[0]->atom, 27);
    QCOMPARE(r.rules()[0]->edge, 1);
    r.loadSetupFromFile(fixture("missing.roi"));
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[2][0].toString(),
             QString("Cannot open ROI setup file [%1]: it does not exist").arg(fixture("missing.roi")));
    r.loadSetupFromFile("");
    QCOMPARE(log.size(), 3);
}

// K gives 0 and L gives 1 in either case; other text, even LIII or an empty string, gives 2. These
// codes are not the edge numbers passed to roiStartKeV, where 2 still means an L edge.
void TestRoiSetup::edgeCode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::newRow("K") << "K" << 0;
    QTest::newRow("k") << "k" << 0;
    QTest::newRow("l") << "l" << 1;
    QTest::newRow("LIII") << "LIII" << 2;
    QTest::newRow("empty") << "" << 2;
}

void TestRoiSetup::edgeCode()
{
    QFETCH(QString, item);
    QFETCH(int, code);
    QCOMPARE(RoiEdgeCode(item), code);
}

// Nothing here uses widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRoiSetup)
#include "tst_roisetup.moc"
