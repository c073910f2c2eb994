/*
 * Copies a measurement file as a stream, learning from its Mode row which columns hold counts and
 * which hold input counts, then passing the counts of each data row through the caller's
 * correction.
 */
#include "datafiles/DTCopy.h"

#include "core/SmallTextFile.h"

#include <QFileInfo>
#include <QList>
#include <QTextStream>

QString DTCopy::outputName(const QString &file, const QString &digits)
{
    const QFileInfo fi(file);
    // completeBaseName cuts just the last suffix: a.b.dat with digits 01 becomes a.b-dtc01.dat.
    return fi.absolutePath() + "/" + fi.completeBaseName() + "-dtc" + digits + "." + fi.suffix();
}

DTCopy::Result DTCopy::copy(QTextStream &in, QTextStream &out, const Correct &correct)
{
    Result r;
    QList<int> modes, channels, icrColumns;
    bool data = false;
    QString raw;
    while (SmallTextFile::readLine(in, raw)) {
        const QStringList f = raw.simplified().split(' ');
        if (!data) {
            if (raw.startsWith("    Offset")) {
                data = true;
            } else if (raw.startsWith("      Mode")) {
                int ch = 0;
                // The word Mode reads as 0 and takes index 0, so the list index is also the column
                // index in the data rows. For Mode 0 1 3 3 103 103 the counts in column 4 are
                // channel 1, and their input counts stand in column 6.
                for (int k = 0; k < f.size(); k++) {
                    const int m = f[k].toInt();
                    modes << m;
                    channels << ch;
                    if (m == 3)
                        ch++;
                    if (m == 103)
                        icrColumns << k;
                }
            }
            out << raw << "\n";
            continue;
        }
        const double time = f.size() >= 3 ? f[2].toDouble() : 0;
        for (int i = 0; i < f.size(); i++) {
            out << " ";
            if (f.size() >= 3 && i < modes.size() && modes[i] == 3) {
                const double p = f[i].toDouble();
                const int c = channels[i];
                double q = p;
                bool done = c < icrColumns.size() && icrColumns[c] < f.size()
                    && correct(c, f[icrColumns[c]].toDouble(), p, time, q);
                // A correction that gives back a count as it was did not
                // correct it (its denominator was no positive number).
                if (done && q == p && p != 0)
                    done = false;
                if (!done) {
                    // The correction may have written to q before it failed, so the raw count is
                    // put back.
                    q = p;
                    r.uncorrected++;
                }
                r.countValues++;
                out << QString("%1").arg(q, 9, 'g', 6);
            } else {
                out << QString("%1").arg(f[i], 9);
            }
        }
        out << "\n";
    }
    r.icrColumns = int(icrColumns.size());
    return r;
}
