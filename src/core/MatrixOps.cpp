/*
 * Dense linear algebra on plain arrays, with no state between calls. To solve a system, call
 * LUDecompose, then LUForward, then LUBackward, passing the same pivot vector through all three.
 * Rows are never moved in memory; only the pivot vector records their order.
 */
#include "core/MatrixOps.h"

#include <cmath>
#include <cstdio>
#include <vector>

// The values start uninitialised, and a negative n counts as 0. FreeMatrix needs the same n to
// release every row.
double **MatrixOps::AllocMatrix(int n)
{
    if (n < 0)
        n = 0;
    double **m = new double *[n];
    for (int i = 0; i < n; i++)
        m[i] = new double[n];
    return m;
}

double *MatrixOps::AllocVector(int n)
{
    return new double[n < 0 ? 0 : n];
}

int *MatrixOps::AllocIntVector(int n)
{
    return new int[n < 0 ? 0 : n];
}

void MatrixOps::FreeMatrix(int n, double **m)
{
    if (!m)
        return;
    for (int i = 0; i < n; i++)
        delete[] m[i];
    delete[] m;
}

void MatrixOps::FreeVector(double *v)
{
    delete[] v;
}

void MatrixOps::FreeIntVector(int *v)
{
    delete[] v;
}

void MatrixOps::ZeroMatrix(int n, double **m)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m[i][j] = 0;
}

void MatrixOps::ZeroVector(int n, double *v)
{
    for (int i = 0; i < n; i++)
        v[i] = 0;
}

void MatrixOps::SetIdentity(int n, double **m)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m[i][j] = (i == j) ? 1 : 0;
}

void MatrixOps::CopyMatrix(int n, double **src, double **dst)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            dst[i][j] = src[i][j];
}

void MatrixOps::CopyVector(int n, const double *src, double *dst)
{
    for (int i = 0; i < n; i++)
        dst[i] = src[i];
}

// The result must not share storage with a or b, whose elements are still read while c is being
// written.
void MatrixOps::MulMatrix(int n, double **a, double **b, double **c)
{
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            double s = 0;
            for (int k = 0; k < n; k++)
                s += a[i][k] * b[k][j];
            c[i][j] = s;
        }
    }
}

// For the same reason out must not be v.
void MatrixOps::MulVector(int n, double **m, const double *v, double *out)
{
    for (int i = 0; i < n; i++) {
        double s = 0;
        for (int j = 0; j < n; j++)
            s += m[i][j] * v[j];
        out[i] = s;
    }
}

// Detects NaN only; infinities pass.
bool MatrixOps::MatrixHasNaN(int n, double **m)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (std::isnan(m[i][j]))
                return true;
    return false;
}

bool MatrixOps::VectorHasNaN(int n, const double *v)
{
    for (int i = 0; i < n; i++)
        if (std::isnan(v[i]))
            return true;
    return false;
}

static void printTitle(const char *title)
{
    printf("# %s = \n# ", title);
}

void MatrixOps::PrintMatrix(const char *title, int n, double **m)
{
    if (n <= 0)
        return;
    printTitle(title);
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++)
            printf("%g ", m[i][j]);
        printf("\n# ");
    }
    printf("\n");
}

// Prints row piv[i] in place i, so a factor from LUDecompose appears in its triangular order.
void MatrixOps::PrintMatrixP(const char *title, int n, double **m, const int *piv)
{
    if (n <= 0)
        return;
    printTitle(title);
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++)
            printf("%g ", m[piv[i]][j]);
        printf("\n# ");
    }
    printf("\n");
}

void MatrixOps::PrintVector(const char *title, int n, const double *v)
{
    if (n <= 0)
        return;
    printTitle(title);
    for (int i = 0; i < n; i++)
        printf("%g ", v[i]);
    printf("\n# \n");
}

void MatrixOps::PrintIntVector(const char *title, int n, const int *v)
{
    if (n <= 0)
        return;
    printTitle(title);
    for (int i = 0; i < n; i++)
        printf("%d ", v[i]);
    printf("\n# \n");
}

void MatrixOps::PrintVectorP(const char *title, int n, const double *v, const int *piv)
{
    if (n <= 0)
        return;
    printTitle(title);
    for (int i = 0; i < n; i++)
        printf("%g ", v[piv[i]]);
    printf("\n# \n");
}

// Reduces a by diagonal pivots, largest first, and repeats each row operation on b. Rows already
// used are not reduced again, so a ends with a unit diagonal but keeps entries from later pivots.
// For a = {{2,1},{1,3}} row 1 is first and becomes {1/3,1}; row 0 then becomes {5/3,0} and finally
// {1,0}.
void MatrixOps::EliminateByPivots(int n, double **a, double **b)
{
    if (n <= 0)
        return;
    std::vector<bool> used(n, false);
    for (int rep = 0; rep < n; rep++) {
        int r = -1;
        double best = -1e300;
        for (int i = 0; i < n; i++) {
            if (used[i])
                continue;
            if (r < 0)
                r = i; // the first free row when no comparison succeeds
            if (std::fabs(a[i][i]) > best) {
                best = std::fabs(a[i][i]);
                r = i;
            }
        }
        used[r] = true;
        // Kept in a variable because the division below overwrites a[r][r]; f is kept for the same
        // reason.
        const double d = a[r][r];
        if (d == 0)
            continue;
        for (int j = 0; j < n; j++) {
            a[r][j] /= d;
            b[r][j] /= d;
        }
        for (int q = 0; q < n; q++) {
            if (used[q])
                continue;
            const double f = a[q][r];
            for (int j = 0; j < n; j++) {
                a[q][j] -= f * a[r][j];
                b[q][j] -= f * b[r][j];
            }
        }
    }
}

// Partial pivoting: each column takes the remaining row with the largest absolute value. For m =
// {{1,2},{3,4}} row 1 comes first, so piv is {1,0} and the factor for row 0 is 1/3. Then u holds
// {3,4} in row 1 and {0,2/3} in row 0, and l holds {1,0} and {1/3,1}. The input m is left
// unchanged.
void MatrixOps::LUDecompose(int n, double **m, double **l, double **u, int *piv)
{
    if (n <= 0)
        return;
    for (int i = 0; i < n; i++)
        piv[i] = i;
    CopyMatrix(n, m, l);
    for (int k = 0; k < n; k++) {
        int best = k;
        double bestV = -1e300;
        for (int mm = k; mm < n; mm++) {
            const double v = std::fabs(l[piv[mm]][k]);
            // A NaN fails every comparison, so best keeps its starting value k, a valid row.
            if (v > bestV) {
                bestV = v;
                best = mm;
            }
        }
        const int t = piv[k];
        piv[k] = piv[best];
        piv[best] = t;
        double d = l[piv[k]][k];
        if (d == 0)
            d = 1; // a zero pivot does not stop the decomposition
        for (int e = k + 1; e < n; e++) {
            const double f = l[piv[e]][k] / d;
            // The factor is stored in the place it has just eliminated, so l carries both
            // triangles until the split below.
            l[piv[e]][k] = f;
            for (int g = k + 1; g < n; g++)
                l[piv[e]][g] -= f * l[piv[k]][g];
        }
    }
    for (int i = 0; i < n; i++) {
        const int r = piv[i];
        for (int j = 0; j < n; j++) {
            if (j >= i) {
                // The upper part must be copied to u before l is overwritten with its unit
                // diagonal and zeros.
                u[r][j] = l[r][j];
                l[r][j] = (j == i) ? 1 : 0;
            } else {
                u[r][j] = 0;
            }
        }
    }
}

// Continuing the example of LUDecompose with v = {5,11}: y[1] stays 11 and y[0] becomes 5 - 11/3 =
// 4/3. The diagonal of l is 1 there, so the division changes nothing and the last row needs no
// step.
void MatrixOps::LUForward(int n, double **l, const double *v, double *y, const int *piv)
{
    if (n <= 0)
        return;
    CopyVector(n, v, y);
    for (int i = 0; i < n - 1; i++) {
        y[piv[i]] /= l[piv[i]][i];
        for (int e = i + 1; e < n; e++)
            y[piv[e]] -= y[piv[i]] * l[piv[e]][i];
    }
}

// Works from the last unknown upwards. In the same example x[0] = (4/3) / (2/3) = 2 and x[1] = (11
// - 2 * 4) / 3 = 1; with piv = {1,0} the solution is therefore 1, then 2.
void MatrixOps::LUBackward(int n, double **u, const double *y, double *x, const int *piv)
{
    if (n <= 0)
        return;
    CopyVector(n, y, x);
    for (int b = n - 1; b >= 0; b--) {
        x[piv[b]] /= u[piv[b]][b];
        for (int c = b - 1; c >= 0; c--)
            x[piv[c]] -= x[piv[b]] * u[piv[c]][b];
    }
}
