// The arithmetic of the block table: conversions, the points-or-steps
// rule, the texts, the standard block sets and equal steps in k.
#include "xafs/BlockMath.h"

#include <QtTest>

#include <cmath>

namespace {
// The spacing d used for angles; the expected values below use 2 d.
constexpr double D111 = 3.1355316;

// The tolerance is relative for values above 1 and absolute below: for 8979 a difference of about
// 9e-6 passes, for 0 only 1e-9. A NaN on either side compares false and so fails.
bool near(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b));
}
} // namespace

// Most tests are pairs of a table and a function that Qt Test calls once per row. They use plain
// functions of BlockMath, so no window is needed and no state passes from one test to the next.
class TestBlockMath : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void kOfEnergy();
    void row_data();
    void row();
    void texts_data();
    void texts();
    void standardSets_data();
    void standardSets();
    void equalInK_data();
    void equalInK();
    void limits_data();
    void limits();
};

void TestBlockMath::conversions_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("keV");
    QTest::addColumn<double>("value");
    QTest::newRow("eV") << 0 << 8.979 << 8979.0;
    QTest::newRow("keV") << 1 << 8.979 << 8.979;
    // The wavelength is hc / E, so an energy equal to hc in keV times angstrom gives exactly 1.
    QTest::newRow("A") << 2 << 12.398424360387684 << 1.0;
    // asin(12.398424360387684 / 8.979 / (2 d)) in degrees, pi as 3.1415926535
    QTest::newRow("deg") << 3 << 8.979 << std::asin(12.398424360387684 / 8.979 / (2 * D111)) / 3.1415926535 * 180;
    // The sine would be 12.398 / 1.0 / (2 d) = 1.98, above 1, so no angle exists and -1 stands for
    // it.
    QTest::newRow("deg, no reflection") << 3 << 1.0 << -1.0;
    QTest::newRow("unknown unit") << 7 << 8.979 << 0.0;
}

void TestBlockMath::conversions()
{
    QFETCH(int, unit);
    QFETCH(double, keV);
    QFETCH(double, value);
    QVERIFY(near(BlockMath::fromKeV(unit, keV, D111), value));
    // The way back is checked for real values only: -1 and 0 mark a missing result and have no
    // energy to return to.
    if (value > 0)
        QVERIFY(near(BlockMath::toKeV(unit, value, D111), keV));
}

void TestBlockMath::kOfEnergy()
{
    const double k = BlockMath::kOf(7.15, 7.112);
    // (7.150 - 7.112) / 0.00381 = 9.974, and its root is 3.158.
    QVERIFY(near(k, std::sqrt(0.038 / 0.003809986606798852)));
    QVERIFY(std::fabs(k - 3.158) < 0.001);
    // The tolerance is wide because 3.158 is itself a rounded k.
    QVERIFY(std::fabs(BlockMath::keVOfK(3.158, 7.112) - 7.150) < 0.0001);
    // Below the edge the root would be of a negative number; the result is held at 0, as it is at
    // the edge itself.
    QCOMPARE(BlockMath::kOf(7.0, 7.112), 0.0);
    QCOMPARE(BlockMath::kOf(7.112, 7.112), 0.0);
}

void TestBlockMath::row_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("outPoints");
    QTest::addColumn<bool>("stepSet");
    QTest::addColumn<double>("outStep");
    // 0.1 / 0.003 = 33.3 is rounded to 33 points, then the step becomes 0.1 / 33 so that the
    // points fill the block exactly.
    QTest::newRow("step rounds the points") << 8.0 << 8.1 << 0.003 << 0 << 33 << true << 0.1 / 33;
    QTest::newRow("step 0: points decide") << 8.0 << 8.1 << 0.0 << 40 << 40 << true << 0.1 / 40;
    // With neither step nor points the step is set to 0 and not computed by a division by zero.
    QTest::newRow("step 0, no points") << 8.0 << 8.1 << 0.0 << 0 << 0 << true << 0.0;
    // The step comes from the size of the span, so it is positive in a falling block too.
    QTest::newRow("reversed block") << 8.1 << 8.0 << 0.0 << 40 << 40 << true << 0.1 / 40;
    // The sign of a given step is dropped: 0.1 / 0.01 = 10 points.
    QTest::newRow("negative step") << 8.0 << 8.1 << -0.01 << 0 << 10 << true << 0.01;
    // 0.1 / 0.3 = 0.33 rounds to 0 points, and the 7 given are not used instead. No step can
    // follow from 0 points, so stepSet is false.
    QTest::newRow("step larger than twice the span") << 8.0 << 8.1 << 0.3 << 7 << 0 << false << 0.0;
    // The quotient exceeds even the range of a double. The count must stop at the largest int,
    // since converting such a value to int is undefined.
    QTest::newRow("tiny step saturates") << 0.0 << 1e300 << 1e-300 << 0 << 2147483647 << true
                                         << 1e300 / 2147483647;
}

void TestBlockMath::row()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(int, points);
    QFETCH(int, outPoints);
    QFETCH(bool, stepSet);
    QFETCH(double, outStep);
    const BlockMath::Row r = BlockMath::recalcRow(start, end, step, points);
    QCOMPARE(r.points, outPoints);
    QCOMPARE(r.stepSet, stepSet);
    // Without a set step the outStep of the row has no meaning and is not compared.
    if (stepSet)
        QVERIFY(near(r.step, outStep, 1e-12));
}

void TestBlockMath::texts_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    // Values are padded to eight characters, with two decimals in eV and five in keV and degrees.
    QTest::newRow("eV") << BlockMath::valueText(0, 8679, false) << " 8679.00";
    QTest::newRow("keV") << BlockMath::valueText(1, 0.1 / 33, false) << " 0.00303";
    QTest::newRow("deg") << BlockMath::valueText(3, -1, false) << "-1.00000";
    // QXAFS asks for five decimals in eV as well; the text then grows past eight characters and is
    // not cut.
    QTest::newRow("QXAFS") << BlockMath::valueText(0, 8679, true) << "8679.00000";
    QTest::newRow("points") << BlockMath::pointsText(40) << "  40";
    QTest::newRow("no points") << BlockMath::pointsText(0) << "   0";
    QTest::newRow("dwell") << BlockMath::dwellText(1) << " 1.00";
    QTest::newRow("cleared dwell") << BlockMath::dwellText(0) << " 0.00";
    QTest::newRow("time") << BlockMath::hms(350) << "00:05:50";
    // Parts of a second are cut off, not rounded: 5.9 s shows as 05.
    QTest::newRow("long time") << BlockMath::hms(3 * 3600 + 7 * 60 + 5.9) << "03:07:05";
}

void TestBlockMath::texts()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TestBlockMath::standardSets_data()
{
    // The kind travels as a plain int, so the enum need not be known to Qt's meta type system;
    // standardSets() casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("e0");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("qxafs");
    QTest::addColumn<QList<double>>("bounds");
    QTest::addColumn<QList<int>>("points");
    const double cu = 8.979;
    // The boundaries lie at the edge -0.3, -0.04, +0.05 and +0.5 keV, then the end point. The
    // points make steps of 6.5, 1, 2.5 and 6 eV.
    QTest::newRow("Cu K EXAFS") << int(BlockMath::StdEXAFS) << cu << cu + 1.1 << false
                                << QList<double>{8.679, 8.939, 9.029, 9.479, 10.079}
                                << QList<int>{40, 90, 180, 100};
    // Differs from the EXAFS set in the edge block alone: 300 points over 0.09 keV are 0.3 eV
    // each.
    QTest::newRow("Cu K XAFS") << int(BlockMath::StdXAFS) << cu << cu + 1.1 << false
                               << QList<double>{8.679, 8.939, 9.029, 9.479, 10.079}
                               << QList<int>{40, 300, 180, 100};
    // The set ends at +0.5 keV although the end point given is +1.1, and 45 points in its last
    // block make 10 eV steps.
    QTest::newRow("Cu K XANES") << int(BlockMath::StdXANES) << cu << cu + 1.1 << false
                                << QList<double>{8.679, 8.939, 9.029, 9.479}
                                << QList<int>{40, 300, 45};
    // The end point falls inside the third block, so the fourth is left out and the third is
    // shortened: 0.271 keV / 2.5 eV = 108.4, giving 108 points.
    QTest::newRow("short EXAFS") << int(BlockMath::StdEXAFS) << cu << 9.300 << false
                                 << QList<double>{8.679, 8.939, 9.029, 9.300}
                                 << QList<int>{40, 90, 108};
    QTest::newRow("Fe K XAFS, end at 7.5") << int(BlockMath::StdXAFS) << 7.112 << 7.5 << false
                                           << QList<double>{6.812, 7.072, 7.162, 7.5}
                                           << QList<int>{40, 300, 135};
    // One block covers the whole range. 1.4 keV / 0.3 eV = 4666.7 gives 4666, so the count is cut
    // and not rounded up.
    QTest::newRow("QXAFS EXAFS") << int(BlockMath::StdEXAFS) << cu << cu + 1.1 << true
                                 << QList<double>{8.679, 10.079} << QList<int>{4666};
    QTest::newRow("QXAFS XAFS") << int(BlockMath::StdXAFS) << cu << cu + 1.1 << true
                                << QList<double>{8.679, 10.079} << QList<int>{4666};
    QTest::newRow("QXAFS XANES") << int(BlockMath::StdXANES) << cu << cu + 1.1 << true
                                 << QList<double>{8.679, 9.479} << QList<int>{2666};
    // An end point below the edge gives a negative count; the table rules
    // make its step "0".
    QTest::newRow("end below the edge") << int(BlockMath::StdEXAFS) << cu << cu - 0.1 << false
                                        << QList<double>{8.679, 8.939, 9.029, 8.879}
                                        << QList<int>{40, 90, -59};
}

void TestBlockMath::standardSets()
{
    QFETCH(int, kind);
    QFETCH(double, e0);
    QFETCH(double, end);
    QFETCH(bool, qxafs);
    QFETCH(QList<double>, bounds);
    QFETCH(QList<int>, points);
    const BlockMath::StdSet s = BlockMath::stdSet(BlockMath::StdKind(kind), e0, end, qxafs);
    QCOMPARE(s.points, QVector<int>(points.begin(), points.end()));
    // A failed QCOMPARE leaves the function, which keeps the loop below from indexing past the end
    // of s.bounds.
    QCOMPARE(s.bounds.size(), bounds.size());
    for (int i = 0; i < bounds.size(); i++)
        QVERIFY2(near(s.bounds[i], bounds[i], 1e-12), qPrintable(QString::number(i)));
}

void TestBlockMath::equalInK_data()
{
    QTest::addColumn<double>("fromKeV");
    QTest::addColumn<double>("kStep");
    QTest::addColumn<double>("blockStep");
    QTest::addColumn<double>("extra");
    // 64 bits wide because the saturated row adds up to more than an int holds. The streamed
    // values must have exactly this type, hence the qint64 casts.
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("region");
    // Two blocks in eV: 8800-9000 (20 points, 1 s, step 10) and 9000-10000
    // (100 points, 2 s, step 10). E0 8.98 keV, k from 2 to 12 (kmax).
    QTest::newRow("region in the second block")
        << 9.1 << 0.5 << 10.0 << 0.0 << qint64(20 + 11 + 21) << 20 * 1.0 + 11 * 2.0 + 21 * 2.0 << 1;
    // 20 points in block 1, (9100 - 9000) / 10 + 1 = 11 up to the region and (12 - 2) / 0.5 + 1 =
    // 21 in it make 52. The 0.25 s is added to the dwell time of each point.
    QTest::newRow("with a time correction")
        << 9.1 << 0.5 << 10.0 << 0.25 << qint64(52) << 20 * 1.25 + 11 * 2.25 + 21 * 2.25 << 1;
    // The region adds neither points nor time: 20 + 11 = 31 points and 20 + 22 = 42 s remain.
    QTest::newRow("k step 0 adds no points") << 9.1 << 0.0 << 10.0 << 0.0 << qint64(31) << 42.0 << 1;
    QTest::newRow("block step 0 adds no block points") << 9.1 << 0.5 << 0.0 << 0.0 << qint64(41)
                                                       << 20 + 21 * 2.0 << 1;
    // The region starts above 10 keV, the end of the table, so both blocks count in full: 20 + 100
    // points, 20 + 200 s. The region's block is then 2, one past the last index.
    QTest::newRow("region above the last block") << 10.5 << 0.5 << 10.0 << 0.0 << qint64(120)
                                                 << 220.0 << 2;
    // The region's count saturates at the int range; the total goes past it.
    QTest::newRow("a k step of no size") << 9.1 << 1e-12 << 10.0 << 0.0 << qint64(20) + 11 + 2147483647
                                         << 20 * 1.0 + 11 * 2.0 + 2147483647 * 2.0 << 1;
}

void TestBlockMath::equalInK()
{
    QFETCH(double, fromKeV);
    QFETCH(double, kStep);
    QFETCH(double, blockStep);
    QFETCH(double, extra);
    QFETCH(qint64, points);
    QFETCH(double, time);
    QFETCH(int, region);
    BlockMath::EqInKInput in;
    in.unit = 0;
    in.d = D111;
    // Two blocks need three boundaries. These are in eV to match the unit, while the fields named
    // KeV stay in keV.
    in.starts = {8800, 9000, 10000};
    in.steps = {10, blockStep};
    in.points = {20, 100};
    in.dwells = {1, 2};
    in.fromKeV = fromKeV;
    in.e0KeV = 8.98;
    in.fromK = 2;
    in.kMax = 12;
    in.kStep = kStep;
    // For rows without a correction the function is left unset, so eqInK() must also work with an
    // empty one. The lambda returns 0 for an angle that is not positive, so a failed conversion to
    // degrees would show as missing time.
    if (extra > 0)
        in.mtc = [extra](double deg) { return deg > 0 ? extra : 0.0; };
    const BlockMath::EqInKResult r = BlockMath::eqInK(in);
    QCOMPARE(r.totalPoints, points);
    QVERIFY2(near(r.time, time, 1e-12), qPrintable(QString::number(r.time)));
    QCOMPARE(r.regionBlock, region);
}

void TestBlockMath::limits_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("dwell");
    QTest::addColumn<bool>("qxafs");
    QTest::addColumn<bool>("pointsOk");
    QTest::addColumn<bool>("dwellOk");
    const double nan = std::nan(""), inf = HUGE_VAL;
    QTest::newRow("one point, a second") << 1.0 << 1.0 << false << true << true;
    // Both limits are inclusive; the row after next goes just past each of them.
    QTest::newRow("the limit, the longest preset") << 1999.0 << 2147.483647 << false << true << true;
    QTest::newRow("no points, no time") << 0.0 << 0.0 << false << false << false;
    QTest::newRow("past the limit, past the preset") << 2000.0 << 2147.4837 << false << false << false;
    QTest::newRow("a fraction, a negative time") << 1.5 << -1.0 << false << false << false;
    QTest::newRow("huge") << 1e300 << 1e300 << false << false << false;
    // NaN compares false with any bound, so a check written as "below the minimum or above the
    // maximum" would let it through.
    QTest::newRow("no number") << nan << nan << false << false << false;
    QTest::newRow("no end") << inf << inf << false << false << false;
    // In QXAFS the upper limit of the dwell time does not apply, but the time must still be
    // finite, as the next row shows.
    QTest::newRow("a long sweep") << 1999.0 << 1e6 << true << true << true;
    QTest::newRow("a sweep of no end") << 1999.0 << inf << true << true << false;
}

void TestBlockMath::limits()
{
    QFETCH(double, points);
    QFETCH(double, dwell);
    QFETCH(bool, qxafs);
    QFETCH(bool, pointsOk);
    QFETCH(bool, dwellOk);
    // Both functions return the text of a problem, and an empty text means that the value is
    // accepted.
    QCOMPARE(BlockMath::pointsProblem(points, 1999, 1).isEmpty(), pointsOk);
    QCOMPARE(BlockMath::dwellProblem(dwell, qxafs, 1).isEmpty(), dwellOk);
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestBlockMath)
#include "tst_blockmath.moc"
