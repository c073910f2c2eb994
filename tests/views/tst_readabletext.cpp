// Texts of small plots (the docked graph area of a 1280x800 screen): the
// fitted sizes keep a floor of 9 pixels, the layouts make room for it and
// the in-view buttons never cover an axis label.
#include "views/DrawText.h"
#include "views/TYView.h"
#include "views/XYView.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// An image at the screen's resolution, as the widget itself is drawn.
QImage screenImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    return img;
}

// The smallest text, the texts inside the picture, no text under a button
// and no two texts over each other.
void checkTexts(const DrawText &dt, const QSize &size)
{
    QVERIFY(!dt.drawnTexts.isEmpty());
    QVERIFY2(dt.smallestPixels() >= 9 - 1e-6,
             qPrintable(QString("smallest text %1 px").arg(dt.smallestPixels())));
    const QRectF picture = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);
    for (const DrawText::Drawn &t : dt.drawnTexts) {
        QVERIFY2(picture.contains(t.box),
                 qPrintable(QString("\"%1\" at %2,%3 %4x%5 leaves the picture")
                                .arg(t.text)
                                .arg(t.box.x())
                                .arg(t.box.y())
                                .arg(t.box.width())
                                .arg(t.box.height())));
        for (const QRectF &b : dt.drawnButtons)
            QVERIFY2(!b.intersects(t.box),
                     qPrintable(QString("a button covers \"%1\"").arg(t.text)));
    }
    for (int i = 0; i < dt.drawnButtons.size(); i++)
        for (int j = i + 1; j < dt.drawnButtons.size(); j++)
            QVERIFY(!dt.drawnButtons[i].intersects(dt.drawnButtons[j]));
    for (int i = 0; i < dt.drawnTexts.size(); i++)
        for (int j = i + 1; j < dt.drawnTexts.size(); j++) {
            // Glyph boxes include the line's leading: a pixel of touch is no
            // overlap.
            const QRectF a = dt.drawnTexts[i].box.adjusted(1, 1, -1, -1);
            QVERIFY2(!a.intersects(dt.drawnTexts[j].box.adjusted(1, 1, -1, -1)),
                     qPrintable(QString("\"%1\" over \"%2\"")
                                    .arg(dt.drawnTexts[i].text, dt.drawnTexts[j].text)));
        }
}

// Pictures for a look, when a folder is named.
void saveShot(const QImage &img, const QString &name)
{
    const QString dir = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!dir.isEmpty())
        img.save(dir + "/" + name);
}

void moveMouse(QWidget &v, int x, int y)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &e);
}

} // namespace

class TestReadableText : public QObject
{
    Q_OBJECT

private slots:
    void fitKeepsTheFloor();
    void xyView_data();
    void xyView();
    void tyView_data();
    void tyView();
};

// A tiny target is drawn at the floor; without a floor the fit is the
// plain one; large targets are not touched; the floor counts in the
// device's pixels.
void TestReadableText::fitKeepsTheFloor()
{
    for (int dpi : {96, 300}) {
        QImage img = screenImage(400, 200);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter p(&img);
        DrawText dt;
        const double floorPt = 9.0 * 72 / dpi;
        QCOMPARE(dt.floorPointSize(&p), floorPt);
        dt.PutText(&p, QRectF(0, 0, 100, 4), QFont(), 129, 1, "12.5");
        QCOMPARE(dt.smallestPixels(), 9.0);
        // The box a line needs at the floor holds it: the fit there is the
        // floor, not more than a rounding above it.
        const double h = dt.minTextHeight(&p);
        QVERIFY(h > 9 && h < 20);
        QVERIFY(dt.FitSize(&p, QRectF(0, 0, 1000, h), QFont(), 129, "0Ag") >= floorPt - 1e-9);
        QVERIFY(dt.minButtonSize(&p) >= h / 0.9);
        dt.resetSmallest();
        dt.PutText(&p, QRectF(0, 0, 300, 60), QFont(), 129, 1, "12.5");
        QVERIFY(dt.smallestPixels() > 30);
        // A caller's tiny font, a list and a table are raised too.
        dt.resetSmallest();
        QFont tiny;
        tiny.setPointSizeF(2);
        dt.PutText(&p, QRectF(0, 0, 300, 60), tiny, 129, 0, "abc");
        QRectF r(0, 0, 50, 3);
        QFont f;
        dt.PutTexts(&p, r, 0, 3, f, 129, 0, {"a", "b"});
        QFont g;
        dt.PutTextTable(&p, r, 0, 3, g, {"x : "}, {"1"});
        QCOMPARE(dt.smallestPixels(), 9.0);
        QCOMPARE(f.pointSizeF(), floorPt);
        QCOMPARE(g.pointSizeF(), floorPt);
        // No floor: the plain fit.
        DrawText plain;
        plain.minPixels = 0;
        QCOMPARE(plain.minTextHeight(&p), 0.0);
        plain.PutText(&p, QRectF(0, 0, 100, 4), QFont(), 129, 1, "12.5");
        QVERIFY(plain.smallestPixels() < 5);
    }
}

void TestReadableText::xyView_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::newRow("docked 1270 x 220") << 1270 << 220;
    QTest::newRow("docked, narrow 800 x 220") << 800 << 220;
    QTest::newRow("lower 1270 x 160") << 1270 << 160;
    QTest::newRow("300 high") << 1000 << 300;
}

// A XAFS run's view with both scales, the six buttons, the read-out,
// markers and a title.
void TestReadableText::xyView()
{
    QFETCH(int, W);
    QFETCH(int, H);
    XYView v;
    v.resize(W, H);
    for (int i = 0; i <= 200; i++) {
        const double x = 7.0 + 0.002 * i;
        v.NewPoint(0, x, 1e5 * (1 + 0.1 * std::sin(i / 20.0)));
        v.NewPoint(1, x, std::round(1000 * (1.2 + 0.8 * std::tanh((x - 7.112) * 60))) / 1000);
    }
    v.lineName[v.LineSlot(0)] = "I0";
    v.lineName[v.LineSlot(1)] = "mu t";
    v.scaleSide[v.LineSlot(1)] = 1;
    v.scaleLine[0] = 0;
    v.scaleLine[1] = 1;
    v.leftName = "I0";
    v.rightName = "mu t";
    v.xName = "Energy";
    v.xUnit = "keV";
    v.title = "Cu-K XANES";
    v.relAvailable = true;
    v.e0Valid = true;
    v.e0 = 7.112;
    v.dataReady = true;
    moveMouse(v, W / 2, H / 2);
    // The marker list shares the right margin with the right scale: first
    // drawn alone, then without markers for the overlap checks.
    v.markMax = true;
    v.markPeak = true;
    {
        v.dt.resetSmallest();
        v.dt.resetDrawn();
        v.dt.keepDrawn = true;
        QImage img = screenImage(W, H);
        QPainter p(&img);
        v.Draw(&p, W, H);
        v.dt.keepDrawn = false;
        QVERIFY(v.dt.smallestPixels() >= 9 - 1e-6);
        for (const DrawText::Drawn &t : std::as_const(v.dt.drawnTexts))
            QVERIFY2(t.box.bottom() <= H + 1, qPrintable(t.text));
    }
    v.markMax = false;
    v.markPeak = false;
    for (const bool floor : {false, true}) {
        v.dt.minPixels = floor ? 9 : 0;
        v.dt.resetSmallest();
        v.dt.resetDrawn();
        v.dt.keepDrawn = true;
        QImage img = screenImage(W, H);
        QPainter p(&img);
        v.Draw(&p, W, H);
        p.end();
        v.dt.keepDrawn = false;
        saveShot(img, QString("xyview-%1x%2-%3.png").arg(W).arg(H).arg(floor ? "floor" : "plain"));
        // The plain fit of this size is what users found unreadable.
        if (!floor && W == 1270 && H == 220)
            QVERIFY(v.dt.smallestPixels() < 8);
    }
    checkTexts(v.dt, QSize(W, H));
    QCOMPARE(v.dt.drawnButtons.size(), 6);
    // The mouse finds the buttons where they are drawn.
    QCOMPARE(int(v.dt.drawnButtons[0].height() + 0.5) >= v.btnSize, true);
}

void TestReadableText::tyView_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("H");
    QTest::newRow("one line") << 1 << 220;
    QTest::newRow("three stacked scales") << 3 << 220;
    QTest::newRow("five lines, two legend rows") << 5 << 220;
    QTest::newRow("three lines, 180 high") << 3 << 180;
}

// A monitor's view in the docked size, linear and logarithmic.
void TestReadableText::tyView()
{
    QFETCH(int, lines);
    QFETCH(int, H);
    const int W = 1270;
    TYView v;
    v.resize(W, H);
    v.SetLines(lines);
    for (int i = 0; i < lines; i++)
        v.SetLName(i, QString("Sensor %1").arg(i));
    for (int t = 0; t <= 60000; t += 500) {
        double vals[TYView::MaxLines];
        for (int i = 0; i < lines; i++)
            vals[i] = 1000 * (i + 1) * (1.5 + std::sin(t / 7000.0 + i));
        v.NewPoint(t, vals, lines);
    }
    v.drawOn = true;
    moveMouse(v, W / 2, H / 2);
    for (const bool log : {false, true}) {
        v.logScale = log;
        v.dt.resetSmallest();
        v.dt.resetDrawn();
        v.dt.keepDrawn = true;
        QImage img = screenImage(W, H);
        v.Print(&img);
        v.dt.keepDrawn = false;
        saveShot(img, QString("tyview-%1-%2-%3.png").arg(lines).arg(H).arg(log ? "log" : "lin"));
        checkTexts(v.dt, QSize(W, H));
        QCOMPARE(v.dt.drawnButtons.size(), 2);
    }
}

QTEST_MAIN(TestReadableText)
#include "tst_readabletext.moc"
