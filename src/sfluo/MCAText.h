#ifndef MCATEXT_H
#define MCATEXT_H

#include <QByteArrayView>
#include <QtGlobal>

// The numbers of MCA files as bytes, without a QString per number: written
// exactly as QString::number(v, 'g', 6) and QString::number(n) write them,
// read exactly as QString::toDouble, Int32OrZero and UInt32OrZero read
// them. Fields outside the plain forms go through those functions.
class MCAText
{
public:
    // Room that one number of put...() takes at most.
    static constexpr int MaxNumber = 32;

    // Writes v at `at` and returns the end.
    static char *putG6(char *at, double v);
    static char *putInt(char *at, qint64 v);
    static char *putUInt(char *at, quint64 v);

    static double toDouble(QByteArrayView field);
    static qint32 int32OrZero(QByteArrayView field);
    static quint32 uint32OrZero(QByteArrayView field);

    // A blank of the text readers (QChar::isSpace of an ASCII character).
    static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
};

#endif
