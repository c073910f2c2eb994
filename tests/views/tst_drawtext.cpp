// Fitted texts, label tables and the in-plot select buttons.
#include "views/DrawText.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

namespace {
// Stands outside the class because a Qt message handler is a plain function and cannot carry state
// of its own.
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext &, const QString &m)
{
    debugLines << m;
}

QMouseEvent click(int x, int y)
{
    return QMouseEvent(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
}
} // namespace

// Draws into an in-memory image and checks the outcome by fitted font sizes, moved boxes, single
// pixels and the debug messages that PutText writes. FitSize is the yardstick: the text and table
// tests compute the expected size with it and compare that with what the drawing calls used.
class TestDrawText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void zeroWidthFitsByHeight();
    void putTextCapsAndFitModes();
    void putTextsMovesTheBox();
    void tableHasOneSize();
    void selectButton();
    void occupiedRects();

private:
    QImage img{400, 300, QImage::Format_RGB32};
};

// Qt Test calls init() before each test function, so no test sees pixels or messages left by
// another.
void TestDrawText::init()
{
    img.fill(Qt::white);
    debugLines.clear();
}

void TestDrawText::zeroWidthFitsByHeight()
{
    QPainter p(&img);
    DrawText dt;
    const QFont f;
    // A box lower than the 10-point text: the height decides, as in a
    // box wide enough for any text.
    const double byHeight = dt.FitSize(&p, QRectF(0, 0, 0, 5), f, 129, "Energy");
    const double wide = dt.FitSize(&p, QRectF(0, 0, 100000, 5), f, 129, "Energy");
    QVERIFY(byHeight > 0 && byHeight < 10);
    QCOMPARE(byHeight, wide);
    // A narrow box lets the width decide.
    QVERIFY(dt.FitSize(&p, QRectF(0, 0, 3, 5), f, 129, "Energy") < byHeight);
    // The painter keeps the caller's font.
    QCOMPARE(p.font(), f);
}

void TestDrawText::putTextCapsAndFitModes()
{
    QPainter p(&img);
    DrawText dt;
    QFont f;
    f.setPointSize(17);
    const QRectF r(10, 10, 300, 60);
    const double fit = dt.FitSize(&p, r, f, 129, "Abc");
    // The fitted size has to exceed 8, or the cap of 8 below would change nothing.
    QVERIFY(fit > 8);
    qInstallMessageHandler(collect);
    // In fit mode 1 a cap of 8 limits the size, while -1 and 0 leave it uncapped. Mode 0 keeps the
    // font's own 17 points and returns an empty rectangle.
    dt.PutText(&p, r, f, 129, 1, "Abc", 8, true);
    dt.PutText(&p, r, f, 129, 1, "Abc", -1, true);
    dt.PutText(&p, r, f, 129, 1, "Abc", 0, true);
    const QRectF none = dt.PutText(&p, r, f, 129, 0, "Abc", -1, true);
    // The default handler is put back before the checks, since a failing QCOMPARE returns from the
    // function at once.
    qInstallMessageHandler(nullptr);
    QCOMPARE(debugLines.size(), 4);
    QCOMPARE(debugLines[0], QString("actual font size 8"));
    QCOMPARE(debugLines[1], QString("actual font size %1").arg(fit));
    QCOMPARE(debugLines[2], debugLines[1]);
    QCOMPARE(debugLines[3], QString("actual font size 17"));
    QCOMPARE(none, QRectF(0, 0, 0, 0));
    QCOMPARE(p.font().pointSize(), 17);
}

void TestDrawText::putTextsMovesTheBox()
{
    QPainter p(&img);
    DrawText dt;
    QFont f;
    QRectF r(5, 5, 200, 30);
    dt.PutTexts(&p, r, 0, 20, f, 129, 0, {"one", "two", "three"});
    // The box moves on by 20 for each of the three texts, 5 + 3 * 20 = 65, and keeps its size.
    QCOMPARE(r, QRectF(5, 65, 200, 30));
    // Fit mode 0 sets one common whole size on the caller's font.
    QVERIFY(f.pointSize() >= 1);
    QCOMPARE(double(f.pointSize()), f.pointSizeF());
}

void TestDrawText::tableHasOneSize()
{
    QPainter p(&img);
    DrawText dt;
    QFont shortF, longF;
    QRectF r1(0, 0, 150, 30), r2(0, 0, 150, 30);
    dt.PutTextTable(&p, r1, 0, 25, shortF, {"Real", "Live"}, {"1.0", "2.0"});
    dt.PutTextTable(&p, r2, 0, 25, longF, {"Real", "Live"}, {"1.0", "2.000000000000000000"});
    QCOMPARE(r1.top(), 50.0);
    // One long value shrinks every row.
    QVERIFY(longF.pointSize() < shortF.pointSize());
    // The widest label and value are joined and fitted to the row; nine tenths of that, cut to a
    // whole number but at least 1, serves the whole table.
    const int expect = int(0.9
                           * dt.FitSize(&p, QRectF(0, 0, 150, 30), QFont(), 129,
                                        "Live2.000000000000000000"));
    QCOMPARE(longF.pointSize(), std::max(1, expect));
}

void TestDrawText::selectButton()
{
    {
        QPainter p(&img);
        DrawText dt;
        // The square has a side of 20 and its bottom edge at 50, so it covers columns 10 to 29 and
        // rows 30 to 49.
        dt.PutSelButton(&p, true, "A. Scale", 10, 100, 50, 20);
    }
    DrawText dt;
    QCOMPARE(img.pixelColor(10, 30), dt.borderColor);
    QCOMPARE(img.pixelColor(29, 49), dt.borderColor);
    QCOMPARE(img.pixelColor(15, 40), dt.checkedFill);
    QCOMPARE(img.pixelColor(15, 51), QColor(Qt::white));
    struct {
        int x, y;
        bool in;
    } cases[] = {{10, 40, false}, {11, 40, true}, {15, 30, false}, {15, 31, true},
                 {29, 49, true},  {30, 40, false}, {15, 50, false}};
    // Column 10 and row 30 miss while column 29 and row 49 hit, so the left and top border lines
    // do not count as the button.
    for (const auto &c : cases) {
        QMouseEvent e = click(c.x, c.y);
        QVERIFY2(dt.InSelButton(&e, 10, 50, 20) == c.in,
                 qPrintable(QString("%1,%2").arg(c.x).arg(c.y)));
    }
}

void TestDrawText::occupiedRects()
{
    DrawText dt;
    const QRectF r(10, 10, 30, 10);
    QVERIFY(!dt.IsOverlapping(r));
    dt.AddOccupied(r);
    QVERIFY(dt.IsOverlapping(r));
    // Covers 35 to 45 across and 15 to 25 down, sharing a 5 by 5 corner with r.
    QVERIFY(dt.IsOverlapping(QRectF(35, 15, 10, 10)));
    QVERIFY(!dt.IsOverlapping(QRectF(50, 10, 10, 10)));
}

QTEST_MAIN(TestDrawText)
#include "tst_drawtext.moc"
