// The map view: its grid and values, the cell under the pointer with the
// axes inverted and at equal aspect, the Shift freeze, the press, the
// in-view buttons, the auto scale of an empty map, the dump lines, and
// output to PNG, SVG and a PDF printer.
#include "scan2d/S2DView.h"
#include "views/cBar.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A 4 x 2 map over x 0..4 and y 10..12, drawn once so that its
// coordinates are set.
struct Map
{
    Map(bool invX = false, bool invY = false, int freeAspect = 1)
    {
        v.resize(600, 400);
        v.setRange(0, 10, 1, 1, 4, 2);
        v.invX = invX;
        v.invY = invY;
        v.freeAspect = freeAspect;
        v.cbar = &bar;
        draw();
    }
    void draw()
    {
        QImage img(v.size(), QImage::Format_RGB32);
        QPainter p(&img);
        v.Draw(&p);
    }
    QPointF screen(double rx, double ry) const { return {v.cc.RealToScreenX(rx), v.cc.RealToScreenY(ry)}; }
    void move(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::NoButton, mods);
        QCoreApplication::sendEvent(&v, &e);
    }
    void click(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent p(QEvent::MouseButtonPress, at, v.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(&v, &p);
        QMouseEvent r(QEvent::MouseButtonRelease, at, v.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, mods);
        QCoreApplication::sendEvent(&v, &r);
    }
    cBar bar;
    S2DView v;
};

} // namespace

class TestS2DView : public QObject
{
    Q_OBJECT

private slots:
    void freshViewAndValues();
    void pointer_data();
    void pointer();
    void placesInTheInfoTable();
    void equalAspect();
    void shiftFreezesTheFocus();
    void buttonsInTheView();
    void autoScaleOfAnEmptyMap();
    void dumpLines();
    void outputs();
    void readableWhenSmall_data();
    void readableWhenSmall();
    void shots();
};

void TestS2DView::freshViewAndValues()
{
    S2DView v;
    QCOMPARE(v.nx, 2);
    QCOMPARE(v.xmin, -30.0);
    QCOMPARE(v.xmax, -10.0);
    QCOMPARE(v.ymin, 10.0);
    QCOMPARE(v.ymax, 30.0);
    QCOMPARE(v.toolTip(), QString("<html><head/><body><p>Press a shift-key to move mouse cursor without "
                                  "changing observed MCA spectra.</p></body></html>"));
    v.setRange(0, 0, 1, 1, 3, 2);
    v.setData2(1, 1, 5, 7);
    QCOMPARE(v.getData(1, 1), 5.0);
    QCOMPARE(v.getData2(1, 1), 7.0);
    QCOMPARE(v.lastX, 1);
    for (auto c : {QPoint(3, 0), QPoint(0, -1), QPoint(-1, 0), QPoint(0, 2)}) {
        v.setData(c.x(), c.y(), 9);
        QVERIFY(!v.isValid(c.x(), c.y()));
        QCOMPARE(v.getData(c.x(), c.y()), 0.0);
    }
    QCOMPARE(v.lastX, 1);
    QCOMPARE(v.lastY, 1);
    QVERIFY(!v.isValid2(0, 0));
    v.setData(0, 0, 1);
    QVERIFY(v.isValid(0, 0) && !v.isValid2(0, 0));
    v.setRange(0, 0, 1, 1, 3, 2);
    QVERIFY(!v.isValid(1, 1));
}

void TestS2DView::pointer_data()
{
    QTest::addColumn<bool>("invX");
    QTest::addColumn<bool>("invY");
    QTest::addColumn<QPointF>("real"); // where the pointer goes, in real units
    QTest::addColumn<QPoint>("cell");  // (-1, -1): nothing reported
    for (bool ix : {false, true}) {
        for (bool iy : {false, true}) {
            const QString tag = QString("%1%2 ").arg(ix ? "invX " : "", iy ? "invY " : "");
            QTest::newRow(qPrintable(tag + "first cell")) << ix << iy << QPointF(0.5, 10.5) << QPoint(0, 0);
            QTest::newRow(qPrintable(tag + "last cell")) << ix << iy << QPointF(3.5, 11.5) << QPoint(3, 1);
            QTest::newRow(qPrintable(tag + "inside")) << ix << iy << QPointF(2.2, 10.9) << QPoint(2, 0);
            QTest::newRow(qPrintable(tag + "left of the grid")) << ix << iy << QPointF(-0.5, 10.5) << QPoint(-1, -1);
            QTest::newRow(qPrintable(tag + "above the grid")) << ix << iy << QPointF(1.5, 12.5) << QPoint(-1, -1);
        }
    }
}

// Whatever the inversion, the cell under the pointer is the cell at that
// real position; off the grid nothing is reported, and coming back into
// the same cell reports it again.
void TestS2DView::pointer()
{
    QFETCH(bool, invX);
    QFETCH(bool, invY);
    QFETCH(QPointF, real);
    QFETCH(QPoint, cell);
    Map m(invX, invY);
    // Inverted, column 0 is at the right, row 0 at the top.
    QCOMPARE(m.screen(0.5, 10.5).x() > m.screen(3.5, 10.5).x(), invX);
    QCOMPARE(m.screen(0.5, 10.5).y() < m.screen(0.5, 11.5).y(), invY);
    QSignalSpy moved(&m.v, &S2DView::PointerMovedToNewPosition);
    QSignalSpy asked(&m.v, &S2DView::AskMoveToPointedPosition);
    m.move(m.screen(real.x(), real.y()));
    if (cell.x() < 0) {
        QCOMPARE(moved.count(), 0);
        QVERIFY(m.v.outside);
        QCOMPARE(m.v.prevX, -1);
        m.click(m.screen(real.x(), real.y()));
        QCOMPARE(asked.count(), 0);
        return;
    }
    QCOMPARE(moved.count(), 1);
    QCOMPARE(QPoint(moved.first().at(0).toInt(), moved.first().at(1).toInt()), cell);
    m.move(m.screen(real.x(), real.y()));
    QCOMPARE(moved.count(), 1); // the same cell again: nothing
    m.move(m.screen(-5, -5));
    m.move(m.screen(real.x(), real.y()));
    QCOMPARE(moved.count(), 2);
    m.click(m.screen(real.x(), real.y()));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(QPoint(asked.first().at(0).toInt(), asked.first().at(1).toInt()), cell);
}

// The info table names a cell by its centre on both axes, where the map
// counted it, and names none before one was measured or pointed at.
void TestS2DView::placesInTheInfoTable()
{
    Map m;
    QCOMPARE(m.v.measPointText(), QString("--"));
    QCOMPARE(m.v.focusPointText(), QString("--"));
    m.v.setData(3, 1, 8);
    QCOMPARE(m.v.measPointText(), QString("(3.500, 11.500)"));
    m.move(m.screen(2.2, 10.9));
    QCOMPARE(m.v.focusPointText(), QString("(2.500, 10.500)"));
    QCOMPARE(m.v.cellPlace(2, 0), QPointF(2.5, 10.5));
    m.v.setRange(0, 10, 1, 1, 4, 2);
    QCOMPARE(m.v.measPointText(), QString("--"));
    QCOMPARE(m.v.focusPointText(), QString("--"));
}

// Equal scale keeps the plot's left and bottom edges and one real unit the
// same length on both axes; free aspect fills the area.
void TestS2DView::equalAspect()
{
    Map free(false, false, 1), equal(false, false, 0);
    const double fw = free.screen(4, 10).x() - free.screen(0, 10).x();
    const double fh = free.screen(0, 10).y() - free.screen(0, 12).y();
    const double ew = equal.screen(4, 10).x() - equal.screen(0, 10).x();
    const double eh = equal.screen(0, 10).y() - equal.screen(0, 12).y();
    QVERIFY(std::fabs(fw / fh - 2.0) > 0.1);
    QVERIFY(std::fabs(ew / eh - 2.0) < 0.02);
    QCOMPARE(equal.screen(0, 10), free.screen(0, 10));
    QVERIFY(ew <= fw && eh <= fh);
    // The pointer still names the cell under it.
    QSignalSpy moved(&equal.v, &S2DView::PointerMovedToNewPosition);
    equal.move(equal.screen(3.5, 11.5));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().at(0).toInt(), 3);
    QCOMPARE(moved.first().at(1).toInt(), 1);
}

// After a move with Shift held the focus stays, a press asks for the
// frozen cell, and a release without a modifier ends the freeze.
void TestS2DView::shiftFreezesTheFocus()
{
    Map m;
    QSignalSpy moved(&m.v, &S2DView::PointerMovedToNewPosition);
    QSignalSpy asked(&m.v, &S2DView::AskMoveToPointedPosition);
    m.move(m.screen(0.5, 10.5));
    m.move(m.screen(1.5, 10.5), Qt::ShiftModifier);
    QCOMPARE(m.v.focusX, 1);
    m.move(m.screen(3.5, 11.5), Qt::ShiftModifier);
    m.move(m.screen(2.5, 11.5));
    QCOMPARE(QPoint(m.v.focusX, m.v.focusY), QPoint(1, 0));
    QCOMPARE(moved.count(), 2);
    const QPointF at = m.screen(3.5, 11.5);
    QMouseEvent press(QEvent::MouseButtonPress, at, m.v.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&m.v, &press);
    QCOMPARE(QPoint(asked.last().at(0).toInt(), asked.last().at(1).toInt()), QPoint(1, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, at, m.v.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&m.v, &release);
    m.move(m.screen(2.5, 11.5));
    QCOMPARE(QPoint(m.v.focusX, m.v.focusY), QPoint(2, 1));
}

void TestS2DView::buttonsInTheView()
{
    Map m;
    QSignalSpy intMCA(&m.v, &S2DView::PointerMovedOnIntMCA);
    const int H = m.v.height(), s = int(m.v.textH);
    const auto button = [&](double bottom) { return QPointF(10 + s / 2.0, bottom - s / 2.0); };
    m.click(button(H - 5));
    QCOMPARE(intMCA.count(), 1);
    QVERIFY(!m.v.invX && !m.v.invY);
    m.click(button(int(H - 5 - m.v.lineStep)));
    QVERIFY(m.v.invY && !m.v.invX);
    m.click(button(int(H - 5 - 2 * m.v.lineStep)));
    QVERIFY(m.v.invX);
    QCOMPARE(intMCA.count(), 1);
    m.v.setInvYf(false);
    QVERIFY(!m.v.invY);
}

// A map without values asks the colour bar for nothing (no repaint loop);
// with values it reports their range.
void TestS2DView::autoScaleOfAnEmptyMap()
{
    Map m;
    QSignalSpy max(&m.v, &S2DView::newAutoZmax), min(&m.v, &S2DView::newAutoZmin);
    QSignalSpy scale(&m.bar, &cBar::newScale);
    connect(&m.v, &S2DView::newAutoZmax, &m.bar, &cBar::newAutoZmax);
    connect(&m.v, &S2DView::newAutoZmin, &m.bar, &cBar::newAutoZmin);
    m.draw();
    m.draw();
    QCOMPARE(max.count(), 0);
    QCOMPARE(scale.count(), 0);
    m.v.setData(1, 1, 4);
    m.v.setData(2, 0, -3);
    m.draw();
    QCOMPARE(max.last().at(0).toDouble(), 4.0);
    QCOMPARE(min.last().at(0).toDouble(), -3.0);
    const int n = int(scale.count());
    m.draw();
    QCOMPARE(int(scale.count()), n);
}

void TestS2DView::dumpLines()
{
    S2DView a;
    a.invX = true;
    QString text;
    QTextStream out(&text);
    a.FullDump(0, &out);
    QCOMPARE(text, QString("Invert X-ax in S2D View                     : 0 1\n"
                           "Invert Y-ax in S2D View                     : 0 0\n"));
    S2DView b;
    b.invY = true;
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (const QString &l : lines)
        b.FullRestore(1, l);
    QVERIFY(!b.invX && b.invY);
    for (const QString &l : lines)
        b.FullRestore(0, l);
    QVERIFY(b.invX && !b.invY);
}

// The output window's size in PNG and SVG, and a PDF printer without a
// dialog: the cells are painted in each.
void TestS2DView::outputs()
{
    QTemporaryDir dir;
    Map m;
    for (int i = 0; i < 4; i++)
        m.v.setData(i, 0, i);
    QList<bool> flags{true, true, true, true};
    QImage img(2048, 2048, QImage::Format_RGB32);
    {
        QPainter p(&img);
        m.v.Draw(&p, &flags, 2048, 2048);
    }
    QVERIFY(img.save(dir.filePath("map.png")));
    QCOMPARE(QImage(dir.filePath("map.png")).size(), QSize(2048, 2048));
    // The row of values is coloured, the row without them grey.
    QCOMPARE(img.pixelColor(m.screen(3.5, 11.5).toPoint()), QColor(220, 220, 220));
    QCOMPARE(img.pixelColor(m.screen(3.5, 10.5).toPoint()), *m.bar.GetColor(3));

    QSvgGenerator svg;
    svg.setFileName(dir.filePath("map.svg"));
    svg.setSize(QSize(2048, 2048));
    {
        QPainter p(&svg);
        m.v.Draw(&p, &flags, 2048, 2048);
    }
    QFile s(dir.filePath("map.svg"));
    QVERIFY(s.open(QIODevice::ReadOnly));
    const QByteArray svgText = s.readAll();
    QVERIFY(svgText.contains("width=\"") && svgText.contains("2048"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("map.pdf"));
    m.v.print(&printer);
    QFile pdf(dir.filePath("map.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

// Pictures of a 20 x 15 map (free and equal aspect, inverted, the table):
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a \
//       build/tests/scan2d/scan2d_tst_s2dview shots
void TestS2DView::readableWhenSmall_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("output");
    QTest::addColumn<QRectF>("cells"); // start and step of x and y
    QTest::addColumn<QSize>("counts");
    QTest::addColumn<int>("freeAspect");
    const QRectF wide(-10.0, -10.05, 1.0, 0.1), narrow(-1, -1, 1.0 / 3, 0.5);
    QTest::newRow("2D page at 1280 x 800: 700 x 300") << QSize(700, 300) << false << wide << QSize(20, 15) << 1;
    QTest::newRow("smaller 500 x 220") << QSize(500, 220) << false << wide << QSize(20, 15) << 1;
    QTest::newRow("output at 700 x 300") << QSize(700, 300) << true << wide << QSize(20, 15) << 1;
    QTest::newRow("large 1200 x 900") << QSize(1200, 900) << false << wide << QSize(20, 15) << 1;
    QTest::newRow("narrow map at equal scale") << QSize(860, 310) << false << narrow << QSize(6, 5) << 0;
    QTest::newRow("output file 2048 x 2048, narrow map") << QSize(2048, 2048) << true << narrow << QSize(6, 5) << 0;
    QTest::newRow("output file 2048 x 2048, tall map") << QSize(2048, 2048) << true << QRectF(0, 0, 0.1, 1)
                                                       << QSize(6, 30) << 0;
    QTest::newRow("output file 2048 x 2048, free") << QSize(2048, 2048) << true << wide << QSize(20, 15) << 1;
}

// The map's axis numbers, names, buttons and table at 9 px at least,
// inside the picture, clear of each other and of the buttons.
void TestS2DView::readableWhenSmall()
{
    QFETCH(QSize, size);
    QFETCH(bool, output);
    QFETCH(QRectF, cells);
    QFETCH(QSize, counts);
    QFETCH(int, freeAspect);
    cBar bar;
    S2DView v;
    v.resize(size);
    v.cbar = &bar;
    v.freeAspect = freeAspect;
    connect(&v, &S2DView::newAutoZmax, &bar, &cBar::newAutoZmax);
    connect(&v, &S2DView::newAutoZmin, &bar, &cBar::newAutoZmin);
    v.setRange(cells.x(), cells.y(), cells.width(), cells.height(), counts.width(), counts.height());
    v.title = "2D Scan map";
    v.xName = "X [mm]";
    v.yName = "Y [mm]";
    v.zName = "I0";
    for (int i = 0; i < counts.width(); i++)
        for (int j = 0; j < counts.height(); j++)
            v.setData(i, j, -1234.5 + i * j);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    QList<bool> flags = {true, true, true, true};
    {
        QPainter p(&img);
        v.Draw(&p); // lays out the coordinates
    }
    {
        const QPointF c = v.cellPlace(0, 1);
        const QPointF at(v.cc.RealToScreenX(c.x()), v.cc.RealToScreenY(c.y()));
        QMouseEvent e(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&v, &e);
    }
    v.dt.resetSmallest();
    v.dt.resetDrawn();
    v.dt.keepDrawn = true;
    {
        QPainter p(&img);
        v.Draw(&p, output ? &flags : nullptr, size.width(), size.height());
    }
    v.dt.keepDrawn = false;
    const DrawText &dt = v.dt;
    QVERIFY2(dt.smallestPixels() >= 9 - 1e-6, qPrintable(QString::number(dt.smallestPixels())));
    QCOMPARE(dt.drawnButtons.size(), 3);
    const QRectF picture = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);
    QStringList texts;
    for (int i = 0; i < dt.drawnTexts.size(); i++) {
        const DrawText::Drawn &t = dt.drawnTexts[i];
        texts << t.text;
        // The y name is drawn turned: its box is in turned coordinates.
        // A text fitted by its width can come out a few per cent wider
        // (whole-pixel glyph advances).
        const double slack = 1 + 0.08 * t.box.width();
        if (t.text != v.yName)
            QVERIFY2(picture.adjusted(-slack, 0, slack, 0).contains(t.box), qPrintable(t.text));
        for (const QRectF &b : dt.drawnButtons)
            QVERIFY2(t.text == v.yName || !b.intersects(t.box), qPrintable(t.text));
        for (int j = i + 1; j < dt.drawnTexts.size(); j++) {
            const DrawText::Drawn &u = dt.drawnTexts[j];
            if (t.text == v.yName || u.text == v.yName)
                continue;
            QVERIFY2(!t.box.adjusted(1, 1, -1, -1).intersects(u.box.adjusted(1, 1, -1, -1)),
                     qPrintable(t.text + " / " + u.text));
        }
    }
    auto f3 = [](double x) { return QString::number(x, 'f', 3); };
    // Numbers on both axes within the map's range, the axes' names, and
    // an output's value name.
    int xNumbers = 0, yNumbers = 0;
    for (const AxisLabel &l : std::as_const(v.axisLabels)) {
        bool ok = false;
        const double d = l.text.toDouble(&ok);
        if (!ok || l.kind != AxisLabel::Tick || l.box.left() > v.cc.RealToScreenX(v.invX ? v.xmin : v.xmax) + 30)
            continue;
        if (l.box.top() > v.cc.RealToScreenY(v.invY ? v.ymax : v.ymin)) {
            xNumbers++;
            QVERIFY2(d >= v.xmin - 1e-9 && d <= v.xmax + 1e-9, qPrintable(l.text));
        } else {
            yNumbers++;
            QVERIFY2(d >= v.ymin - 1e-9 && d <= v.ymax + 1e-9, qPrintable(l.text));
        }
        QVERIFY2(texts.contains(l.text), qPrintable(l.text + " not in " + texts.join(" | ")));
    }
    // A map narrower than two numbers keeps one.
    const bool narrowX = std::fabs(v.cc.RealToScreenDX(v.xmax - v.xmin)) < 100;
    QVERIFY2(xNumbers >= (narrowX ? 1 : 2) && yNumbers >= 2,
             qPrintable(QString("%1 x, %2 y").arg(xNumbers).arg(yNumbers)));
    for (const QString &t : {v.title, v.xName})
        QVERIFY2(texts.contains(t), qPrintable(t + " not in " + texts.join(" | ")));
    if (output)
        QVERIFY2(texts.contains(v.zName), qPrintable(v.zName + " not in " + texts.join(" | ")));
    const QPointF pointed = v.cellPlace(0, 1);
    const QString focus = QString("Focus Point : (%1, %2)").arg(f3(pointed.x()), f3(pointed.y()));
    QVERIFY2(texts.contains(focus), qPrintable(texts.join(" | ")));
    // The mouse finds the buttons where they are drawn.
    QCOMPARE(dt.drawnButtons[0].top(), double(size.height() - 5 - int(v.textH)));
}

void TestS2DView::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    const struct
    {
        const char *name;
        int freeAspect;
        bool inv;
    } kinds[] = {{"free", 1, false}, {"equal", 0, false}, {"inverted", 1, true}};
    for (const auto &k : kinds) {
        cBar bar;
        S2DView v;
        v.resize(700, 450);
        v.cbar = &bar;
        connect(&v, &S2DView::newAutoZmax, &bar, &cBar::newAutoZmax);
        connect(&v, &S2DView::newAutoZmin, &bar, &cBar::newAutoZmin);
        v.setRange(-2.0, 1.0 - 0.05, 0.2, 0.1, 20, 15);
        v.freeAspect = k.freeAspect;
        v.invX = v.invY = k.inv;
        v.title = "2D Scan map";
        for (int i = 0; i < 20; i++)
            for (int j = 0; j < 15 - (i > 14 ? 3 : 0); j++)
                v.setData(i, j, std::exp(-((i - 8) * (i - 8) + (j - 6) * (j - 6)) / 30.0) * 1000);
        v.setCurrentPos(0, -0.3);
        v.setCurrentPos(1, 1.6);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseMove(&v, QPoint(300, 200));
        QCoreApplication::processEvents();
        QVERIFY(v.grab().save(dir + "/s2dview-" + k.name + ".png"));
    }
}

QTEST_MAIN(TestS2DView)
#include "tst_s2dview.moc"
