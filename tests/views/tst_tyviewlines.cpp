// The time-series view's lines on an image, filled pixel by pixel, against
// the same view recorded as drawing commands and played back (where each
// line is stroked as a polyline): inside the plot the pictures differ only
// in a few pixels along the edges of lines, so no spike, step, end or
// sample beside a gap is lost or grown.
#include "views/TYView.h"

#include <QPainter>
#include <QPicture>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Curve = std::function<double(int line, int sample)>;

std::unique_ptr<TYView> viewWith(int lines, int samples, int stepMs, int scale, const Curve &f)
{
    auto v = std::make_unique<TYView>();
    v->resize(600, 400);
    v->SetLines(lines);
    v->monScale = scale;
    double vals[TYView::MaxLines];
    for (int k = 0; k < samples; k++) {
        for (int i = 0; i < lines; i++)
            vals[i] = f(i, k);
        v->NewPoint(stepMs * k, vals, lines);
    }
    v->drawOn = true;
    return v;
}

// Whether a pixel next to (x, y) is of a line in both pictures alike.
bool besideLine(const QImage &a, const QImage &b, int x, int y)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            const QRgb c = a.pixel(x + dx, y + dy);
            if (c != 0xffffffff && c == b.pixel(x + dx, y + dy))
                return true;
        }
    return false;
}

} // namespace

class TestTYViewLines : public QObject
{
    Q_OBJECT

private slots:
    void sameAsStroked_data();
    void sameAsStroked();
};

void TestTYViewLines::sameAsStroked_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("log");
    QTest::addColumn<Curve>("curve");
    QTest::newRow("noise, many samples a column")
        << 6 << 30000 << 100 << 4 << false << Curve([](int i, int k) {
               return (i + 1) * 100.0 + std::fmod(k * 7919.0 * (i + 3), 101.0);
           });
    QTest::newRow("spikes one sample wide") << 3 << 30000 << 100 << 4 << false
                                            << Curve([](int i, int k) {
                                                   return k % (4001 + 1000 * i) == 17 ? 50.0 : 1.0 + i;
                                               });
    QTest::newRow("steps") << 3 << 30000 << 100 << 4 << false << Curve([](int i, int k) {
        return (k / (2500 + 900 * i)) % 2 ? 10.0 + i : 1.0;
    });
    QTest::newRow("few samples far apart, newest a jump")
        << 4 << 25 << 120000 << 5 << false << Curve([](int i, int k) {
               return k == 24 ? 40.0 - 10 * i : std::sin(k * 0.9 + i) * (i + 1);
           });
    QTest::newRow("gaps of no number") << 3 << 20000 << 100 << 4 << false
                                       << Curve([](int i, int k) {
                                              return (k / 1500) % 3 == 1 ? NAN : std::sin(k / 900.0 + i);
                                          });
    QTest::newRow("logarithmic with zeros") << 2 << 20000 << 100 << 4 << true
                                            << Curve([](int i, int k) {
                                                   return (k / 1700) % 4 == 2 ? 0.0 : std::exp(std::sin(k / 700.0 + i) * 5);
                                               });
}

void TestTYViewLines::sameAsStroked()
{
    QFETCH(int, lines);
    QFETCH(int, samples);
    QFETCH(int, stepMs);
    QFETCH(int, scale);
    QFETCH(bool, log);
    QFETCH(Curve, curve);
    auto v = viewWith(lines, samples, stepMs, scale, curve);
    v->logScale = log;
    QImage filled(v->size(), QImage::Format_RGB32), stroked = filled;
    v->Print(&filled);
    QPicture commands;
    v->Print(&commands);
    stroked.fill(Qt::white);
    {
        QPainter p(&stroked);
        p.drawPicture(0, 0, commands);
    }
    // Inside the plot's frame (the texts around it are laid out for the
    // recording's resolution).
    const QRect plot = QRectF(QPointF(v->cc.sx0, v->cc.sy0), QPointF(v->cc.sx1, v->cc.sy1))
                           .toAlignedRect()
                           .adjusted(2, 2, -2, -2);
    int lineish = 0, differing = 0;
    for (int y = plot.top(); y <= plot.bottom(); y++)
        for (int x = plot.left(); x <= plot.right(); x++) {
            const QRgb a = filled.pixel(x, y), b = stroked.pixel(x, y);
            lineish += a != 0xffffffff;
            if (a == b)
                continue;
            differing++;
            QVERIFY2(besideLine(filled, stroked, x, y),
                     qPrintable(QString("pixel %1, %2: %3 filled, %4 stroked")
                                    .arg(x)
                                    .arg(y)
                                    .arg(a, 0, 16)
                                    .arg(b, 0, 16)));
        }
    QVERIFY(lineish > 1000);
    QVERIFY2(differing * 100 < lineish, qPrintable(QString::number(differing)));
}

QTEST_MAIN(TestTYViewLines)
#include "tst_tyviewlines.moc"
