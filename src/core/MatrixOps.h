#ifndef MATRIXOPS_H
#define MATRIXOPS_H

// Square matrices of doubles (n row pointers of n doubles each), vectors
// and pivot vectors, all owned by the caller.  LU results are addressed
// through the pivot vector: row i of the permuted system is row piv[i], and
// solution component i is stored at index piv[i].  Printing goes to stdout.
class MatrixOps
{
public:
    MatrixOps() = default;
    ~MatrixOps() = default;

    double **AllocMatrix(int n);
    double *AllocVector(int n);
    int *AllocIntVector(int n);
    void FreeMatrix(int n, double **m);
    void FreeVector(double *v);
    void FreeIntVector(int *v);

    void ZeroMatrix(int n, double **m);
    void ZeroVector(int n, double *v);
    void SetIdentity(int n, double **m);
    void CopyMatrix(int n, double **src, double **dst);
    void CopyVector(int n, const double *src, double *dst);
    void MulMatrix(int n, double **a, double **b, double **c);
    void MulVector(int n, double **m, const double *v, double *out);

    bool MatrixHasNaN(int n, double **m);
    bool VectorHasNaN(int n, const double *v);

    void PrintMatrix(const char *title, int n, double **m);
    void PrintMatrixP(const char *title, int n, double **m, const int *piv);
    void PrintVector(const char *title, int n, const double *v);
    void PrintIntVector(const char *title, int n, const int *v);
    void PrintVectorP(const char *title, int n, const double *v, const int *piv);

    void EliminateByPivots(int n, double **a, double **b);
    void LUDecompose(int n, double **m, double **l, double **u, int *piv);
    void LUForward(int n, double **l, const double *v, double *y, const int *piv);
    void LUBackward(int n, double **u, const double *y, double *x, const int *piv);
};

#endif
