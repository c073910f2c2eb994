// The line-colour list, its file and its editor window.
#include "views/LineColor.h"
#include "views/LineColors.h"
#include "views/LineColorsEditor.h"
#include "support/TextFiles.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Exercises the list of 45 line colours together with its editor and its file. SetLineColors ties
// an editor to a list and has to come first; save and load then work on the entries of that list.
// The entries own their label, button and swatch, and the editor only places them in its grid. The
// tests declare the list before the editor, so the editor is destroyed first.
class TestLineColors : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void saveDefaultList();
    void load_data();
    void load();
    void unreadableFileChangesNothing();
    void filesThatAreNoColourFilesAreNotRead();
    void editorGrid();
    void swatchAndButton();
};

void TestLineColors::defaults()
{
    LineColors lc;
    QCOMPARE(lc.entries.size(), 45);
    QCOMPARE(lc.entries[0]->color, QColor(0, 0, 0));
    QCOMPARE(lc.entries[1]->color, QColor(255, 0, 0));
    // The list reads as fifteen colours three times over. The last of the fifteen equals the
    // fourth, so entry 14 matches entry 18, the fourth of the second round.
    QCOMPARE(lc.entries[14]->color, lc.entries[15 + 3]->color); // the repeated green
    QCOMPARE(lc.entries[29]->color, QColor(120, 220, 120));
    QCOMPARE(lc.entries[30]->color, QColor(0, 0, 0));
    QCOMPARE(lc.entries[44]->color, QColor(120, 220, 120));
}

void TestLineColors::saveDefaultList()
{
    QTemporaryDir dir;
    LineColors lc;
    LineColorsEditor ed;
    ed.SetLineColors(&lc);
    const QString path = dir.filePath("lineColors.cfg");
    ed.save(path);
    const QStringList lines = readLines(path);
    // One head line and 45 entries. Tabs separate the fields, and the index counts from 0 although
    // the labels in the window count from 1.
    QCOMPARE(lines.size(), 46);
    QCOMPARE(lines[0], QString("# Velmar Line Colors"));
    QCOMPARE(lines[1], QString("Color\t0\t0\t0\t0"));
    QCOMPARE(lines[45], QString("Color\t44\t120\t220\t120"));

    // A file written and read back gives the same colours.
    lc.entries[7]->setColor(QColor(1, 2, 3));
    ed.save(path);
    // A fresh list with the default colours, so the changed entry 7 has to come from the file.
    LineColors other;
    LineColorsEditor ed2;
    ed2.SetLineColors(&other);
    ed2.load(path);
    for (int i = 0; i < 45; i++)
        QCOMPARE(other.entries[i]->color, lc.entries[i]->color);
}

void TestLineColors::load_data()
{
    QTest::addColumn<QString>("file");
    // entry index -> expected colour; entries not named keep their defaults
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::newRow("CRLF, lower-case key") << "crlf.cfg" << QList<int>{3, 4}
                                          << QList<QColor>{QColor(255, 0, 0), QColor(200, 200, 0)};
    // Entry 5 ends up with an invalid colour, which QColor does not treat as equal to black. Entry
    // 44 keeps its default.
    QTest::newRow("tolerant lines") << "mixed.cfg" << QList<int>{0, 5, 6, 7, 8, 44}
                                    << QList<QColor>{QColor(9, 9, 9), QColor(), QColor(0, 0, 0),
                                                     QColor(160, 0, 0), QColor(10, 20, 30),
                                                     QColor(120, 220, 120)};
    // Entry 3 is expected to keep its default, so a file with this head is not taken as a colour
    // file.
    QTest::newRow("head without blank") << "badhead.cfg" << QList<int>{3}
                                        << QList<QColor>{QColor(120, 220, 120)};
    QTest::newRow("head only") << "headonly.cfg" << QList<int>{0, 3}
                               << QList<QColor>{QColor(0, 0, 0), QColor(120, 220, 120)};
    QTest::newRow("huge line") << "hugeline.cfg" << QList<int>{2, 4}
                               << QList<QColor>{QColor(1, 2, 3), QColor(4, 5, 6)};
}

void TestLineColors::load()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, entries);
    QFETCH(QList<QColor>, colors);
    LineColors lc;
    LineColorsEditor ed;
    ed.SetLineColors(&lc);
    int repaints = 0;
    // The lambda runs inside load(), so the count is complete when load() returns; crlf.cfg must
    // announce entry 3 exactly once.
    connect(lc.entries[3], &LineColor::newColor, [&] { repaints++; });
    ed.load(VELMAR_TEST_DIR "/linecolors/" + file);
    for (int i = 0; i < entries.size(); i++)
        QCOMPARE(lc.entries[entries[i]]->color, colors[i]);
    if (file == "crlf.cfg")
        QCOMPARE(repaints, 1);
    // An invalid colour leaves its button black.
    if (file == "mixed.cfg")
        QCOMPARE(lc.entries[5]->button.styleSheet(), QString("background-color: rgb(0, 0, 0);"));
}

void TestLineColors::unreadableFileChangesNothing()
{
    QTemporaryDir dir;
    LineColors lc;
    LineColorsEditor ed;
    ed.SetLineColors(&lc);
    ed.load(dir.filePath("missing.cfg"));
    QCOMPARE(lc.entries[1]->color, QColor(255, 0, 0));
    // A file that cannot be written keeps the one already there.
    const QString path = dir.filePath("lineColors.cfg");
    ed.save(path);
    const QStringList before = readLines(path);
    ed.save(dir.filePath("no/such/dir/lineColors.cfg"));
    QCOMPARE(readLines(path), before);
}

// A device and a big file without line ends are not read at all.
void TestLineColors::filesThatAreNoColourFilesAreNotRead()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("endless.cfg");
    QFile f(big);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Four blocks of 1 MiB without a line end: a reader looking for the end of the first line
    // would take in all 4 MiB.
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < 4; i++)
        f.write(chunk);
    f.close();
    LineColors lc;
    LineColorsEditor ed;
    ed.SetLineColors(&lc);
    QElapsedTimer t;
    t.start();
    // This device never reaches an end, so reading it to the end would not return at all.
    ed.load("/dev/zero");
    ed.load(big);
    QVERIFY(t.elapsed() < 5000);
    QCOMPARE(lc.entries[1]->color, QColor(255, 0, 0));
}

void TestLineColors::editorGrid()
{
    LineColors a, b;
    // Held by pointer so that the window can be destroyed in mid-test while both lists still live.
    auto ed = std::make_unique<LineColorsEditor>();
    ed->SetLineColors(&a);
    // Three widgets for each of 45 entries. Ten entries share a row, so entry i starts at row i /
    // 10, column 3 * (i % 10): 12 gives row 1, column 6, and 44 gives row 4, column 12.
    QCOMPARE(ed->Layout->count(), 135);
    // Entry 12 (label "13") sits in row 1, columns 6 to 8.
    QCOMPARE(ed->Layout->itemAtPosition(1, 6)->widget(), &a.entries[12]->label);
    QCOMPARE(ed->Layout->itemAtPosition(1, 7)->widget(), &a.entries[12]->button);
    QCOMPARE(ed->Layout->itemAtPosition(1, 8)->widget(), &a.entries[12]->swatch);
    QCOMPARE(a.entries[12]->label.text(), QString("13"));
    QCOMPARE(ed->Layout->itemAtPosition(4, 12)->widget(), &a.entries[44]->label);
    QVERIFY(!ed->Layout->itemAtPosition(4, 15));

    // A second list replaces every widget of the first.
    ed->SetLineColors(&b);
    QCOMPARE(ed->Layout->count(), 135);
    for (LineColor *e : a.entries)
        QVERIFY(ed->Layout->indexOf(&e->button) < 0);
    QCOMPARE(ed->Layout->itemAtPosition(0, 1)->widget(), &b.entries[0]->button);
    // The entries outlive the window.
    ed.reset();
    // The button is a member of its entry, not an object of its own on the heap. A QWidget deletes
    // its children, so the editor has to release these widgets before it goes.
    QCOMPARE(b.entries[0]->button.parentWidget(), static_cast<QWidget *>(nullptr));
}

void TestLineColors::swatchAndButton()
{
    LineColor c(QColor(10, 20, 30));
    QCOMPARE(c.button.styleSheet(), QString("background-color: rgb(10, 20, 30);"));
    c.setColor(QColor(200, 100, 50));
    QCOMPARE(c.button.styleSheet(), QString("background-color: rgb(200, 100, 50);"));
    c.swatch.resize(40, 11);
    QImage img(40, 11, QImage::Format_RGB32);
    // The black ground proves that the white at row 1 is painted by the swatch, around the colour
    // in the middle row 5.
    img.fill(Qt::black);
    c.swatch.render(&img);
    QCOMPARE(img.pixelColor(20, 5), QColor(200, 100, 50));
    QCOMPARE(img.pixelColor(20, 1), QColor(Qt::white));
    // The chooser is made only when it is opened.
    c.button.click();
    QVERIFY(c.colorDialog()->isVisible());
    // Emitting the signal by hand takes the place of a user's choice; click() has already returned
    // with the dialog still open.
    emit c.colorDialog()->colorSelected(QColor(1, 1, 1));
    QCOMPARE(c.color, QColor(1, 1, 1));
    c.colorDialog()->hide();
}

QTEST_MAIN(TestLineColors)
#include "tst_linecolors.moc"
