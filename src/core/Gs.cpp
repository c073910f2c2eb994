/*
 * Fits peaks to data by repeated linear solves. Each pass of fit builds the normal equations from
 * derivative and model, solves them by LU, moves params by a damped step and copies them into the
 * members that model reads, so setParams must follow every change of params. The misfit after each
 * step decides when to stop. A NaN in the algebra raises FitError, which undoes the last step.
 */
#include "core/Gs.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// A numerical failure inside the iteration; caught in Gs::fit.
struct FitError
{
    const char *text;
};
} // namespace

// With a = 2 and x equal to c, the exponential is 1 and dx is 0, so the derivatives by a, c and b
// are 4, 0 and 0.
double PeakDerivative(const double *peak, int which, double x)
{
    const double a = peak[0], c = peak[1], b = peak[2];
    const double dx = x - c;
    const double e = std::exp(-b * b * dx * dx);
    switch (which) {
    case 0:
        return 2 * a * e;
    case 1:
        return 2 * b * b * dx * a * a * e;
    case 2:
        return -2 * b * a * a * dx * dx * e;
    default:
        return 0;
    }
}

// The vector is sized from this->nPeaks because the bare name means the parameter, which may be
// negative. It is not resized later, so nPeaks must not grow afterwards.
Gs::Gs(int nPeaks)
    : QObject(nullptr)
    , nPeaks(nPeaks < 0 ? 0 : nPeaks)
    , peaks(3 * this->nPeaks, 0.0)
{
}

// The height enters as a squared, so a peak never goes below zero and the signs of a and b do not
// matter.
double Gs::model(double x) const
{
    double f = 0;
    for (int p = 0; p < nPeaks; p++) {
        const double a = peaks[3 * p], c = peaks[3 * p + 1], b = peaks[3 * p + 2];
        f += a * a * std::exp(-b * b * (x - c) * (x - c));
    }
    if (withBackground)
        f += bgSlope * x + bgOffset;
    return f;
}

void Gs::setParams(const double *params)
{
    for (int i = 0; i < 3 * nPeaks; i++)
        peaks[i] = params[i];
    if (withBackground) {
        bgSlope = params[3 * nPeaks];
        bgOffset = params[3 * nPeaks + 1];
    }
}

double Gs::derivative(int j, double x) const
{
    // With two peaks, j = 4 is which 1 of peak 1, its c; with a background, j = 6 is the slope and
    // j = 7 the offset.
    if (j < 3 * nPeaks)
        return PeakDerivative(peaks.constData() + 3 * (j / 3), j % 3, x);
    return (j == 3 * nPeaks) ? x : 1.0;
}

void Gs::setStatus(const QString &s)
{
    status = s;
    emit nowStat(status);
}

// The caller's params must hold paramCount() values and are updated in place, so withBackground
// has to be set before they are laid out.
bool Gs::fit(int n, const double *x, const double *y, double *params, int maxIter, double step,
             double errLimit, double ddLimit)
{
    if (maxIter < 0)
        maxIter = 0;
    const int P = paramCount();
    double **M = ops.AllocMatrix(P);
    double **L = ops.AllocMatrix(P);
    double **U = ops.AllocMatrix(P);
    double *V = ops.AllocVector(P);
    double *Y = ops.AllocVector(P);
    double *D = ops.AllocVector(P);
    double *saved = ops.AllocVector(P);
    int *piv = ops.AllocIntVector(P);
    // The last pass has index 3 or maxIter + 1, whichever is larger, so ten spare entries are
    // enough.
    std::vector<double> G(maxIter + 10), H(maxIter + 10), D2(maxIter + 10);
    std::vector<double> dv(P);

    setParams(params);
    ops.CopyVector(P, params, saved);

    bool ok = true;
    int it = 0;
    try {
        for (it = 0;; it++) {
            ops.ZeroMatrix(P, M);
            ops.ZeroVector(P, V);
            for (int k = 0; k < n; k++) {
                for (int j = 0; j < P; j++)
                    dv[j] = derivative(j, x[k]);
                // M gathers the products of the derivatives and V the residuals weighted by them;
                // solving M D = V gives the full step.
                const double r = y[k] - model(x[k]);
                for (int l = 0; l < P; l++) {
                    for (int m = 0; m < P; m++)
                        M[l][m] += dv[m] * dv[l];
                    V[l] += r * dv[l];
                }
            }
            if (ops.MatrixHasNaN(P, M))
                throw FitError {"Err in M"};
            if (ops.VectorHasNaN(P, V))
                throw FitError {"Err in V"};
            ops.LUDecompose(P, M, L, U, piv);
            if (ops.MatrixHasNaN(P, L))
                throw FitError {"Err in calc I, L"};
            if (ops.MatrixHasNaN(P, U))
                throw FitError {"Err in calc I, U"};
            ops.LUForward(P, L, V, Y, piv);
            if (ops.VectorHasNaN(P, Y))
                throw FitError {"Err R1"};
            ops.LUBackward(P, U, Y, D, piv);
            if (ops.VectorHasNaN(P, D))
                throw FitError {"Err R2"};

            // Saved just before the step: if the next pass fails on the new values, the catch
            // returns to these.
            ops.CopyVector(P, params, saved);
            // The solver leaves component j at index piv[j], not at j.
            for (int j = 0; j < P; j++)
                params[j] += step * D[piv[j]];
            setParams(params);

            double R = 0, S = 0;
            for (int k = 0; k < n; k++) {
                if (y[k] > 0) {
                    R += std::fabs(y[k] - model(x[k]));
                    S += y[k];
                }
            }
            // Relative misfit over the points with y above 0: values 10 and 30 missed by 1 and 3
            // give 4 / 40 = 0.1.
            G[it] = (R == 0 ? 1 : R) / (S == 0 ? 1 : S);
            if (it >= 1)
                H[it] = (G[it] == 0) ? 1 : std::fabs((G[it] - G[it - 1]) / G[it]);
            if (it >= 2)
                D2[it] = H[it] - H[it - 1];
            // H needs two misfits, D2 two values of H and DD two values of D2, so the first test
            // comes in the fourth pass, even when maxIter is 0.
            if (it >= 3) {
                const double DD = D2[it] - D2[it - 1];
                setStatus(QString::asprintf("in Loop Stat : %d %g(%g) %g %g %g(%g) %d", it, G[it],
                                            errLimit, H[it], D2[it], DD, ddLimit, nPeaks));
                if (ddLimit > std::fabs(DD) || errLimit > G[it] || it > maxIter)
                    break;
            }
        }
    } catch (const FitError &e) {
        // The failure is caught here so that the work arrays below are freed on both routes.
        ok = false;
        printf("Catch an err %s\n", e.text);
        ops.PrintVector("Err Params", P, params);
        ops.CopyVector(P, saved, params);
        ops.PrintVector("Recover Params", P, params);
        fflush(stdout);
        setParams(params);
        setStatus(QString::asprintf("Fitting Error : %d", it));
    }

    ops.FreeMatrix(P, M);
    ops.FreeMatrix(P, L);
    ops.FreeMatrix(P, U);
    ops.FreeVector(V);
    ops.FreeVector(Y);
    ops.FreeVector(D);
    ops.FreeVector(saved);
    ops.FreeIntVector(piv);
    return ok;
}
