/*
 * Fits two polynomials per channel to a calibration table, one from pixel to energy and one back,
 * and evaluates them on request. The two are separate least-squares fits, so converting there and
 * back need not return the exact start. MakeUpAB must run before the fitted scales can be used;
 * until then each channel falls to the fixed scale.
 */
#include "sfluo/KeV2Pix.h"

#include "core/SmallTextFile.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <cmath>

void KeV2Pix::MakeUpAB(int length, int channels, int order, QString fileName)
{
    Length = length;
    Chs = qMax(0, channels);
    Order = order < 2 ? 1 : order;
    A.clear();
    B.clear();
    for (int ch = 0; ch < Chs; ch++) {
        QVector<double> a(Order + 1, 0.0), b(Order + 1, 0.0);
        // The default scales are in place before the file is opened, so an early return or a
        // failed fit leaves a usable channel. Order is at least 1, so index 1 exists.
        a[1] = 0.01;
        b[1] = 100.0;
        A << a;
        B << b;
    }
    FailedFile.clear();
    FailedWhy.clear();
    NoRowFile.clear();
    if (!QFile::exists(fileName))
        fileName = ":" + fileName;
    QStringList lines;
    if (!SmallTextFile::read(fileName, lines, &FailedWhy)) {
        qDebug() << "MakeUpAB:: Can not open " + fileName;
        FailedFile = fileName;
        return;
    }
    QVector<double> E;
    QVector<QVector<double>> P(Chs);
    for (const QString &line : std::as_const(lines)) {
        const QStringList items = line.simplified().split(' ', Qt::SkipEmptyParts);
        // A row needs the energy and a pixel for each channel: with 19 channels, fewer than 20
        // fields skip it. E and the P lists thus stay equally long.
        if (items.isEmpty() || items[0].startsWith('#') || items.size() <= Chs)
            continue;
        E << items[0].toDouble();
        for (int i = 0; i < Chs; i++)
            P[i] << items[i + 1].toDouble();
    }
    if (E.isEmpty())
        NoRowFile = fileName;
    for (int i = 0; i < Chs; i++) {
        QVector<double> c;
        if (FitPoly(P[i], E, Order, c))
            A[i] = c;
        if (FitPoly(E, P[i], Order, c))
            B[i] = c;
    }
}

bool KeV2Pix::FitPoly(const QVector<double> &x, const QVector<double> &y, int n,
                      QVector<double> &c)
{
    const int m = n + 1;
    // S[i] sums the powers x^i and T[i] sums y * x^i. The points (100, 1) and (200, 2) with n = 1
    // give S = 2, 300, 50000 and T = 3, 500, hence c = 0, 0.01.
    QVector<double> S(2 * n + 1, 0.0), T(m, 0.0);
    for (int k = 0; k < qMin(x.size(), y.size()); k++) {
        double p = 1;
        for (int i = 0; i <= 2 * n; i++) {
            S[i] += p;
            if (i < m)
                T[i] += y[k] * p;
            p *= x[k];
        }
    }
    QVector<QVector<double>> M(m, QVector<double>(m)), I(m, QVector<double>(m, 0.0));
    for (int i = 0; i < m; i++) {
        for (int j = 0; j < m; j++)
            M[i][j] = S[i + j];
        I[i][i] = 1;
    }
    for (int j = 0; j < m; j++) {
        const double d = M[j][j];
        if (d == 0)
            return false;
        for (int l = 0; l < m; l++) {
            M[j][l] /= d;
            I[j][l] /= d;
        }
        for (int k = 0; k < m; k++) {
            if (k == j)
                continue;
            // Kept in a variable because the loop overwrites M[k][j] itself.
            const double h = M[k][j];
            for (int l = 0; l < m; l++) {
                M[k][l] -= h * M[j][l];
                I[k][l] -= h * I[j][l];
            }
        }
    }
    c = QVector<double>(m, 0.0);
    for (int k = 0; k < m; k++)
        for (int l = 0; l < m; l++)
            c[k] += I[k][l] * T[l];
    return true;
}

double KeV2Pix::pix2keV(int ch, int pix) const
{
    if (ch < 0 || ch >= Chs)
        return pix * 0.01;
    double e = 0, p = 1;
    for (int i = 0; i <= Order; i++) {
        e += A[ch][i] * p;
        p *= pix;
    }
    return e;
}

int KeV2Pix::keV2pix(int ch, double keV) const
{
    if (ch < 0 || ch >= Chs)
        return int(keV * 100);
    double s = 0, p = 1;
    for (int i = 0; i <= Order; i++) {
        s += B[ch][i] * p;
        p *= keV;
    }
    // Rounds to the nearest pixel: 6.404 keV on the default scale gives 640.4 and so 640. The
    // limits are tested while still a double, as converting an out-of-range value to int is
    // undefined; the negated test also sends NaN to 0.
    const double t = std::trunc(s + 0.5);
    if (!(t >= 1))
        return 0;
    if (t >= Length)
        return Length - 1;
    return int(t);
}

int KeV2Pix::clampPixel(int pix, int length)
{
    if (length <= 0 || pix < 0)
        return 0;
    return pix >= length ? length - 1 : pix;
}
