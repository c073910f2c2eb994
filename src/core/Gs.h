#ifndef GS_H
#define GS_H

#include "core/MatrixOps.h"

#include <QObject>
#include <QString>
#include <QVector>

// Partial derivative of a^2*exp(-b^2*(x-c)^2) at x by a (which 0), c (1)
// or b (2); `peak` holds a, c, b.
double PeakDerivative(const double *peak, int which, double x);

// Least-squares fit of a sum of Gaussian peaks, optionally on a straight
// line, by damped Gauss-Newton iteration.  The parameter vector is a, c, b
// of every peak, then slope and offset of the line when withBackground.
class Gs : public QObject
{
    Q_OBJECT

public:
    explicit Gs(int nPeaks);

    bool withBackground = false;
    int nPeaks;
    QVector<double> peaks; // a, c, b of each peak
    double bgSlope = 0;
    double bgOffset = 0;
    QString status;
    MatrixOps ops;

    int paramCount() const { return 3 * nPeaks + (withBackground ? 2 : 0); }
    double model(double x) const;

    // Returns false after a numerical failure; params then holds the values
    // before the last step.
    bool fit(int n, const double *x, const double *y, double *params, int maxIter, double step,
             double errLimit, double ddLimit);

signals:
    void nowStat(QString msg);

private:
    void setParams(const double *params);
    double derivative(int j, double x) const;
    void setStatus(const QString &s);
};

#endif
