/*
 * Smooths sampled curves and takes their first to fourth differences. A difference stage weighs
 * the gaps between points at equal distances left and right of each output, divides by the
 * kernel's norm and then scans for extremes. Higher orders chain stages, each reading the output
 * of the one before, so the lower orders are results as well as inputs. The SmoothDiff family
 * averages again before every stage, the Diff family not at all. Inner loops handle several
 * outputs at once, and points near the ends are done singly.
 */
#include "core/Smoothing.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Element j - 1 weighs the pair at distance j.
static const double Kernel0[] = {1};
static const double Kernel1[] = {2, 1};
static const double Kernel2[] = {60, 30, 20, 15, 12};

// Each norm is twice the sum of the weights: 2 * (2 + 1) = 6 and 2 * 137 = 274. A ramp of slope 1
// therefore gives 1 with the first kernel but (2 * 2 + 1 * 4) / 6 = 8/6 with the second, so
// outputs of different kernels differ in scale. A changed weight needs a new norm, and a changed
// count a new length.
const DiffKernel DiffKernels[DiffKernelCount] = {
    {Kernel0, 1, 2},
    {Kernel1, 2, 6},
    {Kernel2, 5, 274},
};

static inline double valueAt(bool isInt, const void *in, int i)
{
    return isInt ? static_cast<const int *>(in)[i] : static_cast<const double *>(in)[i];
}

// Two doubles side by side; each lane adds as a double of its own.
typedef double V2 __attribute__((vector_size(16)));

static inline V2 pair(const double *p)
{
    V2 v;
    // Copying the bytes works at any address; a direct V2 load would need 16-byte alignment.
    std::memcpy(&v, p, sizeof v);
    return v;
}

static inline V2 pair(const int *p)
{
    return V2 {double(p[0]), double(p[1])};
}

// The moving average of the points whose window lies inside: eight sums
// at a time, each with the same additions in the same order as a sum of
// its own (the results are the same to the bit), kept in registers so
// that the independent sums go on side by side.
template <class T> static void plainSmooth(const T *in, double *out, int n, int h)
{
    const double count = 2 * h + 1;
    for (int i = 0; i < n;) {
        // The last test asks whether the window of the eighth output, i + 7, still fits. With n =
        // 20 and h = 2, outputs 0 and 1 are done singly, 2 to 9 and 10 to 17 as blocks, and 18 and
        // 19 singly again.
        if (i - h < 0 || i + h > n - 1 || i + 7 + h > n - 1) {
            // Near the ends: fewer points.
            const int j0 = (i - h < 0) ? 0 : i - h;
            const int j1 = (i + h > n - 1) ? n - 1 : i + h;
            double sum = 0, wsum = 0;
            for (int j = j0; j <= j1; j++) {
                sum += double(in[j]);
                wsum += 1.0;
            }
            out[i] = (wsum > 0) ? sum / wsum : 0;
            i++;
            continue;
        }
        V2 a0 = {0, 0}, a1 = {0, 0}, a2 = {0, 0}, a3 = {0, 0};
        // p walks the window of output i, and the offsets 2, 4 and 6 shift it for the other pairs.
        // The furthest read is in[i + h + 7], which the test above keeps within the input.
        for (const T *p = in + i - h, *e = in + i + h; p <= e; p++) {
            a0 += pair(p);
            a1 += pair(p + 2);
            a2 += pair(p + 4);
            a3 += pair(p + 6);
        }
        const V2 *acc[4] = {&a0, &a1, &a2, &a3};
        for (int t = 0; t < 4; t++) {
            out[i + 2 * t] = (*acc[t])[0] / count;
            out[i + 2 * t + 1] = (*acc[t])[1] / count;
        }
        i += 8;
    }
}

void SmoothData(bool isInt, const void *in, double *out, int n, int halfWidth,
                const double *weights)
{
    // The output is left untouched in this case.
    if (n <= 0 || halfWidth < 0)
        return;
    // Only weights[halfWidth] is read, so the array needs at least halfWidth + 1 elements.
    if (!weights || weights[halfWidth] == 1.0) {
        // A weight of one changes no term: the plain average.
        if (isInt)
            plainSmooth(static_cast<const int *>(in), out, n, halfWidth);
        else
            plainSmooth(static_cast<const double *>(in), out, n, halfWidth);
        return;
    }
    const double w = weights[halfWidth];
    for (int i = 0; i < n; i++) {
        double sum = 0, wsum = 0;
        const int j0 = (i - halfWidth < 0) ? 0 : i - halfWidth;
        const int j1 = (i + halfWidth > n - 1) ? n - 1 : i + halfWidth;
        for (int j = j0; j <= j1; j++) {
            sum += w * valueAt(isInt, in, j);
            wsum += w;
        }
        // A weight of zero or less gives 0 here instead of a division by zero.
        out[i] = (wsum > 0) ? sum / wsum : 0;
    }
}

// One difference stage. in and out must not overlap, because each output reads input points to its
// left whose places in out are already written.
static void diffStage(bool isInt, const void *in, double *out, int n, int kernel, double *minOut,
                      double *maxOut, int from, int to)
{
    *minOut = 1e300;
    *maxOut = -1e300;
    if (n < 1)
        return;
    // A kernel number outside the table gives a flat zero curve, and the extremes keep their
    // starting values.
    if (kernel < 0 || kernel >= DiffKernelCount) {
        for (int i = 0; i < n; i++)
            out[i] = 0;
        return;
    }
    const DiffKernel &k = DiffKernels[kernel];
    const int L = k.length;
    for (int i = 0; i < n;) {
        // A pair with one point missing is skipped while the norm stays whole, so values shrink
        // towards the ends. On a ramp of slope 1 the second kernel gives 2 * 2 / 6 = 0.67 at i = 1
        // against 8/6 inside.
        if (i - L < 0 || i + L > n - 1) {
            double s = 0;
            for (int j = 1; j <= L; j++) {
                if (i + j > n - 1 || i - j < 0)
                    continue;
                s += k.w[j - 1] * (valueAt(isInt, in, i + j) - valueAt(isInt, in, i - j));
            }
            out[i] = s / k.norm;
            i++;
            continue;
        }
        // Inside: every term is there; four outputs at a time, each with
        // its terms in the same order.
        if (i + 3 + L > n - 1) {
            // Fewer than four full outputs are left. With n = 20 and L = 5, blocks start at 5 and
            // 9, and 13 and 14 are done here.
            double s = 0;
            for (int j = 1; j <= L; j++)
                s += k.w[j - 1] * (valueAt(isInt, in, i + j) - valueAt(isInt, in, i - j));
            out[i] = s / k.norm;
            i++;
            continue;
        }
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int j = 1; j <= L; j++) {
            const double w = k.w[j - 1];
            s0 += w * (valueAt(isInt, in, i + j) - valueAt(isInt, in, i - j));
            s1 += w * (valueAt(isInt, in, i + 1 + j) - valueAt(isInt, in, i + 1 - j));
            s2 += w * (valueAt(isInt, in, i + 2 + j) - valueAt(isInt, in, i + 2 - j));
            s3 += w * (valueAt(isInt, in, i + 3 + j) - valueAt(isInt, in, i + 3 - j));
        }
        out[i] = s0 / k.norm;
        out[i + 1] = s1 / k.norm;
        out[i + 2] = s2 / k.norm;
        out[i + 3] = s3 / k.norm;
        i += 4;
    }
    // With n = 20 and a length of 5 this scans 6 to 13; a scan needs n of at least 2 * length + 3
    // to see a point. from and to are inclusive and can only narrow it.
    for (int i = k.length + 1; i < n - 1 - k.length; i++) {
        if (i < from || i > to)
            continue;
        // A NaN fails both comparisons and so never becomes an extreme.
        if (out[i] > *maxOut)
            *maxOut = out[i];
        if (out[i] < *minOut)
            *minOut = out[i];
    }
}

void Diff1(bool isInt, const void *in, double *out, int n, int kernel, double *minOut,
           double *maxOut, int from, int to)
{
    diffStage(isInt, in, out, n, kernel, minOut, maxOut, from, to);
}

void Diff2(bool isInt, const void *in, double *out1, double *out2, int n, int kernel1, int kernel2,
           double *minOut1, double *maxOut1, double *minOut2, double *maxOut2, int from, int to)
{
    diffStage(isInt, in, out1, n, kernel1, minOut1, maxOut1, from, to);
    // The input is now the doubles of out1, whatever type in had, so out1 and out2 must be
    // separate buffers.
    diffStage(false, out1, out2, n, kernel2, minOut2, maxOut2, from, to);
}

void Diff3(bool isInt, const void *in, double *out1, double *out2, double *out3, int n, int kernel1,
           int kernel2, int kernel3, double *minOut1, double *maxOut1, double *minOut2,
           double *maxOut2, double *minOut3, double *maxOut3, int from, int to)
{
    diffStage(isInt, in, out1, n, kernel1, minOut1, maxOut1, from, to);
    diffStage(false, out1, out2, n, kernel2, minOut2, maxOut2, from, to);
    diffStage(false, out2, out3, n, kernel3, minOut3, maxOut3, from, to);
}

void SmoothDiff1(bool isInt, const void *in, double *out, int n, int halfWidth, int kernel,
                 double *minOut, double *maxOut, int from, int to)
{
    if (n < 1) {
        *minOut = 1e300;
        *maxOut = -1e300;
        return;
    }
    // Kept for the next call: no allocation a call.
    static thread_local std::vector<double> smooth;
    // The buffer is one per thread and is overwritten by each call. Chained stages may share it
    // because they pass their results on through the caller's buffers.
    smooth.resize(size_t(n));
    if (halfWidth >= 0) {
        // Null weights select the plain average; a half width of 0 averages one point and so
        // copies the input.
        SmoothData(isInt, in, smooth.data(), n, halfWidth, nullptr);
    } else {
        // no averaging: the stage differentiates the input itself
        for (int i = 0; i < n; i++)
            smooth[i] = valueAt(isInt, in, i);
    }
    diffStage(false, smooth.data(), out, n, kernel, minOut, maxOut, from, to);
}

void SmoothDiff2(bool isInt, const void *in, double *out1, double *out2, int n, int halfWidth,
                 int kernel1, int kernel2, double *minOut1, double *maxOut1, double *minOut2,
                 double *maxOut2, int from, int to)
{
    SmoothDiff1(isInt, in, out1, n, halfWidth, kernel1, minOut1, maxOut1, from, to);
    // out1 is averaged again before its difference is taken, so the second order has been smoothed
    // twice. out1 itself is not changed by this.
    SmoothDiff1(false, out1, out2, n, halfWidth, kernel2, minOut2, maxOut2, from, to);
}

void SmoothDiff3(bool isInt, const void *in, double *out1, double *out2, double *out3, int n,
                 int halfWidth, int kernel1, int kernel2, int kernel3, double *minOut1,
                 double *maxOut1, double *minOut2, double *maxOut2, double *minOut3,
                 double *maxOut3, int from, int to)
{
    // The two lower orders come first, since the last stage reads out2.
    SmoothDiff2(isInt, in, out1, out2, n, halfWidth, kernel1, kernel2, minOut1, maxOut1, minOut2,
                maxOut2, from, to);
    SmoothDiff1(false, out2, out3, n, halfWidth, kernel3, minOut3, maxOut3, from, to);
}

void SmoothDiff4(bool isInt, const void *in, double *out1, double *out2, double *out3, double *out4,
                 int n, int halfWidth, int kernel1, int kernel2, int kernel3, int kernel4,
                 double *minOut1, double *maxOut1, double *minOut2, double *maxOut2,
                 double *minOut3, double *maxOut3, double *minOut4, double *maxOut4, int from,
                 int to)
{
    SmoothDiff3(isInt, in, out1, out2, out3, n, halfWidth, kernel1, kernel2, kernel3, minOut1,
                maxOut1, minOut2, maxOut2, minOut3, maxOut3, from, to);
    // Each order adds one stage, so the fourth has passed four averages and four differences;
    // halfWidth is the same in all of them, while each stage has its own kernel.
    SmoothDiff1(false, out3, out4, n, halfWidth, kernel4, minOut4, maxOut4, from, to);
}
