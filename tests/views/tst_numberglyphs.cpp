// Numbers drawn from glyphs laid out once, against the same numbers laid
// out as static texts.
#include "views/NumberGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QtTest>

// Draws each number twice into images of equal size, once through QStaticText and once through
// NumberGlyphs, and demands the same pixels and the same text size. A second test checks that
// covers() refuses texts meant for the layout. Each function ending in _data fills the rows that
// the test of the same name fetches. In both tests make() gets the painter's font first, because
// covers(), draw() and size() are then asked about that font.
class TestNumberGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void sameAsLaidOut_data();
    void sameAsLaidOut();
    void othersAreLaidOut_data();
    void othersAreLaidOut();
};

void TestNumberGlyphs::sameAsLaidOut_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("dpr");
    QTest::newRow("small, whole pixel") << 6.0 << "0.000" << QPointF(3, 4) << 1;
    QTest::newRow("table size") << 9.0 << "12345.678" << QPointF(10.25, 7.5) << 1;
    QTest::newRow("exponent") << 9.0 << "2.589e+05" << QPointF(0.4, 0.6) << 1;
    QTest::newRow("negative") << 10.0 << "-0.0071" << QPointF(21.7, 3.3) << 1;
    QTest::newRow("percent with a blank") << 8.0 << "12.3 %" << QPointF(5.5, 9.1) << 1;
    QTest::newRow("one digit") << 11.5 << "7" << QPointF(1.125, 2.875) << 1;
    QTest::newRow("large") << 14.0 << "+98765432.1" << QPointF(2.0, 0.0) << 1;
    QTest::newRow("every character") << 9.0 << "9876543210.-+e %" << QPointF(0.3, 1.2) << 1;
    QTest::newRow("twice the pixels") << 9.0 << "1234.567" << QPointF(3.5, 2.25) << 2;
    QTest::newRow("twice the pixels, small") << 6.0 << "-5e-07" << QPointF(0.3, 0.7) << 2;
}

// The same pixels and the same box as the text laid out.
void TestNumberGlyphs::sameAsLaidOut()
{
    QFETCH(double, points);
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    QFETCH(int, dpr);
    // The picture measures 260 by 60 in logical units: at a ratio of 2 it has 520 by 120 pixels,
    // while the drawing position stays as given in the row.
    QImage laid(260 * dpr, 60 * dpr, QImage::Format_ARGB32_Premultiplied);
    laid.setDevicePixelRatio(dpr);
    // The copy takes over size and pixel ratio. Both are filled afterwards, since a new QImage
    // holds undefined pixels and the comparison covers the whole picture.
    QImage drawn = laid;
    laid.fill(Qt::white);
    drawn.fill(Qt::white);
    QFont f;
    f.setPointSizeF(points);
    QStaticText st(text);
    {
        QPainter p(&laid);
        p.setFont(f);
        p.setPen(QColor(20, 40, 200));
        st.setTextFormat(Qt::PlainText);
        // Prepared with the painter's own font, so that st.size(), read after the painter is gone,
        // belongs to the font that was drawn.
        st.prepare(QTransform(), p.font());
        p.drawStaticText(at, st);
    }
    NumberGlyphs g;
    {
        QPainter p(&drawn);
        p.setFont(f);
        p.setPen(QColor(20, 40, 200));
        g.make(p.font());
        if (!g.covers(text))
            QSKIP("this font moves these glyphs with their neighbours: such numbers are laid out");
        g.draw(&p, at, text);
    }
    QCOMPARE(g.size(text), st.size());
    QVERIFY(drawn == laid);
}

void TestNumberGlyphs::othersAreLaidOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "inf";
    QTest::newRow("leading blank") << " 12";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("upper-case exponent") << "1E+05";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("beyond Latin") << QString::fromUtf8("12\u00b0");
}

// Texts of other characters, or blanks at an end (whose box a layout
// takes otherwise), are left to the layout.
void TestNumberGlyphs::othersAreLaidOut()
{
    QFETCH(QString, text);
    // Its pixels are not looked at: the image gives the painter a device, and with it a font for
    // make().
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    NumberGlyphs g;
    g.make(p.font());
    QVERIFY(!g.covers(text));
}

QTEST_MAIN(TestNumberGlyphs)
#include "tst_numberglyphs.moc"
