// Block files: a block table written to a block parameter file and read
// back into the Measurement page; the kind of a file by its first line;
// the block section of stored 9809 files (fixtures in blockfiles/): an
// energy axis read in keV, an angle axis in degrees, twenty blocks into
// fifteen rows.
#include "mainwindow/MainWindow.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "xafs/BlockFile.h"
#include "xafs/BlockMath.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextStream>
#include <QtTest>

#include <memory>

namespace {
// The macro must expand to a string literal, since it is joined with the folder name at compile
// time. The closing slash lets a file name be appended directly.
const QString Fixtures = VELMAR_TEST_DIR "/blockfiles/";
// The spacing d in hc / (2 d sin theta), needed wherever angles and energies are converted into
// each other.
constexpr double D = 3.13553;

// The unit is the one the table is wanted in, not the one of the file: 0 is eV, 1 keV and 3
// degrees.
BlockTableText read9809(const QString &name, int unit)
{
    QFile f(Fixtures + name);
    // A fixture that cannot be opened gives an empty table, so the failure appears in the
    // comparisons of the calling test.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    return BlockFile::read9809(in, unit, D);
}
} // namespace

// The tests share one main window and run in the order of their declaration, so the table keeps
// what the test before left in it. Tests that depend on the table therefore set unit, block count
// and texts themselves before they load a file.
class TestBlockFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void kindOfAFile_data();
    void kindOfAFile();
    void energyAxisReadInKeV();
    void angleAxisReadInDegrees();
    void twentyBlocksFillFifteenRows();
    void tableRoundTrip();
    void filesTheTableCannotMeasure_data();
    void filesTheTableCannotMeasure();
    void namesOfTheFiles();

private:
    // Members are destroyed in reverse order, so the window declared last goes before the
    // directories, even if cleanupTestCase() did not run.
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir config;
    std::unique_ptr<MainWindow> mw;
};

void TestBlockFiles::initTestCase()
{
    // Drops the messages that Qt and the window log, which keeps them out of the test output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Must be set before the window is created, so that configuration looked up through this
    // variable lands in the temporary directory and not in the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
}

void TestBlockFiles::cleanupTestCase()
{
    // The window was given the path of the work directory, so it is taken down first.
    mw.reset();
    tmp.reset();
}

void TestBlockFiles::kindOfAFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("kind");
    QTest::newRow("9809 head") << "   9809     KivraSR  BL9Q4" << int(BFT_9809);
    // The number decides wherever it stands in the line, even behind an "N" that would otherwise
    // begin a parameter file.
    QTest::newRow("9809 anywhere") << "N 9809" << int(BFT_9809);
    QTest::newRow("parameters") << "N 4" << int(BFT_PRM);
    // An existing file with nothing in it counts as a parameter file; a missing one is BFT_NONE,
    // as checked at the end of kindOfAFile().
    QTest::newRow("empty") << "" << int(BFT_PRM);
}

void TestBlockFiles::kindOfAFile()
{
    QFETCH(QString, first);
    QFETCH(int, kind);
    const QString name = tmp->filePath("kind.txt");
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The added second line holds no 9809, so the answer rests on the first line. For the empty
    // row nothing is written and the file has zero bytes.
    f.write(first.toUtf8() + (first.isEmpty() ? "" : "\nB 0 1 2 3\n"));
    // Closing flushes the text to disk before type() opens the file by its name.
    f.close();
    QCOMPARE(int(BlockFile::type(name)), kind);
    QCOMPARE(int(BlockFile::type(tmp->filePath("none.txt"))), int(BFT_NONE));
}

void TestBlockFiles::energyAxisReadInKeV()
{
    const BlockTableText t = read9809("energy-axis.dat", 1);
    QCOMPARE(t.count, 4);
    QCOMPARE(t.start[0], QString("8.679"));
    QCOMPARE(t.start[3], QString("9.479"));
    // Four blocks have five boundaries: the entry behind the last start is the end of block 4.
    QCOMPARE(t.start[4], QString("10.079"));
    // Another unit than the file's: the steps follow from the points.
    QCOMPARE(t.step[1], QString("0"));
    QCOMPARE(t.points[1], QString("300"));
    QCOMPARE(t.dwell[3], QString("2.5"));
    // Null, not just empty: entries behind the end boundary were never filled.
    QVERIFY(t.start[5].isNull());
}

void TestBlockFiles::angleAxisReadInDegrees()
{
    const BlockTableText t = read9809("angle-axis.dat", 3);
    QCOMPARE(t.count, 2);
    QCOMPARE(t.start[0], QString("17.5"));
    QCOMPARE(t.start[1], QString("16.25"));
    QCOMPARE(t.start[2], QString("14"));
    // In the file's own unit the step is kept with its sign: (16.25 - 17.5) / 100 points = -0.0125
    // degrees.
    QCOMPARE(t.step[0], QString("-0.0125"));
    QCOMPARE(t.dwell[1], QString("3"));
    QCOMPARE(t.points[0], QString("100"));
    // The same file in eV: hc / (2 d sin theta).
    const BlockTableText e = read9809("angle-axis.dat", 0);
    // The expected energy, about 6575 eV, goes through a text of six significant digits because
    // the table holds its boundaries as such texts. The unrounded number would not compare equal.
    QCOMPARE(e.start[0].toDouble(), QString::number(BlockMath::fromKeV(0, BlockMath::toKeV(3, 17.5, D), D), 'g', 6).toDouble());
    QCOMPARE(e.step[0], QString("0"));
}

void TestBlockFiles::twentyBlocksFillFifteenRows()
{
    const BlockTableText t = read9809("twenty-blocks.dat", 3);
    // The count is cut to the rows of the table, so callers can use it as an index limit.
    QCOMPARE(t.count, 15);
    QCOMPARE(t.start[14], QString("16.5"));
    // The end boundary comes only with the declared last row.
    QVERIFY(t.start[15].isNull());
}

void TestBlockFiles::filesTheTableCannotMeasure_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    QTest::newRow("huge points") << "huge-points.prm"
                                 << "at its line 4: The points [99999999999] of block 2 must be 1 to 1999.";
    QTest::newRow("negative points") << "negative-points.prm"
                                     << "at its line 3: The points [-5] of block 1 must be 1 to 1999.";
    // "nan" can be read as a floating point number, so a successful conversion alone does not
    // prove a usable time.
    QTest::newRow("a dwell time that is no number (CRLF)")
        << "nan-dwell.prm"
        << "at its line 3: The measurement time [nan] of block 1 must be above 0 and at most "
           "2147.483647 s.";
    QTest::newRow("a dwell time no counter takes")
        << "endless-dwell.prm"
        << "at its line 3: The measurement time [1000000000] of block 1 must be above 0 and at "
           "most 2147.483647 s.";
}

// A block file with a row the table cannot measure is refused with the
// line and the reason; the table stays as it was and its totals hold.
void TestBlockFiles::filesTheTableCannotMeasure()
{
    QFETCH(QString, file);
    QFETCH(QString, told);
    mw->SelBLKUnit->setCurrentIndex(0);
    // One block uses two boundaries, hence the two start texts below.
    mw->ChangeBLKs(1);
    mw->BLKstart[0]->setText("7000");
    mw->BLKstart[1]->setText("7100");
    mw->BLKpoints[0]->setText("20");
    mw->BLKdwell[0]->setText("1");
    // Brings BLKTotalPoints up to date with the texts just set. The reference values are taken
    // after it, as recalculating may also rewrite the texts.
    mw->ReCalcBLKs();
    const QString before = mw->BLKstart[0]->text() + mw->BLKpoints[0]->text();
    const int total = mw->BLKTotalPoints;
    mw->SelectedRBFN(Fixtures + file);
    // Only the end of the message is compared; what stands before "at its line" is left open.
    QVERIFY2(mw->statusbar->currentMessage().endsWith(told),
             qPrintable(mw->statusbar->currentMessage()));
    QCOMPARE(mw->BLKstart[0]->text() + mw->BLKpoints[0]->text(), before);
    QCOMPARE(mw->SelBLKs->value(), 1);
    QCOMPARE(mw->BLKTotalPoints, total);
}

// Written and read back through the page: boundaries, points, dwell times
// and the unit come back; the steps follow from the points.
void TestBlockFiles::tableRoundTrip()
{
    mw->SelBLKUnit->setCurrentIndex(0);
    mw->ChangeBLKs(3);
    const QStringList starts = {"8700", "8950", "9050", "9500"};
    const QStringList points = {"50", "200", "90"};
    const QStringList dwells = {"1", "2", "0.5"};
    for (int i = 0; i < 4; i++)
        mw->BLKstart[i]->setText(starts[i]);
    for (int i = 0; i < 3; i++) {
        // Step 0 lets the points decide: block 1 gets (8950 - 8700) / 50 = 5 eV, block 2 gets 100
        // / 200 = 0.5 eV.
        mw->BLKstep[i]->setText("0");
        mw->BLKpoints[i]->setText(points[i]);
        mw->BLKdwell[i]->setText(dwells[i]);
    }
    mw->ReCalcBLKs();
    // The reference is what the page shows after recalculating, not the texts typed in, because
    // the page formats them anew.
    QStringList shown, steps;
    for (int i = 0; i < 4; i++)
        shown << mw->BLKstart[i]->text();
    for (int i = 0; i < 3; i++)
        steps << mw->BLKstep[i]->text() << mw->BLKpoints[i]->text() << mw->BLKdwell[i]->text();

    // The name is given with .txt but the file is written as .prm: the slot replaces the suffix.
    mw->SelectedWBFN(tmp->filePath("blocks.txt"));
    const QStringList lines = readLines(tmp->filePath("blocks.prm"));
    QCOMPARE(lines.mid(0, 2), QStringList({"N 3", "U 0"}));
    // Two head lines and sixteen "B" lines, 0 to 15, are written however many blocks are in use.
    QCOMPARE(lines.size(), 2 + 16);
    QVERIFY(lines.last().startsWith("B 15 "));

    // Another table, then the file back.
    mw->SelBLKUnit->setCurrentIndex(1);
    // Block count, unit and dwell times now differ from the file, so a value that the reading does
    // not restore fails below.
    mw->ChangeBLKs(5);
    for (int i = 0; i < 3; i++)
        mw->BLKdwell[i]->setText("9");
    mw->SelectedRBFN(tmp->filePath("blocks.prm"));
    // Count and unit are held twice, in the window's members and in the widgets, and both must
    // follow the file.
    QCOMPARE(mw->BlockCount, 3);
    QCOMPARE(mw->SelBLKs->value(), 3);
    QCOMPARE(mw->BlockUnit, 0);
    QCOMPARE(mw->SelBLKUnit->currentIndex(), 0);
    QStringList back, backSteps;
    for (int i = 0; i < 4; i++)
        back << mw->BLKstart[i]->text();
    for (int i = 0; i < 3; i++)
        backSteps << mw->BLKstep[i]->text() << mw->BLKpoints[i]->text() << mw->BLKdwell[i]->text();
    QCOMPARE(back, shown);
    QCOMPARE(backSteps, steps);

    // A stored 9809 file through the same slot.
    mw->SelBLKUnit->setCurrentIndex(1);
    mw->SelectedRBFN(Fixtures + "energy-axis.dat");
    QCOMPARE(mw->BlockCount, 4);
    // Compared as a number, and the points below trimmed, because the page pads its texts.
    QCOMPARE(mw->BLKstart[4]->text().toDouble(), 10.079);
    QCOMPARE(mw->BLKpoints[2]->text().trimmed(), QString("180"));
}

void TestBlockFiles::namesOfTheFiles()
{
    // ".dat" is added unless the name already ends in it; another suffix is kept in front, as in
    // "sample.txt.dat".
    for (const auto &[given, shown] : QList<QPair<QString, QString>>{
             {"sample", "sample.dat"}, {"sample.dat", "sample.dat"}, {"sample.txt", "sample.txt.dat"}}) {
        mw->SelectedNDFN(tmp->filePath(given));
        QCOMPARE(mw->EditDFName->text(), tmp->filePath(shown));
    }
}

QTEST_MAIN(TestBlockFiles)
#include "tst_blockfiles.moc"
