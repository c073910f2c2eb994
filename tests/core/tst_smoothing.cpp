/*
 * Checks the moving averages and difference kernels of Smoothing.h, alone and chained into higher
 * derivatives. Simple inputs (ramps, squares, constants) have results that can be worked out by
 * hand, chained calls are compared with the same stages called one by one, and random data is
 * compared bit for bit with the plain reference sums refSmooth() and refDiff(). Besides the output
 * arrays, the tests pin down which points count for the minimum and maximum, and what is left
 * untouched for empty input or a negative half-width. Each test builds its own arrays, so no order
 * is needed between them.
 */
#include "core/Smoothing.h"

#include <QtTest>

#include <cstring>
#include <random>
#include <vector>

class TestSmoothing : public QObject
{
    Q_OBJECT

private slots:
    void kernels();
    void rampInterior_data();
    void rampInterior();
    void constantIsZero();
    void ends();
    void minMaxWindow_data();
    void minMaxWindow();
    void emptyInput();
    void smoothData();
    void chains();
    void smoothDiffNegativeHalfWidth();
    void sameBitsAsOneSumAtATime_data();
    void sameBitsAsOneSumAtATime();
};

void TestSmoothing::kernels()
{
    // Each weight serves a pair of points, one on either side, so the norm is twice the sum of the
    // weights. An edited kernel has to keep this.
    for (int k = 0; k < DiffKernelCount; k++) {
        double sum = 0;
        for (int j = 0; j < DiffKernels[k].length; j++)
            sum += DiffKernels[k].w[j];
        QCOMPARE(DiffKernels[k].norm, 2 * sum);
    }
    QCOMPARE(DiffKernels[2].length, 5);
    QCOMPARE(DiffKernels[2].w[4], 12.0);
}

void TestSmoothing::rampInterior_data()
{
    QTest::addColumn<int>("kernel");
    QTest::addColumn<bool>("isInt");
    QTest::addColumn<double>("slope");
    QTest::newRow("kernel 0 int") << 0 << true << 1.0;
    QTest::newRow("kernel 0 double") << 0 << false << 1.0;
    // On a ramp of step 1 the pair at distance j differs by 2j, so the result is the sum of w[j-1]
    // * 2j over the norm. With a single pair this is 1; longer kernels give more than 1.
    QTest::newRow("kernel 1") << 1 << true << 8.0 / 6;
    QTest::newRow("kernel 2") << 2 << false << 600.0 / 274;
}

void TestSmoothing::rampInterior()
{
    QFETCH(int, kernel);
    QFETCH(bool, isInt);
    QFETCH(double, slope);
    const int n = 30;
    std::vector<int> iv(n);
    // The -99 makes points that were never written stand out.
    std::vector<double> dv(n), out(n, -99);
    for (int i = 0; i < n; i++) {
        iv[i] = i;
        dv[i] = i;
    }
    double mn, mx;
    // The flag tells Diff1 whether the untyped pointer leads to int or double values. One branch
    // needs the cast so that both sides of the conditional have a common type.
    Diff1(isInt, isInt ? static_cast<const void *>(iv.data()) : dv.data(), out.data(), n, kernel,
          &mn, &mx, 0, n);
    const int L = DiffKernels[kernel].length;
    // From L to n - L - 1 both partners of every pair lie inside the array.
    for (int i = L; i < n - L; i++)
        QCOMPARE(out[i], slope);
    // The smaller values near the ends do not lower the minimum, because those points are left out
    // of the extremes.
    QCOMPARE(mn, slope);
    QCOMPARE(mx, slope);
    // near the ends the left-out pairs make the values shrink
    QVERIFY(L == 1 || out[1] < slope);
}

void TestSmoothing::constantIsZero()
{
    const int n = 20;
    // The input is not 0 and the outputs start at -1, so a 0 in the result must have been
    // computed. Even at the ends it is exact, since each difference is 7.5 - 7.5.
    std::vector<double> in(n, 7.5), o1(n, -1), o2(n, -1), o3(n, -1);
    double mn[3], mx[3];
    Diff3(false, in.data(), o1.data(), o2.data(), o3.data(), n, 0, 1, 2, &mn[0], &mx[0], &mn[1],
          &mx[1], &mn[2], &mx[2], 0, n);
    for (int i = 0; i < n; i++) {
        QCOMPARE(o1[i], 0.0);
        QCOMPARE(o2[i], 0.0);
        QCOMPARE(o3[i], 0.0);
    }
    QCOMPARE(mn[2], 0.0);
    QCOMPARE(mx[2], 0.0);
}

void TestSmoothing::ends()
{
    // kernel 0 on a ramp: both end points have no complete pair
    const int n = 10;
    std::vector<int> in(n);
    for (int i = 0; i < n; i++)
        in[i] = i * i;
    std::vector<double> out(n);
    double mn, mx;
    // The window runs to n, one past the last index; the margin kept at both ends limits it
    // anyway.
    Diff1(true, in.data(), out.data(), n, 0, &mn, &mx, 0, n);
    QCOMPARE(out[0], 0.0);
    QCOMPARE(out[n - 1], 0.0);
    // Kernel 0 takes half the difference of the two neighbours: 4 * 4 and 2 * 2 around point 3
    // give 6.
    QCOMPARE(out[3], (16.0 - 4.0) / 2);
    // the window leaves out 0, 1 and n-2, n-1: extremes come from 2..7
    QCOMPARE(mn, out[2]);
    QCOMPARE(mx, out[7]);
}

void TestSmoothing::minMaxWindow_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("kernel");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expMin"); // with out[i] = (i+1)^2-ramp derivative
    QTest::addColumn<double>("expMax");
    // in[i] = i*i with kernel 0 gives out[i] = 2i inside
    QTest::newRow("whole window") << 20 << 0 << 0 << 19 << 4.0 << 34.0;
    // Both limits are included: points 5 and 9 give 10 and 18.
    QTest::newRow("from and to") << 20 << 0 << 5 << 9 << 10.0 << 18.0;
    // No point counts, so the starting values 1e300 and -1e300 remain. Callers can tell an empty
    // window by a minimum above the maximum.
    QTest::newRow("to before from") << 20 << 0 << 9 << 5 << 1e300 << -1e300;
    QTest::newRow("2L+2 points, kernel 0") << 4 << 0 << 0 << 3 << 1e300 << -1e300;
    // The shortest input with a point that counts: only index 2 is left, so both extremes are 4.
    QTest::newRow("2L+3 points, kernel 0") << 5 << 0 << 0 << 4 << 4.0 << 4.0;
    // Kernel 2 has L = 5, so the window would run from 6 to 5 and is empty.
    QTest::newRow("2L+2 points, kernel 2") << 12 << 2 << 0 << 11 << 1e300 << -1e300;
}

void TestSmoothing::minMaxWindow()
{
    QFETCH(int, n);
    QFETCH(int, kernel);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expMin);
    QFETCH(double, expMax);
    std::vector<double> in(n), out(n);
    for (int i = 0; i < n; i++)
        in[i] = double(i) * i;
    // Starting at 0 shows that Diff1 sets both values even when no point counts.
    double mn = 0, mx = 0;
    Diff1(false, in.data(), out.data(), n, kernel, &mn, &mx, from, to);
    QCOMPARE(mn, expMin);
    QCOMPARE(mx, expMax);
}

void TestSmoothing::emptyInput()
{
    // With a length of 0 the outputs must keep their 5. That is also why the same array can stand
    // in for several outputs below.
    double o[4] = {5, 5, 5, 5};
    const double in[4] = {1, 2, 3, 4};
    double mn[4] = {0, 0, 0, 0}, mx[4] = {0, 0, 0, 0};
    Diff2(false, in, o, o + 2, 0, 0, 0, &mn[0], &mx[0], &mn[1], &mx[1], 0, 10);
    SmoothDiff4(false, in, o, o, o, o, 0, 2, 0, 1, 2, 0, &mn[0], &mx[0], &mn[1], &mx[1], &mn[2],
                &mx[2], &mn[3], &mx[3], 0, 10);
    SmoothData(false, in, o, 0, 2, nullptr);
    for (int i = 0; i < 4; i++) {
        QCOMPARE(o[i], 5.0);
        // The extremes are still reset, so a caller does not go on with those of an earlier run.
        QCOMPARE(mn[i], 1e300);
        QCOMPARE(mx[i], -1e300);
    }
}

void TestSmoothing::smoothData()
{
    const int n = 30;
    std::vector<int> in(n);
    for (int i = 0; i < n; i++)
        in[i] = (i * 37) % 11;
    std::vector<double> out(n, -1);
    // A half-width of 0 averages each point with itself, which only converts the integers to
    // double.
    SmoothData(true, in.data(), out.data(), n, 0, nullptr);
    for (int i = 0; i < n; i++)
        QCOMPARE(out[i], double(in[i]));

    // Near an end the window is clipped and the sum divided by the points really present: 11 at
    // index 0, which sees 0 to 10, and 21 at index 15, which sees 5 to 25.
    SmoothData(true, in.data(), out.data(), n, 10, nullptr);
    double first = 0;
    for (int j = 0; j <= 10; j++)
        first += in[j];
    QCOMPARE(out[0], first / 11);
    double mid = 0;
    for (int j = 5; j <= 25; j++)
        mid += in[j];
    QCOMPARE(out[15], mid / 21);

    // one weight for every point: a positive one gives the plain mean, 0 gives 0
    const double w[] = {9, 9, 3};
    std::vector<double> weighted(n);
    // The entry at the index of the half-width, here 3, counts for all points and cancels out in
    // the division. The two nines have no effect.
    SmoothData(true, in.data(), weighted.data(), n, 2, w);
    std::vector<double> plain(n);
    SmoothData(true, in.data(), plain.data(), n, 2, nullptr);
    for (int i = 0; i < n; i++)
        QCOMPARE(weighted[i], plain[i]);
    // The total weight is 0 here, and the result must be 0 and not the NaN of a division 0 / 0.
    const double zero[] = {1, 1, 0};
    SmoothData(true, in.data(), weighted.data(), n, 2, zero);
    for (int i = 0; i < n; i++)
        QCOMPARE(weighted[i], 0.0);

    // a negative half-width leaves the output alone
    std::vector<double> keep(n, 4.25);
    SmoothData(true, in.data(), keep.data(), n, -1, nullptr);
    QCOMPARE(keep[3], 4.25);
}

void TestSmoothing::chains()
{
    const int n = 40;
    std::vector<double> in(n);
    // A parabola with a ripple of -1, 0, 1 on it, so that every stage has something to change.
    for (int i = 0; i < n; i++)
        in[i] = 0.5 * i * i + ((i % 3) - 1);
    // Diff2 = two Diff1 stages
    std::vector<double> a1(n), a2(n), b1(n), b2(n);
    // Slots 0 and 1 belong to the chained call, 2 and 3 to the stages called by hand. The
    // comparisons pair 1 with 3, the last stage of each.
    double m[4], M[4];
    Diff2(false, in.data(), a1.data(), a2.data(), n, 1, 2, &m[0], &M[0], &m[1], &M[1], 0, n);
    Diff1(false, in.data(), b1.data(), n, 1, &m[2], &M[2], 0, n);
    Diff1(false, b1.data(), b2.data(), n, 2, &m[3], &M[3], 0, n);
    QCOMPARE(a1, b1);
    QCOMPARE(a2, b2);
    QCOMPARE(m[1], m[3]);
    QCOMPARE(M[1], M[3]);

    // SmoothDiff2 = smooth, difference, smooth again, difference
    std::vector<double> s1(n), s2(n), t(n), c1(n), c2(n);
    SmoothDiff2(false, in.data(), s1.data(), s2.data(), n, 3, 0, 1, &m[0], &M[0], &m[1], &M[1], 0,
                n);
    SmoothData(false, in.data(), t.data(), n, 3, nullptr);
    Diff1(false, t.data(), c1.data(), n, 0, &m[2], &M[2], 0, n);
    // The second averaging takes the first derivative as input, not the original data; t can be
    // reused because c1 no longer depends on it.
    SmoothData(false, c1.data(), t.data(), n, 3, nullptr);
    Diff1(false, t.data(), c2.data(), n, 1, &m[3], &M[3], 0, n);
    QCOMPARE(s1, c1);
    QCOMPARE(s2, c2);
    QCOMPARE(m[1], m[3]);
    QCOMPARE(M[1], M[3]);

    // four stages of the widest kernel, as the spectrum view takes them
    std::vector<int> counts(n);
    for (int i = 0; i < n; i++)
        counts[i] = 100;
    std::vector<double> o1(n), o2(n), o3(n), o4(n, -1);
    double mn[4], mx[4];
    // Averaging a constant gives the constant, the first difference turns it into 0 and later
    // stages keep it there. The array o4 starts at -1 to show that the last stage writes every
    // point.
    SmoothDiff4(true, counts.data(), o1.data(), o2.data(), o3.data(), o4.data(), n, 10, 2, 2, 2, 2,
                &mn[0], &mx[0], &mn[1], &mx[1], &mn[2], &mx[2], &mn[3], &mx[3], 0, n);
    for (int i = 0; i < n; i++)
        QCOMPARE(o4[i], 0.0);
    // With 40 points and L = 5 the window is not empty, so the minimum is a real 0 and not the
    // starting value.
    QCOMPARE(mn[3], 0.0);
}

void TestSmoothing::smoothDiffNegativeHalfWidth()
{
    // without averaging the stage differentiates the input itself
    const int n = 12;
    std::vector<double> in(n), a(n), b(n);
    for (int i = 0; i < n; i++)
        in[i] = 3.0 * i;
    double m1, M1, m2, M2;
    // Unlike SmoothData, which leaves its output alone for -1, this stage still writes a result:
    // the plain difference.
    SmoothDiff1(false, in.data(), a.data(), n, -1, 0, &m1, &M1, 0, n);
    Diff1(false, in.data(), b.data(), n, 0, &m2, &M2, 0, n);
    QCOMPARE(a, b);
}

// The averages and differences as plain sums, one output at a time, in
// the order of their terms.
static void refSmooth(const std::vector<double> &in, std::vector<double> &out, int h)
{
    const int n = int(in.size());
    out.assign(in.size(), 0);
    for (int i = 0; i < n; i++) {
        double sum = 0, wsum = 0;
        // The window is cut at both ends of the array. Terms are added from left to right, and
        // this order has to stay, since another one can round differently.
        for (int j = std::max(0, i - h); j <= std::min(n - 1, i + h); j++) {
            sum += 1.0 * in[j];
            wsum += 1.0;
        }
        // For h of 0 or more the window contains point i itself, so the divisor is at least 1.
        out[i] = sum / wsum;
    }
}

// Pairs are added from the nearest outward, in the order on which the bit comparison relies. A
// pair with one partner outside the array is dropped whole.
static void refDiff(const std::vector<double> &in, std::vector<double> &out, int kernel)
{
    const DiffKernel &k = DiffKernels[kernel];
    const int n = int(in.size());
    out.assign(in.size(), 0);
    for (int i = 0; i < n; i++) {
        double s = 0;
        for (int j = 1; j <= k.length; j++)
            if (i + j <= n - 1 && i - j >= 0)
                s += k.w[j - 1] * (in[i + j] - in[i - j]);
        // The full norm is used even where pairs were dropped, which makes values shrink toward
        // the ends.
        out[i] = s / k.norm;
    }
}

void TestSmoothing::sameBitsAsOneSumAtATime_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("halfWidth");
    QTest::addColumn<int>("kernel");
    QTest::newRow("spectrum, 4096 pixels") << 4096 << 10 << 2;
    // A full window has 21 points, so with 15 every average is clipped on at least one side.
    QTest::newRow("shorter than a window") << 15 << 10 << 2;
    // An odd length leaves a remainder for any even number of outputs handled at a time.
    QTest::newRow("odd length, short kernel") << 1001 << 3 << 1;
    QTest::newRow("no averaging width") << 37 << 0 << 0;
}

// Outputs worked out several at a time are the same to the bit.
void TestSmoothing::sameBitsAsOneSumAtATime()
{
    QFETCH(int, n);
    QFETCH(int, halfWidth);
    QFETCH(int, kernel);
    // The fixed seed repeats the same random sequence on every run.
    std::mt19937 rng(5);
    std::vector<double> in(static_cast<size_t>(n));
    // Dividing by 7 gives values that mostly fill all bits, so sums get rounded and a changed
    // order of adding would show.
    for (double &v : in)
        v = std::uniform_real_distribution<double>(-1e3, 1e5)(rng) / 7.0;
    std::vector<double> got(static_cast<size_t>(n)), want;
    SmoothData(false, in.data(), got.data(), n, halfWidth, nullptr);
    refSmooth(in, want, halfWidth);
    // QCOMPARE would accept doubles that are merely close; memcmp also tells 0.0 from -0.0.
    QVERIFY(std::memcmp(got.data(), want.data(), sizeof(double) * size_t(n)) == 0);

    std::vector<double> d[4] = {std::vector<double>(size_t(n)), std::vector<double>(size_t(n)),
                                std::vector<double>(size_t(n)), std::vector<double>(size_t(n))};
    double mn[4], mx[4];
    SmoothDiff4(false, in.data(), d[0].data(), d[1].data(), d[2].data(), d[3].data(), n, halfWidth,
                kernel, kernel, kernel, kernel, &mn[0], &mx[0], &mn[1], &mx[1], &mn[2], &mx[2],
                &mn[3], &mx[3], 0, n - 1);
    // Starts as the input and then holds the latest reference derivative.
    std::vector<double> stage = in, smooth;
    for (int k = 0; k < 4; k++) {
        // Each round repeats one stage of SmoothDiff4, averaging first and differencing second,
        // and compares it with the matching output array.
        refSmooth(stage, smooth, halfWidth);
        refDiff(smooth, want, kernel);
        QVERIFY2(std::memcmp(d[k].data(), want.data(), sizeof(double) * size_t(n)) == 0,
                 qPrintable(QString("derivative %1").arg(k + 1)));
        // The next stage continues from the reference result and not from the tested one, so the
        // expected chain stays independent.
        stage = want;
    }
}

// The tests need no application object, so this main function creates none.
QTEST_APPLESS_MAIN(TestSmoothing)
#include "tst_smoothing.moc"
