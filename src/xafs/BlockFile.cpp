/*
 * Writes the block table as ".prm" text and reads it back from such a file or from the block
 * section of a 9809 data file. The two formats are told apart by the first line. Both readers
 * return texts in a BlockTableText, where whatever the file did not supply keeps its null or -1
 * default. The 9809 reader converts boundaries through keV with BlockMath, so its texts are
 * already in the caller's unit.
 */
#include "xafs/BlockFile.h"

#include "xafs/BlockMath.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

QString BlockFile::prmText(int count, int unit, const QStringList &starts,
                           const QStringList &points, const QStringList &dwells)
{
    QString s;
    QTextStream out(&s);
    out << "N " << count << "\n";
    out << "U " << unit << "\n";
    for (int i = 0; i < Rows; i++)
        out << "B " << i << " " << starts.value(i) << " " << points.value(i) << " "
            << dwells.value(i) << "\n";
    // The 16th start is the end boundary of the last row; it has no points or dwell, so zeros fill
    // their places.
    out << "B " << Rows << " " << starts.value(Rows) << " 0 0\n";
    out.flush();
    return s;
}

BLOCK_FILE_TYPE BlockFile::type(const QString &fname)
{
    QFile f(fname);
    // BFT_NONE means only that the file could not be opened; an empty one counts as BFT_PRM.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return BFT_NONE;
    const QString first = QString::fromUtf8(f.readLine());
    return first.contains("9809") ? BFT_9809 : BFT_PRM;
}

namespace {
QStringList fieldsOf(const QString &line)
{
    static const QRegularExpression ws("\\s+");
    return line.split(ws, Qt::SkipEmptyParts);
}
} // namespace

BlockTableText BlockFile::readPrm(QTextStream &in)
{
    BlockTableText t;
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        number++;
        const QStringList f = fieldsOf(line);
        if (line.isEmpty())
            continue;
        switch (line.at(0).toLatin1()) {
        case 'N':
            // "N 20" gives 15; a missing number gives 0, not the -1 of an absent line.
            t.count = std::clamp(f.value(1).toInt(), 0, Rows);
            break;
        case 'U': {
            bool ok = false;
            const int u = f.value(1).toInt(&ok);
            if (ok && u >= 0 && u <= 3)
                t.unit = u;
            break;
        }
        case 'B': {
            const int i = f.value(1).toInt();
            if (i < 0 || i > Rows)
                break;
            t.start[i] = f.value(2);
            if (i < Rows) {
                t.line[i] = number;
                // The file stores no step. With 0, BlockMath::recalcRow keeps the points and
                // derives the step from them.
                t.step[i] = "0";
                t.points[i] = f.value(3);
                t.dwell[i] = f.value(4);
            }
            break;
        }
        default:
            break;
        }
    }
    return t;
}

BlockTableText BlockFile::read9809(QTextStream &in, int unit, double d)
{
    BlockTableText t;
    int n = -1;
    int fileUnit = 3; // degrees until the header says otherwise
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        number++;
        const int at = int(line.indexOf("Block ="));
        if (at >= 0)
            n = fieldsOf(line.mid(at + 7)).value(0).toInt();
        // The rows follow the column heading, which counts only after a "Block =" line has given a
        // positive number.
        if (n < 1 || !(line.contains("Block") && line.contains("Num")))
            continue;
        t.count = std::min(n, Rows);
        if (line.contains("Init-Eng"))
            fileUnit = 0;
        auto shown = [&](const QString &v) {
            const double keV = BlockMath::toKeV(fileUnit, v.toDouble(), d);
            return QString::number(BlockMath::fromKeV(unit, keV, d), 'g', 6);
        };
        for (int j = 0; j < n && !in.atEnd(); j++) {
            const QStringList f = fieldsOf(in.readLine().simplified());
            number++;
            // Rows past the table, too short or numbered out of turn are read but skipped, and
            // their texts stay null.
            if (f.size() <= 5 || f[0].toInt() != j + 1 || j >= Rows)
                continue;
            t.line[j] = number;
            t.start[j] = shown(f[1]);
            // A row's end is the next row's start, so only the last row's end is stored: with n =
            // 3 it goes to start[3].
            if (j == n - 1)
                t.start[j + 1] = shown(f[2]);
            // A step in degrees has no fixed size in energy, so after a conversion 0 lets the
            // points decide.
            t.step[j] = fileUnit == unit ? QString::number(f[3].toDouble(), 'g', 6) : "0";
            t.dwell[j] = QString::number(f[4].toDouble(), 'g', 6);
            t.points[j] = QString::number(f[5].toDouble(), 'g', 6);
        }
        break;
    }
    return t;
}
