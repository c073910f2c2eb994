#ifndef QXAFSFILES_H
#define QXAFSFILES_H

#include <QString>

// The files of a QXAFS run apart from the window.
class QXafsFiles
{
public:
    // The file of one sweep: direction 0 forward ("-f") or 1 backward
    // ("-b"), kind 0 the data or 1 the step-scan form ("-S"). Mode 0 (one
    // repetition) and other modes: ".dat" for cycle 1, else ".%04d" of
    // cycle - 1; mode 1 "-%04d.dat" of cycle - 1; mode 2 "-<stamp>.dat".
    static QString name(const QString &base, const QString &suffix, int mode, int cycle,
                        int direction, const QString &stamp, int kind);
};

#endif
