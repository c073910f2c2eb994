/*
 * Checks that points reaching a TuningTable from calls, files, the edit window or condition lines
 * come out sorted by energy, and that dTh1At() interpolates between them. Most tests fill a table
 * by one of these ways and compare pointsOf() with the expected pairs. The constructor already
 * reads a start-up file from the working directory, so init() must have changed that directory
 * before a table is built, and cleanup() changes it back. Ok in the edit window reads the cells
 * back as text, so their rounding and their rules for bad input reach the table.
 */
#include "beamline/TuneTable.h"
#include "beamline/TuningTable.h"
#include "core/FDGroup.h"
#include "core/LazyFileDialog.h"
#include "core/SelectLoadFileDialog.h"
#include "core/SelectSaveFileDialog.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The delta-theta-1 tuning table: interpolation, table files, the edit
// window and the full-condition lines. Every test runs in its own empty
// working directory, so the start-up file is not found unless written.
class TestTuningTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and, for the data-driven ones,
    // around each row.
    void init();
    void cleanup();

    void interpolation_data();
    void interpolation();
    void loadAwkwardFile();
    void notFiniteIsNoNumber();
    void startupFileAndFailedLoads();
    void loadTwiceThenSave();
    void editWindowOk();
    void editWindowCancel();
    void fullDumpRoundTrip();
    void fullRestore_data();
    void fullRestore();
    void dialogs();
    void japaneseTexts();

private:
    // The label is padded with blanks up to the colon, and FullRestore() takes only this exact
    // form; see the row "unpadded label".
    static QString key() { return "Delta Theta 1 Tuning Table                  : "; }
    static QString read(const QString &path);
    static void write(const QString &path, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> dir;
    QString oldDir;
};

using Points = QList<QPair<double, int>>;

// Keeps the order in which the table holds the points, so the comparisons check the sorting as
// well.
static Points pointsOf(const TuningTable &t)
{
    Points list;
    for (const TuneTablePoint &p : t.points())
        list << qMakePair(p.energy, p.dTh1);
    return list;
}

QString TestTuningTable::read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty text, which a comparison cannot tell from an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestTuningTable::write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the bytes are on disk when the helper
    // returns.
    f.write(bytes);
}

void TestTuningTable::init()
{
    oldDir = QDir::currentPath();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir::setCurrent(dir->path()));
}

void TestTuningTable::cleanup()
{
    // The process leaves the folder before it is removed, since some systems refuse to delete a
    // current directory.
    QDir::setCurrent(oldDir);
    dir.reset();
}

void TestTuningTable::interpolation_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("keV");
    QTest::addColumn<int>("dth1");

    const Points two {{7.0, 100}, {8.0, 200}};
    QTest::newRow("between") << two << 7.5 << 150;
    // Outside the table the nearest end value holds; nothing is extrapolated.
    QTest::newRow("below first") << two << 6.0 << 100;
    QTest::newRow("at first") << two << 7.0 << 100;
    QTest::newRow("at last") << two << 8.0 << 200;
    QTest::newRow("above last") << two << 9.0 << 200;
    QTest::newRow("added in reverse order") << Points {{8.0, 200}, {7.0, 100}} << 7.5 << 150;
    // From 8 to 10 the value falls from 200 to 0. At 9.5 three quarters of the way is done, which
    // leaves 50.
    QTest::newRow("three points, second segment")
        << Points {{7.0, 100}, {8.0, 200}, {10.0, 0}} << 9.5 << 50;
    // Halfway between 100 and 99 is 99.5; the fraction is cut off, not rounded. The next row shows
    // that the cut goes toward zero, as -99.5 gives -99.
    QTest::newRow("99.5 truncated") << Points {{7.0, 100}, {8.0, 99}} << 7.5 << 99;
    QTest::newRow("-99.5 truncated toward zero") << Points {{7.0, -100}, {8.0, -99}} << 7.5 << -99;
    QTest::newRow("one point, below") << Points {{7.0, 42}} << 1.0 << 42;
    QTest::newRow("one point, above") << Points {{7.0, 42}} << 30.0 << 42;
    // An empty table gives 0, which is also a possible real value; isAvailable() tells the two
    // apart.
    QTest::newRow("empty") << Points {} << 7.0 << 0;
    // The pair at 7.0 has no width, so dividing by it would give no usable number. The segment
    // from the second 7.0 to 8.0 gives 150.
    QTest::newRow("equal energies, no division")
        << Points {{7.0, 100}, {7.0, 100}, {8.0, 200}} << 7.5 << 150;
    QTest::newRow("last two equal") << Points {{7.0, 100}, {8.0, 300}, {8.0, 300}} << 8.0 << 300;
    // The difference of the values is 4000000000, beyond a 32-bit int. Three quarters of it added
    // to -2000000000 gives 1000000000.
    QTest::newRow("values spanning more than an int")
        << Points {{7.0, -2000000000}, {8.0, 2000000000}} << 7.75 << 1000000000;
}

void TestTuningTable::interpolation()
{
    QFETCH(Points, points);
    QFETCH(double, keV);
    QFETCH(int, dth1);

    TuningTable t;
    // Holds only because the folder has no start-up file; its points would otherwise mix with
    // those of the row.
    QVERIFY(!t.isAvailable());
    for (const auto &p : points)
        t.addAPoint(p.first, p.second);
    QCOMPARE(t.isAvailable(), !points.isEmpty());
    QCOMPARE(t.dTh1At(keV), dth1);
}

void TestTuningTable::loadAwkwardFile()
{
    // CRLF line ends, blank lines, an indented comment, a one-field line, a
    // word for the energy, a real for the value and no final line end.
    TuningTable t;
    t.addAPoint(20.0, 1); // replaced by the file
    t.loadTableFile(VELMAR_TEST_DIR "/tunetables/awkward.txt");
    QCOMPARE(pointsOf(t), (Points {{-1.0, -5}, {0.0, 50}, {6.5, 200}, {7.5, 0}, {8.0, 300}, {9.0, 900}}));
    // Comment lines are kept apart from the points, and the blanks in front of the indented one
    // are gone.
    QCOMPARE(t.commentLines(), (QStringList {"# Tuning table for Si(111)", "# indented comment"}));
}

void TestTuningTable::notFiniteIsNoNumber()
{
    // "nan" would make every interpolation next to it fail.
    write("table.txt", "7 100\nnan 5\n8 200\n");
    TuningTable t;
    t.loadTableFile("table.txt");
    // An energy that is no finite number is read as 0 while its value is kept, so the "nan" line
    // becomes the first point. 7.5 then still lies between 7 and 8.
    QCOMPARE(pointsOf(t), (Points {{0.0, 5}, {7.0, 100}, {8.0, 200}}));
    QCOMPARE(t.dTh1At(7.5), 150);
    t.EditedTuneTable(); // no window yet: nothing edited
    QCOMPARE(pointsOf(t), (Points {{0.0, 5}, {7.0, 100}, {8.0, 200}}));

    t.ShowTuneTable();
    t.TTWindow->TTable->item(2, 0)->setText("inf");
    t.TTWindow->OkB->click();
    // Two lines go: "inf" counts as energy 0, and the window's Ok drops lines of energy 0. The
    // untouched point {0, 5} falls under the same rule, though a file may bring it in.
    QCOMPARE(pointsOf(t), (Points {{7.0, 100}}));
}

void TestTuningTable::startupFileAndFailedLoads()
{
    // Must be written before the table is built, because the constructor reads it.
    write("TuningTable.txt", "8 200\n7 100\n");
    TuningTable t;
    QCOMPARE(pointsOf(t), (Points {{7.0, 100}, {8.0, 200}}));

    // Files that cannot be read or written leave the table as it was.
    t.loadTableFile("missing.txt");
    QCOMPARE(pointsOf(t), (Points {{7.0, 100}, {8.0, 200}}));
    QVERIFY(QDir().mkdir("adir"));
    // A folder cannot be opened for writing, which makes the save fail.
    t.saveTableFile("adir");
    QVERIFY(QFileInfo("adir").isDir());
    QCOMPARE(pointsOf(t), (Points {{7.0, 100}, {8.0, 200}}));
}

void TestTuningTable::loadTwiceThenSave()
{
    write("table.txt", "# first\n7.123456789 100\n1e-7 -3\n# second\n");
    TuningTable t;
    t.loadTableFile("table.txt");
    t.loadTableFile("table.txt");
    QCOMPARE(pointsOf(t), (Points {{1e-7, -3}, {7.123456789, 100}}));
    // A load replaces the comments: loading twice keeps one copy.
    QCOMPARE(t.commentLines(), (QStringList {"# first", "# second"}));

    // Longer than the new text, so a save that did not cut the old file off would leave a tail
    // behind.
    write("out.txt", "old content that is longer than the new one .........................\n");
    t.saveTableFile("out.txt");
    // Saving writes all comments first, then the points by energy with six significant digits:
    // 7.123456789 becomes 7.12346 in the file, while the table in memory keeps the full value.
    QCOMPARE(read("out.txt"), QString("# first\n# second\n1e-07\t-3\n7.12346\t100\n"));

    // clear() keeps the comment lines.
    t.clear();
    QVERIFY(!t.isAvailable());
    t.saveTableFile("out.txt");
    QCOMPARE(read("out.txt"), QString("# first\n# second\n"));
}

void TestTuningTable::editWindowOk()
{
    TuningTable t;
    t.addAPoint(8.0, 200);
    t.addAPoint(7.1234567, 100);
    t.addAPoint(9.0, 300);
    t.addAPoint(9.5, 400);
    t.ShowTuneTable();

    TuneTable *w = t.TTWindow;
    QTableWidget *tt = w->TTable;
    QVERIFY(w->isVisible());
    QCOMPARE(tt->rowCount(), 4);
    QCOMPARE(tt->columnCount(), 2);
    // The cell shows six digits. Ok takes the energy from this text, so 7.1234567 comes back as
    // 7.12346 even if nobody touched the row.
    QCOMPARE(tt->item(0, 0)->text(), QString("7.12346"));
    QCOMPARE(tt->item(1, 0)->text(), QString("8"));
    QCOMPARE(tt->item(1, 1)->text(), QString("200"));
    QCOMPARE(tt->item(1, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    tt->item(1, 0)->setText("0");    // deletes the line
    // Rows stay where they are during editing: row 2 is still the same line when its value is
    // changed below. Sorting comes with Ok.
    tt->item(2, 0)->setText("6.5");  // moves it to the front
    tt->item(3, 0)->setText("keV");  // no number: dropped
    tt->item(2, 1)->setText("12.5"); // no integer: 0
    // click() runs the connected slots before it returns, so the table can be checked straight
    // away.
    w->OkB->click();

    QVERIFY(!w->isVisible());
    QCOMPARE(pointsOf(t), (Points {{6.5, 0}, {7.12346, 100}}));

    // Shown again, the rows come sorted; an untouched Ok keeps them.
    t.ShowTuneTable();
    // tt was fetched before the first Ok and is still valid: showing again refills the same window
    // rather than making another.
    QCOMPARE(tt->rowCount(), 2);
    QCOMPARE(tt->item(0, 0)->text(), QString("6.5"));
    QCOMPARE(tt->item(1, 0)->text(), QString("7.12346"));
    w->OkB->click();
    QCOMPARE(pointsOf(t), (Points {{6.5, 0}, {7.12346, 100}}));
}

void TestTuningTable::editWindowCancel()
{
    TuningTable t;
    t.addAPoint(7.0, 100);
    t.ShowTuneTable();
    t.TTWindow->TTable->item(0, 0)->setText("0");
    t.TTWindow->CancelB->click();
    QVERIFY(!t.TTWindow->isVisible());
    QCOMPARE(pointsOf(t), (Points {{7.0, 100}}));

    // A snapshot shown again does not bring the cancelled edit back.
    t.ShowTuneTable();
    // The cell is filled from the table, which Cancel left alone, and not from the text typed
    // before.
    QCOMPARE(t.TTWindow->TTable->item(0, 0)->text(), QString("7"));
}

void TestTuningTable::fullDumpRoundTrip()
{
    TuningTable t;
    QString empty;
    QTextStream e(&empty);
    t.FullDump(e);
    QCOMPARE(empty, QString());

    t.addAPoint(8.0, -20);
    t.addAPoint(7.123456789, 100);
    QString text;
    QTextStream out(&text);
    t.FullDump(out);
    out.flush();
    // Each point is one line of key, running number from 0, energy and value, in the order of
    // energy and not of adding.
    QCOMPARE(text, key() + "0 7.12346 100\n" + key() + "1 8 -20\n");

    TuningTable r;
    r.addAPoint(1.0, 1);
    // FullRestore() adds one point per line and does not empty the table first, so the caller
    // clears it before the first line.
    r.clear();
    // The text ends with a line end, so split() yields an empty last line, which must add nothing.
    for (const QString &line : text.split('\n'))
        r.FullRestore(line);
    QCOMPARE(pointsOf(r), (Points {{7.12346, 100}, {8.0, -20}}));
}

void TestTuningTable::fullRestore_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Points>("points");

    QTest::newRow("point") << key() + "0 7.5 120" << Points {{7.5, 120}};
    // The running number has to be there but is not used; the energy decides the place in the
    // table.
    QTest::newRow("index ignored") << key() + "9 7.5 120" << Points {{7.5, 120}};
    QTest::newRow("extra field ignored") << key() + "0 7.5 120 x" << Points {{7.5, 120}};
    QTest::newRow("value no integer") << key() + "0 7.5 1.5" << Points {{7.5, 0}};
    QTest::newRow("energy nan") << key() + "0 nan 120" << Points {{0.0, 120}};
    // Index, energy and value must all be present. A line cut short adds no point, whereas a bad
    // number in a complete line counts as 0.
    QTest::newRow("two fields") << key() + "0 7.5" << Points {};
    QTest::newRow("one field") << key() + "0" << Points {};
    QTest::newRow("key alone") << key() << Points {};
    QTest::newRow("other key") << QString("Selected CEY Mode No.").leftJustified(44) + ": 0 7.5 120"
                               << Points {};
    QTest::newRow("unpadded label") << "Delta Theta 1 Tuning Table: 0 7.5 120" << Points {};
    QTest::newRow("first line") << "# 2026/12/31 11:00:00" << Points {};
}

void TestTuningTable::fullRestore()
{
    QFETCH(QString, line);
    QFETCH(Points, points);

    TuningTable t;
    t.FullRestore(line);
    QCOMPARE(pointsOf(t), points);
}

void TestTuningTable::dialogs()
{
    TuningTable t;
    // Made when first opened, in the program's folder.
    QVERIFY(!t.saveDialog->made() && !t.loadDialog->made());
    QFileDialog *save = t.saveDialog->dialog();
    QCOMPARE(save->windowTitle(), QString("Save Tuning Table"));
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save->fileMode(), QFileDialog::AnyFile);
    // Both sides are resolved to canonical paths, since the same folder may be reached through
    // symbolic links.
    QCOMPARE(QDir(save->directory()).canonicalPath(),
             QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    // The other follows where the first has gone, made or not.
    emit save->directoryEntered(dir->path());
    QCOMPARE(QDir(t.loadDialog->directory()).canonicalPath(), QDir(dir->path()).canonicalPath());
    QFileDialog *load = t.loadDialog->dialog();
    QCOMPARE(load->windowTitle(), QString("Load Tuning Table"));
    QCOMPARE(load->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(QDir(load->directory()).canonicalPath(), QDir(dir->path()).canonicalPath());
    QCOMPARE(t.fdGroup->members(), (QList<QFileDialog *> {save, load}));

    // A file chosen in either dialog is saved or loaded.
    t.addAPoint(7.0, 100);
    // The signal comes from the lazy wrapper, and the table is connected to that. One emit runs
    // the whole save, without a user.
    emit t.saveDialog->fileSelected(dir->filePath("chosen.txt"));
    QCOMPARE(read(dir->filePath("chosen.txt")), QString("7\t100\n"));
    write("other.txt", "8 5\n");
    emit t.loadDialog->fileSelected(dir->filePath("other.txt"));
    QCOMPARE(pointsOf(t), (Points {{8.0, 5}}));
}

void TestTuningTable::japaneseTexts()
{
    QTranslator ja;
    QVERIFY(ja.load(":/VelmarMsg_ja_JP.qm"));
    QCoreApplication::installTranslator(&ja);
    TuningTable t;
    // The texts are looked up when a window is made, so the dialog and the edit window are both
    // built while the translator is installed. The checks after its removal show that they keep
    // those texts.
    QFileDialog *save = t.saveDialog->dialog();
    TuneTable *w = t.window();
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(save->windowTitle(), QString("チューニングテーブルの保存"));
    QCOMPARE(w->TTable->horizontalHeaderItem(0)->text(), QString("較正エネルギー [keV]"));
    QCOMPARE(w->OkB->text(), QString("OK"));
}

// Dialogs and table widgets need an application object, which this main creates.
QTEST_MAIN(TestTuningTable)
#include "tst_tuningtable.moc"
