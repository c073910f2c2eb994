/*
 * Tests MatrixOps, a set of routines for small square matrices: LU solving, NaN checks, products,
 * elimination and printing. To solve a system, LUDecompose() fills l, u and the pivot order from
 * m, LUForward() turns the right side into y, and LUBackward() turns y into x. All three steps
 * must share the same pivot array, and unknown i is then found in x[piv[i]], not in x[i]. Matrices
 * come from AllocMatrix() and go back through FreeMatrix() with the same size.
 */
#include "core/MatrixOps.h"

#include "StdoutCapture.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestMatrixOps : public QObject
{
    Q_OBJECT

private slots:
    void luExample();
    void luSolves_data();
    void luSolves();
    void singular();
    void hasNaN();
    void products();
    void eliminateByPivots();
    void printing();

private:
    // Fills a new matrix row by row. The list must hold at least n * n values, as the iterator is
    // not checked against its end, and the caller frees the result with FreeMatrix().
    double **make(int n, std::initializer_list<double> values);
    MatrixOps ops;
};

double **TestMatrixOps::make(int n, std::initializer_list<double> values)
{
    double **m = ops.AllocMatrix(n);
    auto it = values.begin();
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m[i][j] = *it++;
    return m;
}

void TestMatrixOps::luExample()
{
    double **m = make(2, {2, 1, 4, 3});
    double **l = ops.AllocMatrix(2);
    double **u = ops.AllocMatrix(2);
    int piv[2];
    ops.LUDecompose(2, m, l, u, piv);
    // Row 1 is the first pivot because 4 is larger than 2. Rows are not moved: l and u keep the
    // original row numbers, and piv gives the order in which to read them.
    QCOMPARE(piv[0], 1);
    QCOMPARE(piv[1], 0);
    QCOMPARE(l[1][0], 1.0);
    QCOMPARE(l[1][1], 0.0);
    QCOMPARE(l[0][0], 0.5);
    QCOMPARE(l[0][1], 1.0);
    QCOMPARE(u[1][0], 4.0);
    QCOMPARE(u[1][1], 3.0);
    // Row 0 has the factor 2 / 4 = 0.5, which leaves 0 in column 0 and 1 - 0.5 * 3 = -0.5 in
    // column 1.
    QCOMPARE(u[0][0], 0.0);
    QCOMPARE(u[0][1], -0.5);
    // m is not changed
    QCOMPARE(m[0][0], 2.0);
    QCOMPARE(m[1][1], 3.0);
    // The right side for the solution 1, 1. Forward: y[1] = 7 and y[0] = 3 - 0.5 * 7 = -0.5.
    // Backward: -0.5 / -0.5 = 1, then (7 - 3 * 1) / 4 = 1.
    const double v[2] = {3, 7};
    double y[2], x[2];
    ops.LUForward(2, l, v, y, piv);
    QCOMPARE(y[0], -0.5);
    QCOMPARE(y[1], 7.0);
    ops.LUBackward(2, u, y, x, piv);
    QCOMPARE(x[piv[0]], 1.0);
    QCOMPARE(x[piv[1]], 1.0);
    ops.FreeMatrix(2, m);
    ops.FreeMatrix(2, l);
    ops.FreeMatrix(2, u);
}

void TestMatrixOps::luSolves_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("matrix");
    QTest::addColumn<QList<double>>("solution");
    QTest::newRow("1x1") << 1 << QList<double> {4} << QList<double> {2.5};
    // The first diagonal element is 0, so elimination without a row exchange would divide by zero.
    QTest::newRow("3x3 needs pivoting")
        << 3 << QList<double> {0, 2, 1, 1, 1, 1, 3, 0, 2} << QList<double> {1, -2, 3};
    QTest::newRow("4x4") << 4
                         << QList<double> {4, -2, 1, 0, -2, 4, -2, 1, 1, -2, 4, -2, 0, 1, -2, 4}
                         << QList<double> {0.5, 1, -1, 2};
}

void TestMatrixOps::luSolves()
{
    QFETCH(int, n);
    QFETCH(QList<double>, matrix);
    QFETCH(QList<double>, solution);
    double **m = ops.AllocMatrix(n);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m[i][j] = matrix[i * n + j];
    double *v = ops.AllocVector(n);
    // The right side is computed from the known solution; for the 3x3 row it is -1, 2, 9.
    ops.MulVector(n, m, solution.constData(), v);
    double **l = ops.AllocMatrix(n);
    double **u = ops.AllocMatrix(n);
    int *piv = ops.AllocIntVector(n);
    double *y = ops.AllocVector(n);
    double *x = ops.AllocVector(n);
    ops.LUDecompose(n, m, l, u, piv);
    ops.LUForward(n, l, v, y, piv);
    ops.LUBackward(n, u, y, x, piv);
    // The solutions in the larger rows have distinct values, so reading x without piv would show
    // up here, unlike in luExample(), where both unknowns are 1.
    for (int i = 0; i < n; i++)
        QVERIFY(std::fabs(x[piv[i]] - solution[i]) < 1e-12);
    ops.FreeMatrix(n, m);
    ops.FreeMatrix(n, l);
    ops.FreeMatrix(n, u);
    ops.FreeIntVector(piv);
    ops.FreeVector(v);
    ops.FreeVector(y);
    ops.FreeVector(x);
}

void TestMatrixOps::singular()
{
    // Row 1 is twice row 0. With row 1 as pivot, the rest of row 0 is 2 - 0.5 * 4 = 0, which is
    // the zero found in u below.
    double **m = make(2, {1, 2, 2, 4});
    double **l = ops.AllocMatrix(2);
    double **u = ops.AllocMatrix(2);
    int piv[2];
    ops.LUDecompose(2, m, l, u, piv);
    // The decomposition gives no sign of the singular matrix through NaN; it shows up in the
    // result of the backward step.
    QVERIFY(!ops.MatrixHasNaN(2, l));
    QVERIFY(!ops.MatrixHasNaN(2, u));
    QCOMPARE(u[piv[1]][1], 0.0);
    const double v[2] = {1, 2};
    double y[2], x[2];
    ops.LUForward(2, l, v, y, piv);
    ops.LUBackward(2, u, y, x, piv);
    // the zero on the diagonal of u divides by zero
    QVERIFY(ops.VectorHasNaN(2, x) || std::isinf(x[0]) || std::isinf(x[1]));
    ops.FreeMatrix(2, m);
    ops.FreeMatrix(2, l);
    ops.FreeMatrix(2, u);
}

void TestMatrixOps::hasNaN()
{
    double **m = make(2, {1, 2, 3, 4});
    QVERIFY(!ops.MatrixHasNaN(2, m));
    // Infinity does not count as NaN, so a caller that must also rule out overflow needs a
    // separate test for it.
    m[1][0] = std::numeric_limits<double>::infinity();
    QVERIFY(!ops.MatrixHasNaN(2, m));
    m[0][1] = std::nan("");
    QVERIFY(ops.MatrixHasNaN(2, m));
    double v[3] = {1, -std::numeric_limits<double>::infinity(), 3};
    QVERIFY(!ops.VectorHasNaN(3, v));
    v[2] = std::nan("");
    QVERIFY(ops.VectorHasNaN(3, v));
    // With length 0 no element is looked at, even though v[2] still holds a NaN.
    QVERIFY(!ops.VectorHasNaN(0, v));
    ops.FreeMatrix(2, m);
}

void TestMatrixOps::products()
{
    double **a = make(2, {1, 2, 3, 4});
    // Exchanges the columns when multiplied from the right. In the wrong order the product would
    // exchange the rows of a instead and begin with 3.
    double **b = make(2, {0, 1, 1, 0});
    double **c = ops.AllocMatrix(2);
    ops.MulMatrix(2, a, b, c);
    QCOMPARE(c[0][0], 2.0);
    QCOMPARE(c[0][1], 1.0);
    QCOMPARE(c[1][0], 4.0);
    QCOMPARE(c[1][1], 3.0);
    // b still has ones off the diagonal, so this also checks that they are cleared. The next
    // product must replace the old contents of c, not add to them.
    ops.SetIdentity(2, b);
    ops.MulMatrix(2, a, b, c);
    QCOMPARE(c[1][0], 3.0);
    QCOMPARE(c[0][1], 2.0);
    ops.CopyMatrix(2, a, c);
    QCOMPARE(c[1][1], 4.0);
    ops.ZeroMatrix(2, c);
    QCOMPARE(c[1][1], 0.0);
    ops.FreeMatrix(2, a);
    ops.FreeMatrix(2, b);
    ops.FreeMatrix(2, c);
}

void TestMatrixOps::eliminateByPivots()
{
    double **a = make(3, {2, 1, 1, 4, 8, 2, 2, 2, 6});
    double **b = ops.AllocMatrix(3);
    ops.SetIdentity(3, b);
    ops.EliminateByPivots(3, a, b);
    // pivots by the largest diagonal: row 1 (8), then row 2, then row 0
    QCOMPARE(a[1][1], 1.0);
    // Row 1 is divided by its pivot 8, and its entries 0.5 and 0.25 remain to the end. Rows
    // already used as pivots are not cleared again, so a does not become the identity and b is not
    // the inverse.
    QCOMPARE(a[1][0], 0.5);
    QCOMPARE(a[1][2], 0.25);
    QCOMPARE(b[1][1], 0.125);
    // rows 0 and 2 lost their column-1 parts
    QCOMPARE(a[0][1], 0.0);
    QCOMPARE(a[2][1], 0.0);
    // After the first step the diagonal holds 1.5 in row 0 and 5.5 in row 2, hence row 2 is next.
    QCOMPARE(a[2][2], 1.0);
    QCOMPARE(a[0][2], 0.0);
    QCOMPARE(a[0][0], 1.0);
    // the same row operations in b: b * original = a
    double **orig = make(3, {2, 1, 1, 4, 8, 2, 2, 2, 6});
    double **check = ops.AllocMatrix(3);
    ops.MulMatrix(3, b, orig, check);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            QVERIFY(std::fabs(check[i][j] - a[i][j]) < 1e-12);
    ops.FreeMatrix(3, a);
    ops.FreeMatrix(3, b);
    ops.FreeMatrix(3, orig);
    ops.FreeMatrix(3, check);
}

void TestMatrixOps::printing()
{
    StdoutCapture cap;
    const double v[2] = {1, 2.5};
    ops.PrintVector("x", 2, v);
    double **m = make(2, {1, 2, 3, 4});
    ops.PrintMatrix("m", 2, m);
    const int piv[2] = {1, 0};
    // The P variants print in pivot order: row piv[0] = 1 comes first, so "3 4" stands above "1
    // 2".
    ops.PrintMatrixP("p", 2, m, piv);
    ops.PrintVectorP("q", 2, v, piv);
    const int iv[3] = {3, -1, 7};
    ops.PrintIntVector("i", 3, iv);
    // A vector of length 0 prints nothing, not even its heading; the expected text has no trace of
    // it.
    ops.PrintVector("empty", 0, v);
    ops.FreeMatrix(2, m);
    QCOMPARE(cap.text(),
             QByteArray("# x = \n# 1 2.5 \n# \n"
                        "# m = \n# 1 2 \n# 3 4 \n# \n"
                        "# p = \n# 3 4 \n# 1 2 \n# \n"
                        "# q = \n# 2.5 1 \n# \n"
                        "# i = \n# 3 -1 7 \n# \n"));
}

QTEST_APPLESS_MAIN(TestMatrixOps)
#include "tst_matrixops.moc"
