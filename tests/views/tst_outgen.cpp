// The image output window and the paint-delegating frame.
#include "views/OutGen.h"
#include "views/SDispA.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Operates the output window through its own controls: fileSelected() sets the path, the type
// buttons change its suffix, and a click on Save leads to the selectedOutput signal. A lambda
// connected to that signal plays the owner and paints into the device it receives, after which the
// tests read the file back or look for a message box. Files go into temporary folders that vanish
// with the test. The last test renders an SDispA into an image and checks the coordinates its draw
// signal offers.
class TestOutGen : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void chosenFile_data();
    void chosenFile();
    void typeSetsTheSuffix();
    void existingFileIsAskedAbout_data();
    void existingFileIsAskedAbout();
    void save_data();
    void save();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void sdispaMapsTheUnitSquare();
};

void TestOutGen::startState()
{
    OutGen og;
    // The default path is built from the working directory, so the expected value is computed here
    // instead of being written out.
    QCOMPARE(og.FilePath->text(), QDir::current().absoluteFilePath("s2dOutPut.svg"));
    QVERIFY(og.SelGraph->isChecked() && og.SelAxes->isChecked());
    QVERIFY(!og.SelInfo->isChecked() && !og.SelGrid->isChecked());
    QVERIFY(og.SelSVG->isChecked());
    // The four options toggle on their own.
    og.SelInfo->click();
    QVERIFY(og.SelInfo->isChecked() && og.SelGraph->isChecked());
    og.SelPNG->click();
    // Unlike the four options, the two types exclude each other: choosing PNG switches SVG off.
    QVERIFY(!og.SelSVG->isChecked());
}

void TestOutGen::chosenFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("png");
    QTest::newRow("upper-case PNG") << "/tmp/x/result.PNG" << "/tmp/x/result.png" << true;
    // A suffix that is neither type falls back to SVG, and the path shown is changed to match.
    QTest::newRow("other suffix") << "/tmp/x/plot.dat" << "/tmp/x/plot.svg" << false;
    // Just the last suffix is replaced: a.b.c becomes a.b.svg, not a.svg.
    QTest::newRow("several dots") << "/tmp/x/a.b.c" << "/tmp/x/a.b.svg" << false;
    QTest::newRow("svg") << "/tmp/y/z.svg" << "/tmp/y/z.svg" << false;
}

void TestOutGen::chosenFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(bool, png);
    OutGen og;
    og.fileSelected(chosen);
    QCOMPARE(og.FilePath->text(), shown);
    QCOMPARE(og.SelPNG->isChecked(), png);
    QCOMPARE(og.FormatSuffix(), QString(png ? "png" : "svg"));
}

// The file is named for the type that is written into it.
void TestOutGen::typeSetsTheSuffix()
{
    OutGen og;
    og.fileSelected("/tmp/q/graph.svg");
    // The type is changed after the file was chosen, so the path already shown has to be
    // rewritten, with folder and base name kept.
    og.SelPNG->click();
    QCOMPARE(og.FilePath->text(), QString("/tmp/q/graph.png"));
    QCOMPARE(og.FormatSuffix(), QString("png"));
    og.SelSVG->click();
    QCOMPARE(og.FilePath->text(), QString("/tmp/q/graph.svg"));
}

void TestOutGen::existingFileIsAskedAbout_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("kept") << false;
    QTest::newRow("replaced") << true;
}

// An existing file is replaced only on the user's yes.
void TestOutGen::existingFileIsAskedAbout()
{
    QFETCH(bool, yes);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.png");
    // The old picture is 4 by 4 pixels and a new one 2048 by 2048, so the size alone tells at the
    // end which of them is on disk.
    QImage old(4, 4, QImage::Format_RGB32);
    old.fill(Qt::green);
    QVERIFY(old.save(path));
    OutGen og;
    og.fileSelected(path);
    int painted = 0;
    connect(&og, &OutGen::selectedOutput, [&](QPaintDevice *d, QList<bool>, int w, int h) {
        painted++;
        QPainter p(d);
        p.fillRect(0, 0, w, h, Qt::blue);
    });
    // The click returns while the question is still open. The box can therefore be searched for
    // and answered from the test itself.
    og.Save->click();
    QMessageBox *box = nullptr;
    // The box is found among the top-level windows by the file name in its text, which also tells
    // it from other message boxes.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible() && m->text().contains("old.png"))
            box = m;
    QVERIFY(box);
    // Nothing may be painted before the answer, since opening the file for writing could already
    // destroy the old one.
    QCOMPARE(painted, 0);
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(painted, yes ? 1 : 0);
    QCOMPARE(QImage(path).size(), yes ? QSize(2048, 2048) : QSize(4, 4));
}

void TestOutGen::save_data()
{
    QTest::addColumn<bool>("png");
    QTest::newRow("PNG") << true;
    QTest::newRow("SVG") << false;
}

// The owner paints into the device it is handed; the file is written.
void TestOutGen::save()
{
    QFETCH(bool, png);
    QTemporaryDir dir;
    OutGen og;
    og.show();
    og.fileSelected(dir.filePath(png ? "out.png" : "out.svg"));
    // Graph and axes are on from the start and info is off. With the grid clicked on, the flags
    // become true, true, false, true in the order graph, axes, info, grid.
    og.SelGrid->click();
    QList<bool> gotFlags;
    int gotW = 0, gotH = 0;
    connect(&og, &OutGen::selectedOutput,
            [&](QPaintDevice *d, QList<bool> flags, int w, int h) {
                gotFlags = flags;
                gotW = w;
                gotH = h;
                QPainter p(d);
                p.fillRect(0, 0, w, h, Qt::blue);
                // A red corner over the blue ground shows position as well as content: pixel (5,
                // 5) must be red and (1000, 1000) blue.
                p.fillRect(0, 0, 10, 10, Qt::red);
            });
    og.Save->click();
    // Saving closes the window, which is why the test shows it first.
    QVERIFY(!og.isVisible());
    QCOMPARE(gotFlags, (QList<bool>{true, true, false, true}));
    QCOMPARE(gotW, 2048);
    QCOMPARE(gotH, 2048);
    const QString path = og.FilePath->text();
    QVERIFY(QFileInfo::exists(path));
    if (png) {
        QImage img(path);
        QCOMPARE(img.size(), QSize(2048, 2048));
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(img.pixelColor(1000, 1000), QColor(Qt::blue));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();
        QVERIFY(svg.contains("<svg"));
        // A size and a view box, so that other programs show it whole.
        QVERIFY(svg.contains("viewBox=\"0 0 2048 2048\""));
        QVERIFY(svg.contains("width=\"") && svg.contains("height=\""));
    }
}

void TestOutGen::unwritableFileIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "out.png";
    QTest::newRow("SVG") << "out.svg";
}

void TestOutGen::unwritableFileIsReported()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    OutGen og;
    // The folder missing/dir is not created in the temporary folder, so no file can be opened at
    // this path.
    og.fileSelected(dir.filePath("missing/dir/" + name));
    connect(&og, &OutGen::selectedOutput, [](QPaintDevice *d, QList<bool>, int w, int h) {
        QPainter p(d);
        p.fillRect(0, 0, w, h, Qt::blue);
    });
    og.Save->click();
    bool shown = false;
    // Other message boxes may exist as well, so the results are joined with "or": one visible box
    // naming the path is enough.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMessageBox *>(w))
            shown = shown || (m->isVisible() && m->text().contains("missing/dir/" + name));
    QVERIFY(shown);
}

void TestOutGen::sdispaMapsTheUnitSquare()
{
    SDispA f;
    f.resize(50, 20);
    QPointF mapped;
    connect(&f, &SDispA::draw, [&](QPainter &p) {
        // The mapping is read inside the draw signal, while the frame is being painted. Real (1,
        // 1) must land on screen (50, 0), the top right corner, as real y grows upwards and screen
        // y downwards.
        mapped = QPointF(f.cc.RealToScreenX(1), f.cc.RealToScreenY(1));
        p.fillRect(0, 0, 50, 20, Qt::green);
    });
    QImage img(50, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    // render() paints at once, so mapped and the image are filled when it returns, without showing
    // the frame.
    f.render(&img);
    QCOMPARE(mapped, QPointF(50, 0));
    QCOMPARE(img.pixelColor(25, 10), QColor(Qt::green));
}

QTEST_MAIN(TestOutGen)
#include "tst_outgen.moc"
