// The sums of a spectrum's counts that the detector unit takes from each
// frame: exact in 64 bits whatever the counts, the bounds and the place of
// the spectrum in the frame, in each way the processor may sum them.
#include "sfluo/CountSums.h"

#include <QtTest>

#include <cstring>
#include <random>
#include <vector>

namespace {
using Sum = quint64 (*)(const char *, qint64, qint64);
}

// Holds the three ways of summing to one plain 64-bit loop, so they must agree with each other as
// well as with it.
class TestCountSums : public QObject
{
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
};

void TestCountSums::sums_data()
{
    QTest::addColumn<int>("way");
    // The length and the bounds are in counts, while the offset is in bytes. The bounds are
    // half-open: from 10 to 17 sums seven counts, and from 8 to 8 sums none.
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("counts");
    const char *ways[] = {"chosen", "sse2", "avx2"};
    for (int w = 0; w < 3; w++) {
        const auto row = [&](const char *what) {
            return &QTest::newRow(qPrintable(QString("%1: %2").arg(ways[w], what)));
        };
        *row("full counts over a whole spectrum") << w << 4096 << qint64(0) << qint64(4096) << 0 << "full";
        *row("full counts, odd bounds") << w << 4096 << qint64(3) << qint64(4093) << 0 << "full";
        *row("random counts, odd length") << w << 4093 << qint64(0) << qint64(4093) << 0 << "random";
        *row("random counts, an ROI") << w << 4096 << qint64(781) << qint64(821) << 0 << "random";
        *row("random counts off a word boundary") << w << 4096 << qint64(5) << qint64(4096) << 1 << "random";
        *row("shorter than a step") << w << 4096 << qint64(10) << qint64(17) << 0 << "full";
        *row("one count") << w << 16 << qint64(15) << qint64(16) << 2 << "full";
        *row("nothing") << w << 16 << qint64(8) << qint64(8) << 0 << "full";
        *row("a long spectrum of full counts") << w << 65536 << qint64(0) << qint64(65536) << 3 << "full";
    }
}

void TestCountSums::sums()
{
    QFETCH(int, way);
    QFETCH(int, length);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(int, offset);
    QFETCH(QString, counts);
    if (way == 2 && !CountSums::hasAvx2())
        QSKIP("the processor has no AVX2");
    std::vector<quint32> c(static_cast<size_t>(length));
    // The fixed seed gives the same counts in each way and each run.
    std::mt19937 rng(7);
    for (quint32 &v : c)
        v = counts == "full" ? 0xffffffffu : quint32(rng());
    quint64 expected = 0;
    for (qint64 j = from; j < to; j++)
        expected += c[size_t(j)];
    QByteArray bytes(offset + length * 4, '\0');
    // An offset of 1, 2 or 3 puts the counts off their 4-byte alignment, so they are copied as
    // bytes and not written through a quint32 pointer.
    std::memcpy(bytes.data() + offset, c.data(), size_t(length) * 4);
    const char *p = bytes.constData() + offset;
    const Sum sum = way == 0 ? CountSums::sum : way == 1 ? CountSums::sse2 : CountSums::avx2;
    QCOMPARE(sum(p, from, to), expected);
}

// The sums need no event loop, so no application object is made.
QTEST_APPLESS_MAIN(TestCountSums)
#include "tst_countsums.moc"
