/*
 * Joins base, suffix, direction mark, kind mark and an ending chosen by mode into one sweep's file
 * name.
 */
#include "sequences/QXafsFiles.h"

QString QXafsFiles::name(const QString &base, const QString &suffix, int mode, int cycle,
                         int direction, const QString &stamp, int kind)
{
    QString ending;
    switch (mode) {
    case 1: ending = QString::asprintf("-%04d.dat", cycle - 1); break;
    case 2: ending = QString("-%1.dat").arg(stamp); break;
    // Cycle 1 gives .dat and cycle 3 gives .0002.
    default: ending = cycle == 1 ? QString(".dat") : QString::asprintf(".%04d", cycle - 1); break;
    }
    return base + suffix + (direction == 0 ? "-f" : "-b") + (kind == 1 ? "-S" : "") + ending;
}
