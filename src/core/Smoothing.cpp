#include "core/Smoothing.h"

#include <vector>

static const double Kernel0[] = {1};
static const double Kernel1[] = {2, 1};
static const double Kernel2[] = {60, 30, 20, 15, 12};

const DiffKernel DiffKernels[DiffKernelCount] = {
    {Kernel0, 1, 2},
    {Kernel1, 2, 6},
    {Kernel2, 5, 274},
};

static inline double valueAt(bool isInt, const void *in, int i)
{
    return isInt ? static_cast<const int *>(in)[i] : static_cast<const double *>(in)[i];
}

void SmoothData(bool isInt, const void *in, double *out, int n, int halfWidth,
                const double *weights)
{
    if (n <= 0 || halfWidth < 0)
        return;
    const double w = weights ? weights[halfWidth] : 1.0;
    for (int i = 0; i < n; i++) {
        double sum = 0, wsum = 0;
        const int j0 = (i - halfWidth < 0) ? 0 : i - halfWidth;
        const int j1 = (i + halfWidth > n - 1) ? n - 1 : i + halfWidth;
        for (int j = j0; j <= j1; j++) {
            sum += w * valueAt(isInt, in, j);
            wsum += w;
        }
        out[i] = (wsum > 0) ? sum / wsum : 0;
    }
}

static void diffStage(bool isInt, const void *in, double *out, int n, int kernel, double *minOut,
                      double *maxOut, int from, int to)
{
    *minOut = 1e300;
    *maxOut = -1e300;
    if (n < 1)
        return;
    if (kernel < 0 || kernel >= DiffKernelCount) {
        for (int i = 0; i < n; i++)
            out[i] = 0;
        return;
    }
    const DiffKernel &k = DiffKernels[kernel];
    for (int i = 0; i < n; i++) {
        double s = 0;
        for (int j = 1; j <= k.length; j++) {
            if (i + j > n - 1 || i - j < 0)
                continue;
            s += k.w[j - 1] * (valueAt(isInt, in, i + j) - valueAt(isInt, in, i - j));
        }
        out[i] = s / k.norm;
    }
    for (int i = k.length + 1; i < n - 1 - k.length; i++) {
        if (i < from || i > to)
            continue;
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
    std::vector<double> smooth(n);
    if (halfWidth >= 0) {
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
    SmoothDiff1(false, out1, out2, n, halfWidth, kernel2, minOut2, maxOut2, from, to);
}

void SmoothDiff3(bool isInt, const void *in, double *out1, double *out2, double *out3, int n,
                 int halfWidth, int kernel1, int kernel2, int kernel3, double *minOut1,
                 double *maxOut1, double *minOut2, double *maxOut2, double *minOut3,
                 double *maxOut3, int from, int to)
{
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
    SmoothDiff1(false, out3, out4, n, halfWidth, kernel4, minOut4, maxOut4, from, to);
}
