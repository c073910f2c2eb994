#ifndef SMOOTHING_H
#define SMOOTHING_H

// Moving averages and symmetric differences of sampled curves.  `in` points
// to n ints when isInt is true, else to n doubles; outputs are n doubles
// owned by the caller.  Each difference stage reports the extremes of its
// output over the indices from..to, leaving out the L+1 points at each end
// (L the kernel length); with nothing to report they stay 1e300 and -1e300.

struct DiffKernel
{
    const double *w;
    int length;
    double norm;
};

constexpr int DiffKernelCount = 3;
extern const DiffKernel DiffKernels[DiffKernelCount];

void SmoothData(bool isInt, const void *in, double *out, int n, int halfWidth,
                const double *weights);

void Diff1(bool isInt, const void *in, double *out, int n, int kernel, double *minOut,
           double *maxOut, int from, int to);
void Diff2(bool isInt, const void *in, double *out1, double *out2, int n, int kernel1, int kernel2,
           double *minOut1, double *maxOut1, double *minOut2, double *maxOut2, int from, int to);
void Diff3(bool isInt, const void *in, double *out1, double *out2, double *out3, int n, int kernel1,
           int kernel2, int kernel3, double *minOut1, double *maxOut1, double *minOut2,
           double *maxOut2, double *minOut3, double *maxOut3, int from, int to);

void SmoothDiff1(bool isInt, const void *in, double *out, int n, int halfWidth, int kernel,
                 double *minOut, double *maxOut, int from, int to);
void SmoothDiff2(bool isInt, const void *in, double *out1, double *out2, int n, int halfWidth,
                 int kernel1, int kernel2, double *minOut1, double *maxOut1, double *minOut2,
                 double *maxOut2, int from, int to);
void SmoothDiff3(bool isInt, const void *in, double *out1, double *out2, double *out3, int n,
                 int halfWidth, int kernel1, int kernel2, int kernel3, double *minOut1,
                 double *maxOut1, double *minOut2, double *maxOut2, double *minOut3,
                 double *maxOut3, int from, int to);
void SmoothDiff4(bool isInt, const void *in, double *out1, double *out2, double *out3, double *out4,
                 int n, int halfWidth, int kernel1, int kernel2, int kernel3, int kernel4,
                 double *minOut1, double *maxOut1, double *minOut2, double *maxOut2,
                 double *minOut3, double *maxOut3, double *minOut4, double *maxOut4, int from,
                 int to);

#endif
