#ifndef NUMBERTEXT_H
#define NUMBERTEXT_H

#include <QString>
#include <QStringView>

// x with 6 significant digits and at least n characters after the '.'.
QString NumberWithZeros(double x, int n);
QString Blanks(int n);
// x truncated toward zero to n decimals.
double TruncDecimals(double x, int n);

// floor(log10(|x|)); 0 for x = 0.
int Decade(double x);
// floor(log10(|Decade(x)|)) + 2; 2 when the decade is 0.
int ExponentWidth(double x);
// x as text of about w characters (w >= 4).
QString FitNumber(double x, int w);
// Pads `text` with blanks to w characters or cuts it to w.
QString FitToWidth(const QString &text, int w, bool right);
QString FixedWidthInt(double x, int w, bool right);
QString FixedWidthNumber(double x, int w, bool right);
double Interpolate(double x1, double y1, double x2, double y2, double x);

// A computed pulse position as a whole number of pulses.
QString PulseText(double pulses);
// A computed metric value: the shortest text of at least 6 significant
// digits that reads back as the value (arithmetic noise aside), so that
// values of up to six digits read as before and longer ones are not cut.
QString ExactNumberText(double x);

// Decimal integers read leniently: a text that is no such number, or one
// outside the type's range, reads as 0.
qint32 Int32OrZero(QStringView w);
qint64 Int64OrZero(QStringView w);
quint32 UInt32OrZero(QStringView w);
quint64 UInt64OrZero(QStringView w);

#endif
