// The reduction of a curve to the pixel columns it is drawn on: spectra
// laid out as the spectrum view lays them out (one point a pixel over the
// plot's width, counts upwards, on a linear or logarithmic scale where a
// pixel of no count breaks the line); every local maximum and minimum
// stays inside what is drawn on its column.
#include "views/ColumnReducer.h"

#include <QtTest>

#include <cmath>
#include <random>

namespace {

struct Run
{
    QVector<QPointF> all;
    QVector<QPointF> reduced;
};

// The runs of drawable points of `counts` over `width` pixels, as the view
// draws them, each with its reduced points.
QVector<Run> curveRuns(const QVector<double> &counts, double width, bool log)
{
    const int n = int(counts.size());
    const double top = log ? std::log10(5000.0) : 5000.0;
    QVector<Run> runs(1);
    for (int j = 0; j < n; j++) {
        const double v = counts[j];
        if (log && !(v > 0)) {
            if (!runs.last().all.isEmpty())
                runs << Run();
            continue;
        }
        const double x = 100.3 + width * j / n;
        const double y = 540 - 500 * (log ? std::log10(v) : v) / top;
        runs.last().all << QPointF(x, y);
    }
    for (Run &r : runs)
        ColumnReducer::reduce(r.all.constData(), int(r.all.size()), r.reduced);
    return runs;
}

QVector<double> spectrum(int n, const QString &kind)
{
    QVector<double> c(n, 40);
    std::mt19937 rng(9);
    if (kind == "noise") {
        for (double &v : c)
            v = std::poisson_distribution<int>(40)(rng);
    } else if (kind == "narrow peaks") {
        for (int j = 0; j < n; j++)
            for (const double at : {0.2, 0.5, 0.51, 0.8})
                c[j] += 4000 * std::exp(-std::pow((j - at * n) / 1.5, 2));
    } else if (kind == "spike") {
        c[n / 3] = 4900;
        c[n / 3 + 1] = 0;
    } else if (kind == "flat runs") {
        for (int j = 0; j < n; j++)
            c[j] = (j / 37) % 2 ? 1000 : 10;
    } else if (kind == "zeros") {
        for (int j = 0; j < n; j++)
            c[j] = j % 5 == 0 ? 0 : std::poisson_distribution<int>(20)(rng);
        c[n / 2] = 3000;
    }
    return c;
}

} // namespace

class TestColumnReducer : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryExtreme_data();
    void keepsEveryExtreme();
};

void TestColumnReducer::keepsEveryExtreme_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("log");
    QTest::newRow("narrow peaks, 4096 over 850 pixels") << "narrow peaks" << 4096 << 850.0 << false;
    QTest::newRow("one-pixel spike") << "spike" << 4096 << 850.0 << false;
    QTest::newRow("flat runs") << "flat runs" << 4096 << 850.0 << false;
    QTest::newRow("noise, many a column") << "noise" << 8192 << 300.0 << false;
    QTest::newRow("fewer channels than pixels") << "narrow peaks" << 512 << 850.0 << false;
    QTest::newRow("log scale, zeros break the line") << "zeros" << 4096 << 850.0 << true;
    QTest::newRow("log scale, narrow peaks") << "narrow peaks" << 2048 << 850.0 << true;
}

void TestColumnReducer::keepsEveryExtreme()
{
    QFETCH(QString, kind);
    QFETCH(int, channels);
    QFETCH(double, width);
    QFETCH(bool, log);
    const QVector<double> counts = spectrum(channels, kind);
    const QVector<Run> runs = curveRuns(counts, width, log);
    int kept = 0, all = 0;
    for (const Run &r : runs) {
        all += int(r.all.size());
        kept += int(r.reduced.size());
        // Only points of the run, in their order.
        int at = 0;
        for (const QPointF &q : r.reduced) {
            while (at < r.all.size() && r.all[at] != q)
                at++;
            QVERIFY2(at < r.all.size(), "a point not of the curve, or out of order");
            at++;
        }
        // Per column: the first, the last and the whole height are kept.
        for (int i = 0; i < r.all.size();) {
            const double col = std::floor(r.all[i].x());
            int e = i;
            double lo = r.all[i].y(), hi = lo;
            while (e + 1 < r.all.size() && std::floor(r.all[e + 1].x()) == col) {
                e++;
                lo = std::min(lo, r.all[e].y());
                hi = std::max(hi, r.all[e].y());
            }
            double rlo = 1e300, rhi = -1e300;
            QVector<QPointF> mine;
            for (const QPointF &q : r.reduced)
                if (std::floor(q.x()) == col)
                    mine << q;
            for (const QPointF &q : mine) {
                rlo = std::min(rlo, q.y());
                rhi = std::max(rhi, q.y());
            }
            QVERIFY(!mine.isEmpty());
            QCOMPARE(mine.first(), r.all[i]);
            QCOMPARE(mine.last(), r.all[e]);
            QCOMPARE(rlo, lo);
            QCOMPARE(rhi, hi);
            QVERIFY(mine.size() <= 4);
            // Every local maximum and minimum of the column is drawn.
            for (int k = i; k <= e; k++) {
                const bool peak = (k == 0 || r.all[k].y() <= r.all[k - 1].y())
                    && (k + 1 == r.all.size() || r.all[k].y() <= r.all[k + 1].y());
                const bool dip = (k == 0 || r.all[k].y() >= r.all[k - 1].y())
                    && (k + 1 == r.all.size() || r.all[k].y() >= r.all[k + 1].y());
                if (peak || dip)
                    QVERIFY(r.all[k].y() >= rlo && r.all[k].y() <= rhi);
            }
            i = e + 1;
        }
    }
    if (channels <= width)
        QCOMPARE(kept, all); // a point a column: nothing to leave out
    else
        QVERIFY(kept <= 4 * (int(width) + 2));
    if (kind == "spike") {
        const double y = runs.first().all[channels / 3].y();
        bool drawn = false;
        for (const QPointF &q : runs.first().reduced)
            drawn = drawn || q.y() == y;
        QVERIFY(drawn);
    }
}

QTEST_MAIN(TestColumnReducer)
#include "tst_columnreducer.moc"
